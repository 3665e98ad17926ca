/*
 * Looks up, creates and deletes files by names compared without regard to ASCII case. There are
 * two ways through a folder: entriesWhere gathers matching names into a sorted vector and tells a
 * lack of file handles from other failures, while forEachRegularFile visits files one by one
 * without using the heap. The finders build on the first, the removers and folderHoldsFile on the
 * second. Creating and deleting a single file first go through isReadOnlyFile, because the system
 * alone would allow more.
 */
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/ascii_case.h"
#include "platform/regular_file.h"

namespace quandry {
namespace {

bool isRegularFile(const char* name) {
  struct stat info;
  return ::stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

// The owner's write bit is tested as well as access, because for root the access check succeeds
// even on a file marked read-only.
bool isReadOnlyAt(int folder, const char* name, const struct stat& info) {
  return (info.st_mode & S_IWUSR) == 0 || ::faccessat(folder, name, W_OK, 0) != 0;
}

// The folder text is put before each name as it stands, so it must be empty (the current
// directory) or end in "/": "lists/" and "b.lex" give "lists/b.lex".
template <typename Predicate>
DirectorySearch entriesWhere(const std::string& folder, Predicate wanted, bool regularOnly,
                             std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return isNoFileHandlesError(errno) ? DirectorySearch::NoFileHandles : DirectorySearch::Failed;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name(entry->d_name);
    // The name is tested before the file is examined, so only matching entries cost a stat.
    if (name == "." || name == ".." || !wanted(name)) continue;
    std::string path = folder + entry->d_name;
    if (!regularOnly || isRegularFile(path.c_str())) names.push_back(std::move(path));
  }
  ::closedir(dir);
  // readdir gives no fixed order. findFileIgnoringCase and findFilesWithExtensionAndName count on
  // this sort, which goes by byte value and so puts capitals before small letters.
  std::sort(names.begin(), names.end());
  return DirectorySearch::Done;
}

template <typename Predicate>
DirectorySearch regularFilesWhere(const std::string& folder, Predicate wanted, std::vector<std::string>& names) {
  return entriesWhere(folder, wanted, true, names);
}

// Calls `visit(folderFd, name, info)` for each regular file of the folder,
// with only system calls and a buffer on the stack.
template <typename Visit>
void forEachRegularFile(const char* folder, Visit visit) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened looks like an empty one: the removers return 0 and
  // folderHoldsFile returns false.
  if (fd < 0) return;
  // Aligned because the records are read in place as dirent64.
  alignas(dirent64) char buffer[4096];
  ssize_t got;
  while ((got = ::getdents64(fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      // Records vary in length, so each one tells where the next begins.
      at += entry->d_reclen;
      struct stat info;
      // Looked up relative to the open folder, and links are followed: a link to a regular file is
      // visited, while "." and ".." drop out as folders.
      if (::fstatat(fd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
        if (!visit(fd, entry->d_name, info)) {
          ::close(fd);
          return;
        }
      }
    }
  }
  ::close(fd);
}

}  // namespace

// Only ASCII letters are folded; other bytes have to match exactly.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// The extension is given without its dot and compared with what follows the last one: "c.Lex.bak"
// has bak, and "lex" has none.
bool hasExtension(std::string_view name, std::string_view extension) {
  std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && equalIgnoringCase(name.substr(dot + 1), extension);
}

// The result points into path and must not outlive it. A path ending in "/" gives an empty name.
std::string_view fileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// EMFILE is the limit of this process, ENFILE that of the whole system.
bool isNoFileHandlesError(int error) { return error == EMFILE || error == ENFILE; }

DirectorySearch findFilesWithExtension(std::string_view extension, std::vector<std::string>& names,
                                       const std::string& folder) {
  return regularFilesWhere(
      folder, [extension](std::string_view name) { return hasExtension(name, extension); }, names);
}

// Drops the outcome of the search, so a folder that cannot be read gives the same empty list as
// one without matches.
std::vector<std::string> findFilesWithExtension(std::string_view extension, const std::string& folder) {
  std::vector<std::string> names;
  findFilesWithExtension(extension, names, folder);
  return names;
}

DirectorySearch findFileIgnoringCase(std::string_view name, std::optional<std::string>& found) {
  found.reset();
  std::string exact(name);
  // The exact name is tried first, which avoids listing the folder and prefers that file to one
  // differing only in case.
  if (isRegularFile(exact.c_str())) {
    found = exact;
    return DirectorySearch::Done;
  }
  std::vector<std::string> names;
  const DirectorySearch search = regularFilesWhere(
      "", [name](std::string_view candidate) { return equalIgnoringCase(candidate, name); }, names);
  // With several spellings the first in byte order is taken, "MASTER.LEX" before "Master.lex".
  if (!names.empty()) found = names.front();
  return search;
}

std::optional<std::string> findFileIgnoringCase(std::string_view name) {
  std::optional<std::string> found;
  findFileIgnoringCase(name, found);
  return found;
}

// Answers two questions with one listing of the current directory: which files have the extension,
// and which file is the named one.
DirectorySearch findFilesWithExtensionAndName(std::string_view extension, std::string_view name,
                                              std::vector<std::string>& names, std::optional<std::string>& found) {
  std::vector<std::string> matches;
  const DirectorySearch search = regularFilesWhere(
      "",
      [&](std::string_view candidate) {
        return hasExtension(candidate, extension) || equalIgnoringCase(candidate, name);
      },
      matches);
  names.clear();
  found.reset();
  for (std::string& match : matches) {
    // The named file goes into found alone, even when it has the extension as well. A second
    // spelling of it is dropped from both results.
    if (!equalIgnoringCase(match, name)) {
      names.push_back(std::move(match));
    } else if (!found || match == name) {
      found = std::move(match);  // sorted: the first, unless the exact name comes later
    }
  }
  // A folder that cannot be listed may still open a file by its exact name.
  if (search != DirectorySearch::Done && !found) {
    // The stat below may overwrite errno, and the caller still needs the reason the listing
    // failed.
    const int listingError = errno;
    if (isRegularFile(std::string(name).c_str())) found = std::string(name);
    errno = listingError;
  }
  return search;
}

std::vector<std::string> findRegularFilesWhere(const std::string& folder,
                                               const std::function<bool(std::string_view)>& wanted) {
  std::vector<std::string> names;
  regularFilesWhere(folder, wanted, names);
  return names;
}

// Takes folders and links that lead nowhere as well as files, since any of them occupies a name.
// An empty prefix matches every entry.
std::vector<std::string> findEntriesWithPrefix(std::string_view prefix) {
  const auto wanted = [prefix](std::string_view name) {
    return name.size() >= prefix.size() && equalIgnoringCase(name.substr(0, prefix.size()), prefix);
  };
  std::vector<std::string> names;
  entriesWhere("", wanted, false, names);
  return names;
}

bool fileExistsIgnoringCase(std::string_view name) { return findFileIgnoringCase(name).has_value(); }

int removeFilesWithExtension(const char* folder, const char* extension) {
  int removed = 0;
  forEachRegularFile(folder, [&](int fd, const char* name, const struct stat& info) {
    // Read-only files are left alone. The count goes up only when the removal succeeded.
    if (hasExtension(name, extension) && !isReadOnlyAt(fd, name, info) && ::unlinkat(fd, name, 0) == 0) ++removed;
    return true;
  });
  return removed;
}

// Unlike removeFilesWithExtension this pays no heed to read-only marks. For a link, the link goes
// and its target stays.
int removeRegularFiles(const char* folder) {
  int removed = 0;
  forEachRegularFile(folder, [&](int fd, const char* name, const struct stat&) {
    if (::unlinkat(fd, name, 0) == 0) ++removed;
    return true;
  });
  return removed;
}

bool folderHoldsFile(const char* folder, const char* name) {
  bool found = false;
  forEachRegularFile(folder, [&](int, const char* candidate, const struct stat&) {
    found = equalIgnoringCase(candidate, name);
    // Returning false stops the walk at the first match.
    return !found;
  });
  return found;
}

bool canOpenReadWrite(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return (info.st_mode & S_IWUSR) != 0 && ::access(path.c_str(), R_OK | W_OK) == 0;
}

bool isDanglingLink(const std::string& path) {
  struct stat info;
  // The order matters: info must be tested for a link before stat writes over it. The link itself
  // exists, but following it fails.
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0;
}

bool isReadOnlyFile(const std::string& path) {
  struct stat info;
  // A missing file is not read-only, which lets createFile go on to make a new one.
  if (::stat(path.c_str(), &info) != 0) return false;
  return isReadOnlyAt(AT_FDCWD, path.c_str(), info);
}

bool deleteFile(const std::string& path) {
  // unlink asks only for write permission on the folder, so without this test a read-only file
  // would be deleted.
  if (isReadOnlyFile(path)) {
    errno = EACCES;
    return false;
  }
  return ::unlink(path.c_str()) == 0;
}

std::FILE* createFile(const std::string& path, const char* mode) {
  // Refused here with the error an ordinary user would get, since for root the open could succeed
  // in spite of the mark.
  if (isReadOnlyFile(path)) {
    errno = EACCES;
    return nullptr;
  }
  return openRegularStream(path.c_str(), mode);
}

}  // namespace quandry

/*
 * Settles which folder the word lists are read from and moves the process into it. enterDataFolder
 * notes the starting directory, changes to the named or the personal folder, looks for an
 * installation and passes the outcome to setWordListPlaces. The order matters: once the directory
 * has changed, relative names refer to the data folder, and placesFor relies on that when it looks
 * for a copied default dictionary. Failures travel in the returned DataFolderChoice, which
 * dataFolderNoticeLines turns into text for a message box.
 */
#include "platform/data_folder_location.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/data_folder.h"
#include "platform/dos_files.h"
#include "platform/regular_file.h"

#ifndef QUANDRY_DATA_FROM_BINDIR
// Relative to the folder of the program: /usr/bin/quandry gives /usr/bin/../share/quandry. It must
// be a string literal, since installedDictionaryFolder joins it to "/" at compile time.
#define QUANDRY_DATA_FROM_BINDIR "../share/quandry"
#endif

namespace quandry {
namespace {

constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

// Shared by the whole process and overwritten by each enterDataFolder, so after a second call it
// holds the folder that was current just before that call.
std::string started;

// An unset variable and an empty one both come back as "", so callers need only test for empty.
std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A folder deleted while it is the current one has no path any more; it
// is named by the one the shell gave it, so that a message can say which.
std::string currentFolder() {
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) != nullptr) return path;
  const std::string shell = environmentValue("PWD");
  if (errno == ENOENT && !shell.empty() && shell[0] == '/') return shell + " (deleted)";
  return ".";
}

// "/usr/bin/quandry" gives "/usr/bin", "/quandry" gives "/", and a bare "quandry" gives ".".
// makeFolders relies on "/" being its own parent to end its recursion.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// True when both paths name one folder, however they are spelt.
bool sameFolder(const std::string& a, const std::string& b) {
  struct stat first;
  struct stat second;
  // Inode numbers are unique only within one device, so both must agree. A path that cannot be
  // examined equals nothing, not even itself.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::string thisProgram() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the length returned. On failure
  // the result is empty and the caller skips the place beside the program.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// Makes the folder and any missing parent, each private to the user.
bool makeFolders(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    // stat succeeded here and so left no error of its own; the caller reports errno to the user.
    errno = ENOTDIR;
    return false;
  }
  const std::string parent = folderOf(path);
  // Parents come first: for /h/.local/share/quandry with only /h present, the calls go up to /h
  // and then make .local, share and quandry on the way back.
  if (parent != path && parent != "." && !makeFolders(parent)) return false;
  // EEXIST counts as success because another process may have made the folder since the stat
  // above. If something other than a folder has the name, the chdir in enterDataFolder still
  // fails.
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// True when the two files hold the same bytes.
bool sameBytes(const std::string& a, const std::string& b) {
  const int first = openRegularFile(a.c_str(), O_RDONLY);
  const int second = openRegularFile(b.c_str(), O_RDONLY);
  // A file that cannot be opened makes the answer false, so placesFor reports an unreadable copy
  // as Differs.
  bool same = first >= 0 && second >= 0;
  struct stat one;
  struct stat other;
  // Files of different sizes are told apart here, before a byte is read.
  same = same && ::fstat(first, &one) == 0 && ::fstat(second, &other) == 0 && one.st_size == other.st_size;
  char left[1 << 15];
  char right[1 << 15];
  while (same) {
    const ssize_t got = ::read(first, left, sizeof left);
    if (got <= 0) {
      same = got == 0;
      break;
    }
    std::size_t matched = 0;
    // A read may return fewer bytes than asked for. If the first file gave 32768 bytes and the
    // second gives 20000, the next round asks for the remaining 12768. A part of 0 means the
    // second file ended early, which counts as different.
    while (same && matched < static_cast<std::size_t>(got)) {
      const ssize_t part = ::read(second, right + matched, static_cast<std::size_t>(got) - matched);
      same = part > 0 && std::memcmp(left + matched, right + matched, static_cast<std::size_t>(part)) == 0;
      if (part > 0) matched += static_cast<std::size_t>(part);
    }
  }
  if (first >= 0) ::close(first);
  if (second >= 0) ::close(second);
  return same;
}

// Enters a folder named outright; false, with the problem set, when it cannot be.
bool enterNamedFolder(const std::string& folder, DataFolderChoice& choice) {
  if (::chdir(folder.c_str()) == 0) return true;
  choice.problem = DataFolderProblem::NoSuchFolder;
  choice.problemFolder = folder;
  choice.error = errno;
  return false;
}

// The places of the word lists once the data folder is entered, and the
// earlier version's copy of the default dictionary, if it is there.
WordListPlaces placesFor(DataFolderChoice& choice, const DataFolderEnvironment& environment) {
  WordListPlaces places;
  // An empty path is the sign that no data folder could be entered.
  places.dataFolderUsable = !choice.path.empty();
  places.dataFolder = choice.path;
  if (choice.installedFolder.empty()) return places;
  if (places.dataFolderUsable && sameFolder(choice.path, choice.installedFolder)) {
    return places;  // an installation inside the data folder: its dictionaries are the folder's own
  }
  places.installedFolder = choice.installedFolder;
  // Earlier versions copied the default dictionary into the personal folder
  // on first use; such a copy is never read in place of the installed one.
  if (!places.dataFolderUsable || !sameFolder(choice.path, personalDataFolder(environment))) return places;
  // Reached only when the data folder is the personal one and the installation lies elsewhere.
  places.installedDefaultWins = true;
  // Searches the current directory, which is the data folder by now. The name comes back as spelt
  // on disk, so setAsidePath shows the real file.
  if (const std::optional<std::string> copy = findFileIgnoringCase(kDefaultDictionaryFileName)) {
    choice.setAsidePath = choice.path + "/" + *copy;
    choice.setAside = sameBytes(*copy, choice.installedFolder + "/" + kDefaultDictionaryFileName)
                          ? SetAsideCopy::Identical
                          : SetAsideCopy::Differs;
  }
  return places;
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::ofThisProcess() {
  DataFolderEnvironment environment;
  environment.home = environmentValue("HOME");
  if (environment.home.empty()) {
    // Without HOME the home folder comes from the password entry of the real user.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
      environment.home = entry->pw_dir;
    }
  }
  environment.quandryDir = environmentValue("QUANDRY_DIR");
  environment.xdgDataHome = environmentValue("XDG_DATA_HOME");
  environment.xdgDataDirs = environmentValue("XDG_DATA_DIRS");
  return environment;
}

std::string personalDataFolder(const DataFolderEnvironment& environment) {
  // A relative value would change its meaning with the current directory, so it is ignored in
  // favour of the home folder.
  if (!environment.xdgDataHome.empty() && environment.xdgDataHome[0] == '/') {
    return environment.xdgDataHome + "/quandry";
  }
  return environment.home + "/.local/share/quandry";
}

// Candidates are tried in order, the one beside the program first, and the first that holds the
// default dictionary wins. A folder with other dictionaries but not that one is passed over.
std::optional<std::string> installedDictionaryFolder(const DataFolderEnvironment& environment) {
  std::vector<std::string> candidates;
  const std::string program = environment.programPath.empty() ? thisProgram() : environment.programPath;
  if (!program.empty()) candidates.push_back(folderOf(program) + "/" QUANDRY_DATA_FROM_BINDIR);
  const std::string dirs = environment.xdgDataDirs.empty() ? kDefaultDataDirs : environment.xdgDataDirs;
  std::size_t start = 0;
  // For "/a:rel:/b" the pieces start at 0, 3 and 7. "rel" is dropped as not absolute, leaving
  // /a/quandry and /b/quandry. The last piece ends at the size, 9, so start becomes 10 and the
  // loop stops.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir[0] == '/') candidates.push_back(dir + "/quandry");
    start = end + 1;
  }
  for (const std::string& candidate : candidates) {
    if (!isRegularFile(candidate + "/" + kDefaultDictionaryFileName)) continue;
    // Named plainly, as messages show it.
    char resolved[PATH_MAX];
    return ::realpath(candidate.c_str(), resolved) != nullptr ? std::string(resolved) : candidate;
  }
  return std::nullopt;
}

DataFolderChoice enterDataFolder(const std::string& asked, const DataFolderEnvironment& environment) {
  // Must come before any chdir, or the starting directory is lost.
  started = currentFolder();
  DataFolderChoice choice;
  const std::string named = !asked.empty() ? asked : environment.quandryDir;
  if (!named.empty()) {
    // A named folder that fails is not replaced by the personal one, and the word list places stay
    // as they were before the call.
    if (!enterNamedFolder(named, choice)) return choice;
  } else {
    const std::string personal = personalDataFolder(environment);
    // Unlike a bad named folder, this failure does not end the call: the installed dictionaries
    // are still looked up and can be searched alone.
    if (!makeFolders(personal) || ::chdir(personal.c_str()) != 0) {
      choice.problem = DataFolderProblem::CannotCreate;
      choice.problemFolder = personal;
      choice.error = errno;
    }
  }
  // Asked of the system rather than taken from the name, so "." or a relative name becomes a full
  // path.
  if (choice.problem == DataFolderProblem::None) choice.path = currentFolder();
  if (const std::optional<std::string> installed = installedDictionaryFolder(environment)) {
    choice.installedFolder = *installed;
  }
  // placesFor also fills in the setAside fields of choice, so it has to run before choice is
  // returned.
  setWordListPlaces(placesFor(choice, environment));
  return choice;
}

const std::string& startFolder() { return started; }
void resetStartFolder() { started.clear(); }

std::string shortenedPath(const std::string& path, std::size_t limit) {
  // A limit below 4 has no room for the dots and one character of the path, and limit - 3 could
  // wrap below zero, so the path is returned whole.
  if (path.size() <= limit || limit < 4) return path;
  return "..." + path.substr(path.size() - (limit - 3));
}

std::vector<std::string> dataFolderNoticeLines(const DataFolderChoice& folder) {
  const std::string about = shortenedPath(folder.problemFolder, kBoxTextLimit);
  const std::string reason = std::string("(") + std::strerror(folder.error) + ")";
  switch (folder.problem) {
    case DataFolderProblem::None:
      break;
    case DataFolderProblem::NoSuchFolder:
      return {"Quandry was unable to work in the folder", about, reason};
    case DataFolderProblem::CannotCreate:
      return {"Quandry was unable to create its data folder",
              about,
              reason,
              "",
              "Searches read the installed dictionaries alone,",
              "and new words cannot be added."};
  }
  // Reached only when there was no problem. An Identical copy gives no lines, since leaving it
  // unread loses no words.
  if (folder.setAside == SetAsideCopy::Differs) {
    return {"The data folder's copy of the default dictionary", shortenedPath(folder.setAsidePath, kBoxTextLimit),
            "is not searched: the installed one is searched instead.", "",
            "To search its words as well, give it another name."};
  }
  return {};
}

}  // namespace quandry

#include "platform/data_folder_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/data_folder.h"
#include "platform/dos_files.h"
#include "platform/replacement_file.h"

#ifndef QUANDRY_DATA_FROM_BINDIR
#define QUANDRY_DATA_FROM_BINDIR "../share/quandry"
#endif

namespace quandry {
namespace {

constexpr const char* kDefaultDictionary = "master.lex";
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string currentFolder() {
  char path[PATH_MAX];
  return ::getcwd(path, sizeof path) != nullptr ? path : ".";
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string thisProgram() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// Makes the folder and any missing parent, each private to the user.
bool makeFolders(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::string parent = folderOf(path);
  if (parent != path && parent != "." && !makeFolders(parent)) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// True when the current directory holds a word list, as the searches find them.
DirectorySearch holdsWordLists(bool& holds) {
  std::vector<std::string> dictionaries;
  std::optional<std::string> user;
  const DirectorySearch search = diskFolder().lookUpWordLists(dictionaries, user);
  holds = !dictionaries.empty() || user.has_value();
  return search;
}

// Reads the installed dictionary in its own folder, when there is one.
void fallBackToInstalled(const DataFolderEnvironment& environment, DataFolderChoice& folder) {
  const std::optional<std::string> installed = installedDictionary(environment);
  if (!installed) return;
  const std::string home = folderOf(*installed);
  if (::chdir(home.c_str()) == 0) folder.path = currentFolder();
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::ofThisProcess() {
  DataFolderEnvironment environment;
  environment.home = environmentValue("HOME");
  if (environment.home.empty()) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
      environment.home = entry->pw_dir;
    }
  }
  environment.xdgDataHome = environmentValue("XDG_DATA_HOME");
  environment.xdgDataDirs = environmentValue("XDG_DATA_DIRS");
  return environment;
}

std::string personalDataFolder(const DataFolderEnvironment& environment) {
  if (!environment.xdgDataHome.empty() && environment.xdgDataHome[0] == '/') {
    return environment.xdgDataHome + "/quandry";
  }
  return environment.home + "/.local/share/quandry";
}

std::optional<std::string> installedDictionary(const DataFolderEnvironment& environment) {
  std::vector<std::string> candidates;
  const std::string program = environment.programPath.empty() ? thisProgram() : environment.programPath;
  if (!program.empty()) {
    candidates.push_back(folderOf(program) + "/" QUANDRY_DATA_FROM_BINDIR "/" + kDefaultDictionary);
  }
  const std::string dirs = environment.xdgDataDirs.empty() ? kDefaultDataDirs : environment.xdgDataDirs;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir[0] == '/') candidates.push_back(dir + "/quandry/" + kDefaultDictionary);
    start = end + 1;
  }
  for (const std::string& candidate : candidates) {
    if (isRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

DataFolderChoice enterDataFolder(const std::string& asked, const DataFolderEnvironment& environment) {
  DataFolderChoice folder;
  const auto fail = [&folder](DataFolderProblem problem, const std::string& about) {
    folder.problem = problem;
    folder.problemFolder = about;
    folder.error = errno;
  };
  if (!asked.empty()) {
    if (::chdir(asked.c_str()) != 0) {
      fail(DataFolderProblem::NoSuchFolder, asked);
    } else {
      folder.path = currentFolder();
    }
    return folder;
  }
  folder.path = currentFolder();
  bool holds = false;
  if (holdsWordLists(holds) == DirectorySearch::NoFileHandles) {
    fail(DataFolderProblem::NoFileHandles, folder.path);
    return folder;
  }
  if (holds) return folder;

  const std::string personal = personalDataFolder(environment);
  if (!makeFolders(personal) || ::chdir(personal.c_str()) != 0) {
    fail(DataFolderProblem::CannotCreate, personal);
    fallBackToInstalled(environment, folder);
    return folder;
  }
  folder.path = currentFolder();
  if (holdsWordLists(holds) == DirectorySearch::NoFileHandles) {
    fail(DataFolderProblem::NoFileHandles, folder.path);
    return folder;
  }
  if (holds) return folder;
  const std::optional<std::string> installed = installedDictionary(environment);
  if (installed && !copyFileInto(*installed, kDefaultDictionary)) {
    fail(DataFolderProblem::CannotSeed, folder.path);
    fallBackToInstalled(environment, folder);
  }
  return folder;
}

std::string shortenedPath(const std::string& path, std::size_t limit) {
  if (path.size() <= limit || limit < 4) return path;
  return "..." + path.substr(path.size() - (limit - 3));
}

std::vector<std::string> dataFolderProblemLines(const DataFolderChoice& folder) {
  const std::string about = shortenedPath(folder.problemFolder, kBoxTextLimit);
  const std::string reason = std::string("(") + std::strerror(folder.error) + ")";
  std::vector<std::string> lines;
  switch (folder.problem) {
    case DataFolderProblem::None:
      return lines;
    case DataFolderProblem::NoSuchFolder:
      lines = {"Quandry was unable to work in the folder", about, reason};
      break;
    case DataFolderProblem::NoFileHandles:
      lines = {"There are no more files available to search", "the folder", about, reason};
      break;
    case DataFolderProblem::CannotCreate:
      lines = {"Quandry was unable to create its data folder", about, reason};
      break;
    case DataFolderProblem::CannotSeed:
      lines = {"Quandry was unable to copy its dictionary into", about, reason};
      break;
  }
  if (folder.problemFolder != folder.path) {
    lines.insert(lines.end(),
                 {"", "Searches read the dictionaries in the folder", shortenedPath(folder.path, kBoxTextLimit)});
  }
  return lines;
}

}  // namespace quandry

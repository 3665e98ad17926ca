#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace quandry::test_support {

/// The names of the current directory's entries, none of them read.
inline std::vector<std::string> directoryNames() {
  std::vector<std::string> names;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

/// Every entry of the current directory with its bytes, to show that nothing
/// changed; a link shows where it points, and a FIFO or other special file
/// only what it is (reading it could block).
inline std::map<std::string, std::string> directoryContents() {
  std::map<std::string, std::string> contents;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return contents;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0) continue;
    if (S_ISLNK(info.st_mode)) {
      char target[4096];
      const ssize_t length = ::readlink(name.c_str(), target, sizeof target);
      contents[name] = "link to " + std::string(target, length > 0 ? static_cast<std::size_t>(length) : 0);
    } else if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
      contents[name] = readFile(name);
    } else {
      contents[name] = "special file";
    }
  }
  ::closedir(dir);
  return contents;
}

}  // namespace quandry::test_support

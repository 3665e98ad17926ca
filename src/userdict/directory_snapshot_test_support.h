#pragma once

#include <dirent.h>

#include <map>
#include <string>

#include "temp_dir.h"

namespace quandry::testing {

/// Every entry of the current directory with its bytes, to show that nothing changed.
inline std::map<std::string, std::string> directoryContents() {
  std::map<std::string, std::string> contents;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return contents;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") contents[name] = readFile(name);
  }
  ::closedir(dir);
  return contents;
}

}  // namespace quandry::testing

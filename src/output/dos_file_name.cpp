/*
 * Turns a typed file name into a path to open, or cuts it into DOS parts. Both start from the same
 * drive test: the path form refuses such a name, while the split sets the drive aside and goes on.
 */
#include "output/dos_file_name.h"

#include <cstdlib>

#include "platform/ascii_case.h"
#include "platform/data_folder_location.h"

namespace quandry {
namespace {

constexpr std::size_t kNameRoom = 8;
constexpr std::size_t kExtensionRoom = 4;

}  // namespace

bool hasDrive(const std::string& typedName) {
  // A name under two characters gives '\0', which is no letter, so typedName[1] is not reached.
  const char c = typedName.size() >= 2 ? typedName[0] : '\0';
  return isAsciiLetter(c) && typedName[1] == ':';
}

std::string localPathFor(const std::string& typedName) {
  const char* home = std::getenv("HOME");
  return localPathFor(typedName, home != nullptr ? home : "", startFolder());
}

std::string localPathFor(const std::string& typedName, const std::string& home, const std::string& start) {
  if (hasDrive(typedName)) return "";
  std::string path = typedName;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // Runs after the slashes are turned, so "~\w.out" counts too. Only the "~" is replaced and its
  // slash stays.
  if (!home.empty() && path.rfind("~/", 0) == 0) path.replace(0, 1, home);
  if (!path.empty() && path[0] != '/' && !start.empty()) path = (start.back() == '/' ? start : start + "/") + path;
  return path;
}

DosNameParts splitDosName(const std::string& typedName) {
  DosNameParts parts;
  std::string rest = typedName;
  if (hasDrive(rest)) {
    parts.drive = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  // The directory goes before the dot is looked for, so the dot in "dir.x\name" starts no
  // extension.
  const std::size_t separator = rest.find_last_of("\\/");
  if (separator != std::string::npos) {
    parts.directory = rest.substr(0, separator + 1);
    rest.erase(0, separator + 1);
  }
  const std::size_t dot = rest.rfind('.');
  if (dot != std::string::npos) {
    parts.extension = rest.substr(dot, kExtensionRoom);
    rest.erase(dot);
  }
  parts.name = rest.substr(0, kNameRoom);
  return parts;
}

}  // namespace quandry

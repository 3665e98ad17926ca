/*
 * Turns a typed file name, DOS or Unix style, into a path to open, or splits it into drive,
 * directory, name and extension. Both jobs take the drive off first, and neither looks at the
 * disk.
 */
#include "output/dos_file_name.h"

#include <cstdlib>

namespace quandry {
namespace {

bool hasDrive(const std::string& name) {
  // The length is tested first; a shorter name leaves '\0', which is no letter, so name[1] is
  // never read.
  const char c = name.size() >= 2 ? name[0] : '\0';
  return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && name[1] == ':';
}

constexpr std::size_t kNameRoom = 8;
constexpr std::size_t kExtensionRoom = 4;

}  // namespace

std::string localPathFor(const std::string& typedName) {
  const char* home = std::getenv("HOME");
  return localPathFor(typedName, home != nullptr ? home : "");
}

std::string localPathFor(const std::string& typedName, const std::string& home) {
  std::string path = hasDrive(typedName) ? typedName.substr(2) : typedName;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // This comes after the drive and the backslashes, so "c:~/w" and "~\w.out" are recognised too.
  // Only the "~" is replaced; its slash stays.
  if (!home.empty() && path.rfind("~/", 0) == 0) path.replace(0, 1, home);
  return path;
}

DosNameParts splitDosName(const std::string& typedName) {
  DosNameParts parts;
  std::string rest = typedName;
  if (hasDrive(rest)) {
    parts.drive = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  // The directory is cut off before the dot is looked for, or "dir.x\name" would get its extension
  // from the directory.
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

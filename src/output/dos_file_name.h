#pragma once

#include <string>

/// File names typed DOS style: an optional drive ("c:"), directories
/// separated by backslashes, a name of up to 8 characters and an extension;
/// or Unix style, with slashes and a leading "~/" for the home folder.
namespace quandry {

/// The path to open for a typed name: the drive is dropped, backslashes
/// become slashes and a leading "~/" is the home folder ($HOME), so
/// "c:\temp\words.out" is "/temp/words.out".
std::string localPathFor(const std::string& typedName);
/// The same with the home folder given.
std::string localPathFor(const std::string& typedName, const std::string& home);

/// The parts of a typed name. The name keeps at most 8 characters and the
/// extension (from the last dot, dot included) at most 4.
struct DosNameParts {
  std::string drive;      // "c:" or empty
  std::string directory;  // up to and including the last separator
  std::string name;
  std::string extension;
};

DosNameParts splitDosName(const std::string& typedName);

}  // namespace quandry

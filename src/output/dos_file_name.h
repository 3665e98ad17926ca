#pragma once

#include <string>

/// File names typed DOS style: an optional drive ("c:"), directories
/// separated by backslashes, a name of up to 8 characters and an extension;
/// or Unix style, with slashes and a leading "~/" for the home folder.
namespace quandry {

/// True when the typed name begins with a drive ("c:"), which Unix does not have.
bool hasDrive(const std::string& typedName);

/// The path to open for a typed name: backslashes become slashes, a
/// leading "~/" is the home folder ($HOME), and a relative name is taken
/// from the directory the program was started in (startFolder), not from
/// the data folder it works in. A name with a drive is refused: "".
std::string localPathFor(const std::string& typedName);
/// The same with the home folder and the start folder given (empty: a
/// relative name stays relative).
std::string localPathFor(const std::string& typedName, const std::string& home, const std::string& start);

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

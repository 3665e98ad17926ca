#pragma once

#include <string>

/// The output file as the screens handle it: the Redirect Output to File
/// dialog, the file's label on the bottom line, and the box that says a
/// closed file is incomplete.
namespace quandry {

/// The dialog: asks for a name, asks before overwriting, opens the file and
/// shows the label. Always 0. Does nothing while it or the user dictionary
/// dialog is open.
int redirectOutput();

/// The dialog's help lines.
extern const char* const kRedirectHelpLines[7];

/// Shows "File: " and the name and extension of `typedName` at (62, 25).
void showOutputLabel(const std::string& typedName);

/// Closes the output file if one is open; when some line could not be
/// written, says in an error box that the file is incomplete.
void closeOutput();

}  // namespace quandry

#pragma once

#include <cstdio>
#include <string>
#include <vector>

/// The output file: the matches of one search copied to a text file the user
/// names in the Redirect Output to File dialog, with its label on the bottom line.
namespace quandry {

/// The open output file, or none.
struct OutputFile {
  std::FILE* stream = nullptr;
  std::vector<char> buffer;  // the stream's buffer, so matches are written in blocks
  bool writeFailed = false;  // some line could not be written
};

const OutputFile& outputFile();
bool outputFileOpen();

/// Creates (or empties) the file for a name typed DOS style and makes it the
/// output file. False, with no file open, when it cannot be created.
bool openOutputFile(const std::string& typedName);

/// Appends one line, ended by CR LF. Does nothing when no file is open.
void writeOutputLine(const char* text);

/// Closes the output file if one is open. When some line could not be
/// written, says in an error box that the file is incomplete.
void closeOutput();

/// The message shown when the closed file is incomplete.
extern const char* const kOutputIncompleteLines[2];

/// The Redirect Output to File dialog: asks for a name, asks before
/// overwriting, opens the file and shows the label. Always 0. Does nothing
/// while it or the user dictionary dialog is open.
int redirectOutput();

/// The dialog's help lines.
extern const char* const kRedirectHelpLines[7];

/// Shows "File: " and the name and extension of `typedName` at (62, 25).
void showOutputLabel(const std::string& typedName);

/// Closes any file without a message, as at start-up (tests call this).
void resetOutputFile();

}  // namespace quandry

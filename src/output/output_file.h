#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

/// The output file: the matches of one search copied to a text file the user
/// names, written in blocks, with a failed write remembered for the close.
namespace quandry {

/// The open output file, or none.
struct OutputFile {
  std::FILE* stream = nullptr;
  std::vector<char> buffer;  // lines gathered to be written in blocks
  std::size_t used = 0;      // bytes of the buffer they fill
  bool writeFailed = false;  // some line could not be written
};

const OutputFile& outputFile();
bool outputFileOpen();

/// Creates (or empties) the file for a name typed DOS style and makes it the
/// output file, closing any other first. False, with no file open, when it
/// cannot be created.
bool openOutputFile(const std::string& typedName);

/// Appends one line, ended by CR LF. Does nothing when no file is open.
void writeOutputLine(std::string_view text);

/// How closing the output file ended.
enum class OutputClosing {
  NoFile,      // none was open
  Complete,    // every line reached the file
  Incomplete,  // some line could not be written
};

/// Closes the output file if one is open, showing nothing.
OutputClosing closeOutputFile();

/// The message for a file closed incomplete.
extern const char* const kOutputIncompleteLines[2];

/// Closes any file without a message, as at start-up (tests call this).
void resetOutputFile();

}  // namespace quandry

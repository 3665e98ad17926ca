#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

/// The output file: the matches of one search copied to a text file the user
/// names, written in blocks, with a failed write remembered for the close.
namespace quandry {

/// How closing the output file ended.
enum class OutputClosing {
  NoFile,      // none was open
  Complete,    // every line reached the file
  Incomplete,  // some line could not be written
};

/// One output file, open or not; the screens keep the program's one.
class OutputFile {
 public:
  OutputFile() = default;
  /// Closes the file if one is open, showing nothing.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Creates (or empties) the file for a name typed DOS style, closing any
  /// other first. False, with no file open, when it cannot be created.
  bool open(const std::string& typedName);
  bool isOpen() const { return stream_ != nullptr; }
  /// Appends one line, ended by CR LF. Does nothing when no file is open.
  void writeLine(std::string_view text);
  /// Closes the file if one is open, showing nothing; needs no allocation.
  OutputClosing close();

 private:
  /// Writes a block to the stream; after a failure the rest is not tried.
  void writeBlock(std::string_view block);
  /// Writes the lines gathered so far.
  void writeGathered();

  std::FILE* stream_ = nullptr;
  std::vector<char> buffer_;  // lines gathered to be written in blocks
  std::size_t used_ = 0;      // bytes of the buffer they fill
  bool writeFailed_ = false;  // some line could not be written
};

/// The message for a file closed incomplete.
extern const char* const kOutputIncompleteLines[2];

}  // namespace quandry

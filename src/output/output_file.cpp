#include "output/output_file.h"

#include <stdio.h>

#include "output/dos_file_name.h"
#include "platform/dos_files.h"

namespace quandry {

const char* const kOutputIncompleteLines[2] = {
    "The output file could not be written in full:",
    "it is incomplete.",
};

namespace {

OutputFile output;

// Matches reach the disk in blocks of this size, not one system call each.
constexpr std::size_t kOutputBufferBytes = 64 * 1024;

// Closes the stream; true when everything written reached the file.
bool closeStream() {
  bool complete = !output.writeFailed && std::ferror(output.stream) == 0;
  if (std::fclose(output.stream) != 0) complete = false;
  output.stream = nullptr;
  output.writeFailed = false;
  return complete;
}

}  // namespace

const OutputFile& outputFile() { return output; }

bool outputFileOpen() { return output.stream != nullptr; }

bool openOutputFile(const std::string& typedName) {
  closeOutputFile();
  const std::string path = localPathFor(typedName);
  if (path.empty()) return false;
  std::FILE* stream = createFile(path, "wb");
  if (stream == nullptr) return false;
  output.buffer.resize(kOutputBufferBytes);
  std::setvbuf(stream, output.buffer.data(), _IOFBF, output.buffer.size());
  output.stream = stream;
  output.writeFailed = false;
  return true;
}

void writeOutputLine(std::string_view text) {
  // After a failure the rest is not tried: a full disk stays full.
  if (output.stream == nullptr || output.writeFailed) return;
  // One thread writes the file, so the stream's lock is not taken per line.
  std::FILE* stream = output.stream;
  if (::fwrite_unlocked(text.data(), 1, text.size(), stream) != text.size() || ::putc_unlocked('\r', stream) == EOF ||
      ::putc_unlocked('\n', stream) == EOF) {
    output.writeFailed = true;
  }
}

OutputClosing closeOutputFile() {
  if (output.stream == nullptr) return OutputClosing::NoFile;
  return closeStream() ? OutputClosing::Complete : OutputClosing::Incomplete;
}

void resetOutputFile() {
  if (output.stream != nullptr) closeStream();
  output = OutputFile{};
}

}  // namespace quandry

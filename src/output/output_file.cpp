#include "output/output_file.h"

#include <stdio.h>
#include <unistd.h>

#include <cstring>

#include "output/dos_file_name.h"
#include "platform/dos_files.h"
#include "platform/regular_file.h"

namespace quandry {

const char* const kOutputIncompleteLines[2] = {
    "The output file could not be written in full:",
    "it is incomplete.",
};

namespace {

OutputFile output;

// Matches reach the disk in blocks of this size, not one system call each.
constexpr std::size_t kOutputBufferBytes = 64 * 1024;

// Writes a block to the stream. After a failure the rest is not tried: a
// full disk stays full.
void writeBlock(std::string_view block) {
  if (output.writeFailed) return;
  // One thread writes the file, so the stream's lock is not taken.
  if (::fwrite_unlocked(block.data(), 1, block.size(), output.stream) != block.size()) output.writeFailed = true;
}

// Writes the lines gathered so far.
void writeGathered() {
  writeBlock(std::string_view(output.buffer.data(), output.used));
  output.used = 0;
}

// Closes the stream; true when everything written reached the file.
bool closeStream() {
  writeGathered();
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
  std::FILE* stream = nullptr;
  if (isDanglingLink(path)) {
    // Overwriting a link to nothing replaces the link, never makes its target.
    if (::unlink(path.c_str()) == 0) stream = createNewStream(path.c_str());
  } else {
    stream = createFile(path, "wb");
  }
  if (stream == nullptr) return false;
  // The lines gather in the file's own buffer: a call into the stream for
  // each would cost more than the line's copy.
  std::setvbuf(stream, nullptr, _IONBF, 0);
  output.buffer.resize(kOutputBufferBytes);
  output.used = 0;
  output.stream = stream;
  output.writeFailed = false;
  return true;
}

void writeOutputLine(std::string_view text) {
  if (output.stream == nullptr || output.writeFailed) return;
  constexpr std::string_view kLineEnd = "\r\n";
  const std::size_t length = text.size() + kLineEnd.size();
  if (length > output.buffer.size() - output.used) {
    writeGathered();
    if (length > output.buffer.size()) {
      writeBlock(text);
      writeBlock(kLineEnd);
      return;
    }
  }
  char* const end = output.buffer.data() + output.used;
  std::memcpy(end, text.data(), text.size());
  std::memcpy(end + text.size(), kLineEnd.data(), kLineEnd.size());
  output.used += length;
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

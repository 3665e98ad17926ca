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

// Matches reach the disk in blocks of this size, not one system call each.
constexpr std::size_t kOutputBufferBytes = 64 * 1024;

}  // namespace

OutputFile::~OutputFile() { close(); }

void OutputFile::writeBlock(std::string_view block) {
  if (writeFailed_) return;  // a full disk stays full
  // One thread writes the file, so the stream's lock is not taken.
  if (::fwrite_unlocked(block.data(), 1, block.size(), stream_) != block.size()) writeFailed_ = true;
}

void OutputFile::writeGathered() {
  writeBlock(std::string_view(buffer_.data(), used_));
  used_ = 0;
}

bool OutputFile::open(const std::string& typedName) {
  close();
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
  buffer_.resize(kOutputBufferBytes);
  used_ = 0;
  stream_ = stream;
  writeFailed_ = false;
  return true;
}

void OutputFile::writeLine(std::string_view text) {
  if (stream_ == nullptr || writeFailed_) return;
  constexpr std::string_view kLineEnd = "\r\n";
  const std::size_t length = text.size() + kLineEnd.size();
  if (length > buffer_.size() - used_) {
    writeGathered();
    if (length > buffer_.size()) {
      writeBlock(text);
      writeBlock(kLineEnd);
      return;
    }
  }
  char* const end = buffer_.data() + used_;
  std::memcpy(end, text.data(), text.size());
  std::memcpy(end + text.size(), kLineEnd.data(), kLineEnd.size());
  used_ += length;
}

OutputClosing OutputFile::close() {
  if (stream_ == nullptr) return OutputClosing::NoFile;
  writeGathered();
  bool complete = !writeFailed_ && std::ferror(stream_) == 0;
  if (std::fclose(stream_) != 0) complete = false;
  stream_ = nullptr;
  writeFailed_ = false;
  return complete ? OutputClosing::Complete : OutputClosing::Incomplete;
}

}  // namespace quandry

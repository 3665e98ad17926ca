#pragma once

#include <sys/uio.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quandry::cli {

/// Standard output gathered into large writes. A reader that has gone away
/// (a closed pipe) ends the program at once, quietly.
class OutputBuffer {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) {}
  ~OutputBuffer() { flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void write(std::string_view text) {
    if (text.size() >= kCapacity) {
      // Text made whole elsewhere (a threaded search's lines) goes out as it is.
      writeAlong(text);
      return;
    }
    if (text.size() > kCapacity - used_) {
      const std::size_t part = kCapacity - used_;
      std::memcpy(buffer_ + used_, text.data(), part);
      used_ = kCapacity;
      text.remove_prefix(part);
      flush();
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  /// The text and a line feed.
  void line(std::string_view text) {
    if (text.size() < kCapacity - used_) {
      std::memcpy(buffer_ + used_, text.data(), text.size());
      used_ += text.size();
      buffer_[used_++] = '\n';
      return;
    }
    write(text);
    write("\n");
  }
  /// Writes out what is gathered; false after a write error (reported once).
  bool flush();
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;
  /// Writes what is gathered and then `text`, in one call where it can.
  void writeAlong(std::string_view text);
  /// Writes out these pieces whole; false after a write error.
  bool writeAll(iovec* pieces, int count);
  /// Output that fills the buffer goes into a pipe of more room, once.
  void widenPipe();

  int fd_;
  bool widened_ = false;
  char buffer_[kCapacity];
  std::size_t used_ = 0;
  bool failed_ = false;
};

/// The buffer of standard output.
OutputBuffer& standardOutput();
/// Prints each word it takes on a line of standard output and counts them;
/// for a count alone, prints only the count, at the end.
class WordPrinter {
 public:
  explicit WordPrinter(bool countOnly) : out_(standardOutput()), countOnly_(countOnly) {}
  /// Always true: the listing goes on.
  bool take(std::string_view word) {
    ++count_;
    if (!countOnly_) out_.line(word);
    return true;
  }
  /// The count, when only the count is printed.
  void finish() const {
    if (countOnly_) out_.line(std::to_string(count_));
  }
  std::uint64_t count() const { return count_; }

 private:
  OutputBuffer& out_;
  bool countOnly_;
  std::uint64_t count_ = 0;
};

/// Writes out what standard output holds and closes it; false after a write
/// error, which is reported.
bool finishStandardOutput();

/// Ignores SIGPIPE so that a closed pipe shows as a write error, which then
/// ends the program quietly with status 0, and SIGXFSZ so that a file size
/// limit is a write error too.
void prepareOutput();

}  // namespace quandry::cli

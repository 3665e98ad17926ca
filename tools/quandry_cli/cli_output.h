#pragma once

#include <string>
#include <string_view>

namespace quandry::cli {

/// Standard output gathered into large writes. A reader that has gone away
/// (a closed pipe) ends the program at once, quietly.
class OutputBuffer {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) { buffer_.reserve(kCapacity); }
  ~OutputBuffer() { flush(); }

  void write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kCapacity) flush();
  }
  /// The text and a line feed.
  void line(std::string_view text) {
    buffer_.append(text);
    buffer_.push_back('\n');
    if (buffer_.size() >= kCapacity) flush();
  }
  /// Writes out what is gathered; false after a write error (reported once).
  bool flush();
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;
  int fd_;
  std::string buffer_;
  bool failed_ = false;
};

/// The buffer of standard output.
OutputBuffer& standardOutput();

/// Ignores SIGPIPE so that a closed pipe shows as a write error, which then
/// ends the program quietly with status 0.
void prepareOutput();

}  // namespace quandry::cli

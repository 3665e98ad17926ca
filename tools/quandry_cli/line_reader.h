#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace quandry::cli {

/// The lines of a word list, read in pieces: a line longer than any a word
/// list needs is passed over and only counted, so that memory stays bounded
/// whatever the input (one endless line, a stream of zero bytes). Reading
/// stops at a termination signal.
class LineReader {
 public:
  /// The longest line handed on; longer ones are Overlong.
  static constexpr std::size_t kLongestLine = 256;

  /// Reads `fd`, which stays the caller's to close.
  explicit LineReader(int fd);

  enum class Next {
    Line,      // `line` holds the next line, without its line feed
    Overlong,  // a line longer than kLongestLine was passed over
    End,       // no more lines
    Failed,    // a read failed; errno says why
    Stopped,   // a termination signal came
  };
  Next next(std::string_view& line);

 private:
  /// Reads more after the bytes still to be taken, moved to the front; false
  /// at the end (or a failure or a signal, which `ended_` tells).
  bool refill();

  static constexpr std::size_t kBufferBytes = 1 << 16;
  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t start_ = 0;  // the next byte to take
  std::size_t end_ = 0;    // past the last byte read
  Next ended_ = Next::End;
  bool atEnd_ = false;
};

}  // namespace quandry::cli

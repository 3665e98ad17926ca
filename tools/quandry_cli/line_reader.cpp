#include "line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/process.h"

namespace quandry::cli {

LineReader::LineReader(int fd) : fd_(fd), buffer_(new char[kBufferBytes]) {}

bool LineReader::refill() {
  if (atEnd_) return false;
  std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
  end_ -= start_;
  start_ = 0;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.get() + end_, kBufferBytes - end_);
    // A signal breaks a read off (no SA_RESTART); a file read whole is asked between reads.
    if (pendingTermination() != 0) {
      ended_ = Next::Stopped;
      atEnd_ = true;
      return false;
    }
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    ended_ = got == 0 ? Next::End : Next::Failed;
    atEnd_ = true;
    return false;
  }
}

LineReader::Next LineReader::next(std::string_view& line) {
  bool overlong = false;
  for (;;) {
    const char* from = buffer_.get() + start_;
    const std::size_t held = end_ - start_;
    if (const void* feed = std::memchr(from, '\n', held)) {
      const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(feed) - from);
      start_ += length + 1;
      if (overlong || length > kLongestLine) return Next::Overlong;
      line = std::string_view(from, length);
      return Next::Line;
    }
    if (held > kLongestLine) {
      // Nothing of this line is kept: only its end is looked for.
      overlong = true;
      start_ = end_;
    }
    if (!refill()) {
      if (ended_ != Next::End) return ended_;
      if (start_ == end_ && !overlong) return Next::End;
      // The last line, without a line feed.
      const std::size_t length = end_ - start_;
      line = std::string_view(buffer_.get() + start_, length);
      start_ = end_;
      return overlong || length > kLongestLine ? Next::Overlong : Next::Line;
    }
  }
}

}  // namespace quandry::cli

/*
 * Serves bytes from a file descriptor or from memory held elsewhere through one window, next_ to
 * end_, that get() drains inline. base_ and bufferOffset_ tie the window to file offsets, and
 * tell() is computed from them, so each change of the window must keep them in step. open(),
 * attach() and share() close the stream first and then set its state afresh. File reads use pread,
 * which carries its own offset, so streams sharing a descriptor do not move each other.
 */
#include "dictionary/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_files.h"
#include "platform/regular_file.h"

namespace quandry {
namespace {
constexpr std::size_t kSmallestBuffer = 64;
}

ByteStream::~ByteStream() { close(); }

OpenResult ByteStream::open(const char* name, std::size_t bufferSize) {
  close();
  int fd = openRegularFile(name, O_RDONLY);
  if (fd < 0) return isNoFileHandlesError(errno) ? OpenResult::NoFileHandles : OpenResult::Failed;
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    // Closing the descriptor may change errno, which the caller reads to learn why fstat failed.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return OpenResult::Failed;
  }
  readFile(fd, static_cast<std::uint64_t>(info.st_size), bufferSize);
  allocatedBytes_ = static_cast<std::uint64_t>(info.st_blocks) * 512;
  return OpenResult::Opened;
}

void ByteStream::readFile(int fd, std::uint64_t size, std::size_t bufferSize) {
  fd_ = fd;
  fileSize_ = size;
  // A request for 0 bytes still gets 64: an empty read would return 0 and look like the end of the
  // file.
  capacity_ = std::max(bufferSize, kSmallestBuffer);
  buffer_ = std::make_unique<std::uint8_t[]>(capacity_);
  base_ = buffer_.get();
  bufferOffset_ = 0;
  next_ = end_ = base_;
  ended_ = false;
}

void ByteStream::attach(const std::uint8_t* bytes, std::size_t size) {
  close();
  attached_ = true;
  fileSize_ = size;
  allocatedBytes_ = size;
  base_ = bytes;
  bufferOffset_ = 0;
  next_ = base_;
  end_ = base_ + size;
  ended_ = false;
}

void ByteStream::share(const ByteStream& file, std::size_t bufferSize, std::uint64_t readTo) {
  close();
  // A source that is closed or attached to memory has no descriptor, so this stream stays closed.
  if (file.fd_ < 0) return;
  readFile(file.fd_, std::min(readTo, file.fileSize_), bufferSize);
  allocatedBytes_ = file.allocatedBytes_;
  sharesFile_ = true;
}

void ByteStream::close() {
  if (fd_ >= 0 && !sharesFile_) ::close(fd_);
  fd_ = -1;
  sharesFile_ = false;
  attached_ = false;
  base_ = nullptr;
  buffer_.reset();
  capacity_ = 0;
  fileSize_ = 0;
  allocatedBytes_ = 0;
  bufferOffset_ = 0;
  next_ = end_ = nullptr;
}

ssize_t ByteStream::readAt(std::uint8_t* out, std::size_t count, std::uint64_t offset) const {
  ssize_t got;
  do {
    got = ::pread(fd_, out, count, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  return got;
}

std::size_t ByteStream::readable(std::uint64_t offset, std::size_t count) const {
  // A file opened by this stream is not cut at fileSize_, so bytes appended later can be read. A
  // shared stream ending at 100 and asked for 64 bytes at 90 gets 10.
  if (!sharesFile_ && !attached_) return count;
  return offset >= fileSize_ ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(count, fileSize_ - offset));
}

std::size_t ByteStream::copyAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) const {
  if (!isOpen()) return 0;
  const std::size_t wanted = readable(offset, count);
  if (wanted == 0) return 0;
  if (attached_) {
    std::memcpy(out, base_ + offset, wanted);
    return wanted;
  }
  const ssize_t got = readAt(out, wanted, offset);
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

int ByteStream::refill() {
  // Attached bytes are all in view already.
  if (fd_ < 0 || ended_) return -1;
  // tell() must be taken before the pointers are reset, as it depends on next_. If the read then
  // fails, the empty window still reports this offset.
  bufferOffset_ = tell();
  next_ = end_ = base_;
  const std::size_t wanted = readable(bufferOffset_, capacity_);
  if (wanted == 0) return -1;
  const ssize_t got = readAt(buffer_.get(), wanted, bufferOffset_);
  if (got <= 0) return -1;
  end_ = base_ + got;
  return *next_++;
}

std::size_t ByteStream::read(std::uint8_t* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // Buffered bytes come earlier in the file, so the direct path waits until the window is empty.
    if (next_ == end_ && fd_ >= 0 && !ended_ && count - done >= capacity_) {
      // A read larger than the buffer goes straight to the caller's memory.
      const std::uint64_t at = tell();
      const std::size_t wanted = readable(at, count - done);
      if (wanted == 0) break;
      const ssize_t got = readAt(out + done, wanted, at);
      if (got <= 0) break;
      // Nothing was buffered, so the empty window is moved past the bytes read to keep tell()
      // right.
      bufferOffset_ = at + static_cast<std::uint64_t>(got);
      next_ = end_ = base_;
      done += static_cast<std::size_t>(got);
      continue;
    }
    if (next_ == end_) {
      int byte = refill();
      if (byte < 0) break;
      // refill() has already taken this byte out of the new window; the next round copies what
      // follows it.
      out[done++] = static_cast<std::uint8_t>(byte);
      continue;
    }
    std::size_t chunk = std::min(count - done, static_cast<std::size_t>(end_ - next_));
    std::memcpy(out + done, next_, chunk);
    next_ += chunk;
    done += chunk;
  }
  return done;
}

void ByteStream::seek(std::uint64_t offset) {
  if (attached_) {
    // Past the end, tell() still gives the offset asked for.
    const bool inside = offset <= fileSize_;
    // With 10 bytes attached, seek(15) sets bufferOffset_ to 5 and next_ to end_, so tell() gives
    // 5 + 10 = 15.
    bufferOffset_ = inside ? 0 : offset - fileSize_;
    next_ = inside ? base_ + offset : end_;
    return;
  }
  if (fd_ < 0) return;
  ended_ = false;
  const std::uint64_t buffered = static_cast<std::uint64_t>(end_ - base_);
  // The window's end counts as inside: with 64 bytes held from 100, seek(164) empties the window
  // and the next refill starts at 164.
  if (offset >= bufferOffset_ && offset <= bufferOffset_ + buffered) {
    next_ = base_ + (offset - bufferOffset_);
    return;
  }
  bufferOffset_ = offset;
  next_ = end_ = base_;
}

void ByteStream::seekToEnd() {
  if (attached_) {
    if (bufferOffset_ == 0) next_ = end_;
    return;
  }
  if (fd_ < 0) return;
  // Reading may have gone past the recorded size if the file grew, and the position must not move
  // back. ended_ then stops refill() from reading on until a seek() clears it.
  bufferOffset_ = std::max(fileSize_, tell());
  next_ = end_ = base_;
  ended_ = true;
}

}  // namespace quandry

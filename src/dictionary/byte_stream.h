#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quandry {

/// How an attempt to open a file for reading ended.
enum class OpenResult { Opened, Failed, NoFileHandles };

/// A read-only file read forwards a byte at a time through a buffer of a
/// chosen size. Bytes come from the buffer inline; the file is only asked
/// when the buffer is used up or a seek leaves it. A stream can instead be
/// attached to a whole file already in memory, which it then only reads.
class ByteStream {
 public:
  ByteStream() = default;
  ~ByteStream();
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  /// Opens a regular file in the current directory (or by path); errno tells
  /// why when the result is not Opened.
  OpenResult open(const char* name, std::size_t bufferSize);
  /// Reads `size` bytes held elsewhere, as if they were an open file; the
  /// bytes must outlive the stream's use of them.
  void attach(const std::uint8_t* bytes, std::size_t size);
  /// Reads the file `file` has open, through a buffer of its own, as if it
  /// ended at `readTo` (nothing when `file` reads bytes in memory). The file
  /// stays `file`'s to close and must stay open while this stream reads it;
  /// both may read at once.
  void share(const ByteStream& file, std::size_t bufferSize, std::uint64_t readTo);
  void close();
  bool isOpen() const { return fd_ >= 0 || attached_; }

  /// The next byte, or -1 at the end of the file (and after a read error).
  int get() {
    if (next_ < end_) return *next_++;
    return refill();
  }
  /// The bytes that can be read without asking the file, from the next one:
  /// a decoder may read them through a pointer of its own, then consume them.
  const std::uint8_t* window() const { return next_; }
  std::size_t windowSize() const { return static_cast<std::size_t>(end_ - next_); }
  void consume(std::size_t count) { next_ += count; }
  /// Reads up to `count` bytes; returns how many were read.
  std::size_t read(std::uint8_t* out, std::size_t count);
  /// Copies up to `count` bytes from `offset` on without moving the stream;
  /// returns how many.
  std::size_t copyAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) const;
  /// Moves to an absolute offset (past the end reads nothing).
  void seek(std::uint64_t offset);
  /// Moves to the end of the file, so that the next get() gives -1.
  void seekToEnd();
  /// Offset of the next byte get() returns.
  std::uint64_t tell() const { return bufferOffset_ + static_cast<std::uint64_t>(next_ - base_); }
  /// Size of the file when it was opened.
  std::uint64_t size() const { return fileSize_; }
  /// The disk space the file took when it was opened (less than its size
  /// for a sparse file); its size for bytes held elsewhere.
  std::uint64_t allocatedBytes() const { return allocatedBytes_; }

 private:
  int refill();
  /// Reads from the file at an offset, again when a signal broke the read off.
  ssize_t readAt(std::uint8_t* out, std::size_t count, std::uint64_t offset) const;

  /// Reads the open file `fd` of `size` bytes through a new buffer, from its start.
  void readFile(int fd, std::uint64_t size, std::size_t bufferSize);
  /// How many of `count` bytes from `offset` on a shared or attached stream
  /// may read (all of them for a file the stream opened).
  std::size_t readable(std::uint64_t offset, std::size_t count) const;

  int fd_ = -1;
  bool sharesFile_ = false;  // fd_ is another stream's: reads stop at fileSize_
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t capacity_ = 0;
  // The buffer, or the attached bytes.
  const std::uint8_t* base_ = nullptr;
  bool attached_ = false;
  std::uint64_t fileSize_ = 0;
  std::uint64_t allocatedBytes_ = 0;
  // Bytes [buffer_, end_) hold the file from bufferOffset_ on.
  std::uint64_t bufferOffset_ = 0;
  const std::uint8_t* next_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  bool ended_ = false;
};

}  // namespace quandry

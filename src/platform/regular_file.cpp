/*
 * Opens files by path and checks the type on the open descriptor, so the file checked is the file
 * used. openRegularStream turns an fopen mode into open flags and wraps the descriptor from
 * openRegularFile; readRegularFileInPieces reads through such a stream. Failures close what was
 * opened and keep the errno of the first error.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace quandry {
namespace {

// The open flags of an fopen mode; -1 for a mode fopen would not take.
int flagsOfMode(const char* mode) {
  int flags;
  switch (mode[0]) {
    case 'r':
      flags = 0;
      break;
    case 'w':
      flags = O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags = O_CREAT | O_APPEND;
      break;
    default:
      return -1;
  }
  // The '+' may stand anywhere, so "r+b" and "rb+" both give O_RDWR. "ab" gives O_CREAT | O_APPEND
  // | O_WRONLY.
  const bool update = std::strchr(mode, '+') != nullptr;
  if (update) return flags | O_RDWR;
  return flags | (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
}

}  // namespace

int openRegularFile(const char* path, int flags, mode_t mode) {
  const bool truncate = (flags & O_TRUNC) != 0;
  // O_TRUNC waits for the check: a device or FIFO is never emptied.
  const int fd = ::open(path, (flags & ~O_TRUNC) | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat info;
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  } else if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {  // only the status flags are taken
    error = errno;
  } else if (truncate && ::ftruncate(fd, 0) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::close(fd);
    // Set after the close, which may change errno itself.
    errno = error;
    return -1;
  }
  return fd;
}

std::FILE* openRegularStream(const char* path, const char* mode) {
  const int flags = flagsOfMode(mode);
  if (flags < 0) {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = openRegularFile(path, flags);
  if (fd < 0) return nullptr;
  // On success the stream owns the descriptor. fdopen does not truncate for "w"; openRegularFile
  // has already done so.
  std::FILE* stream = ::fdopen(fd, mode);
  if (stream == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return stream;
}

bool readRegularFileInPieces(const char* path, const std::function<bool(std::string_view)>& take) {
  std::FILE* file = openRegularStream(path, "rb");
  if (file == nullptr) return false;
  constexpr std::size_t kPieceBytes = 1 << 16;
  const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  bool taken = true;
  // A file of 200000 bytes comes as three pieces of 65536 and one of 3392. fread gives 0 at the
  // end and on an error alike, so ferror decides below.
  for (std::size_t got; taken && (got = std::fread(piece.get(), 1, kPieceBytes, file)) > 0;) {
    taken = take(std::string_view(piece.get(), got));
  }
  const int error = errno;
  const bool failed = std::ferror(file) != 0;
  const bool closed = std::fclose(file) == 0;
  if (failed) errno = error;
  return closed && !failed && taken;
}

const char* openFailureText(int error) { return error == EINVAL ? "not a regular file" : std::strerror(error); }

std::FILE* createNewStream(const char* path, mode_t mode) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "wb");
  // The file was created just above, so it is removed again; left behind, it would make the next
  // try fail with EEXIST.
  if (stream == nullptr) {
    const int error = errno;
    ::close(fd);
    ::unlink(path);
    errno = error;
  }
  return stream;
}

}  // namespace quandry

/*
 * Writes a new version of a file beside the old one and renames it into place, so the old contents
 * stay until the new ones are complete. create opens a temporary file, the caller writes to its
 * stream, and commit flushes, closes and renames; abandon, also run by the destructor, deletes
 * what was not committed. copyFileInto does all this for a whole file.
 */
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/regular_file.h"

namespace quandry {
namespace {

// Enough tries to step over the leftovers of earlier processes with our id.
constexpr int kNameTries = 100;

std::string temporaryNameFor(const std::string& path, int attempt) {
  // "data/words" on try 0 in process 1234 gives "data/.words.1234.0.tmp". Staying in the same
  // folder keeps the rename within one file system.
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
}

}  // namespace

ReplacementFile::~ReplacementFile() { abandon(); }

bool ReplacementFile::create(const std::string& path, mode_t mode) {
  abandon();
  path_ = path;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    const std::string name = temporaryNameFor(path, attempt);
    file_ = createNewStream(name.c_str(), mode);
    if (file_ == nullptr) {
      if (errno == EEXIST) continue;
      return false;
    }
    temporary_ = name;
    return true;
  }
  return false;
}

bool ReplacementFile::commit() {
  if (file_ == nullptr) {
    errno = EBADF;
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  bool written = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  int error = errno;
  if (std::fclose(file_) != 0 && written) {
    written = false;
    error = errno;
  }
  // fclose has ended the stream even if it failed, so abandon must not close it again.
  file_ = nullptr;
  if (written && ::rename(temporary_.c_str(), path_.c_str()) == 0) {
    temporary_.clear();
    return true;
  }
  if (written) error = errno;
  abandon();
  errno = error;
  return false;
}

void ReplacementFile::abandon() {
  const int error = errno;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  errno = error;
}

bool copyFileInto(const std::string& from, const std::string& to) {
  const int in = openRegularFile(from.c_str(), O_RDONLY);
  if (in < 0) return false;
  ReplacementFile out;
  bool copied = out.create(to);
  char chunk[1 << 16];
  while (copied) {
    const ssize_t got = ::read(in, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      copied = got == 0;
      break;
    }
    copied = std::fwrite(chunk, 1, static_cast<std::size_t>(got), out.stream()) == static_cast<std::size_t>(got);
  }
  const int error = errno;
  ::close(in);
  if (copied) return out.commit();
  // An errno of 0 would read as success, so EIO stands in. The destructor of `out` then deletes
  // the temporary file and keeps this errno.
  errno = error != 0 ? error : EIO;
  return false;
}

}  // namespace quandry

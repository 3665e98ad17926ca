#include "userdict/user_dictionary_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/process.h"

namespace quandry {
namespace {

// A signal cuts the pause short, so that the wait can answer it at once.
void pause(long milliseconds) {
  timespec delay{0, milliseconds * 1000000L};
  while (::nanosleep(&delay, &delay) != 0 && errno == EINTR && pendingTermination() == 0) {
  }
}

// The open descriptor still names the file: no rename replaced it.
bool stillNamed(int fd, const std::string& name) {
  struct stat held;
  struct stat named;
  return ::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

UserDictionaryLock::~UserDictionaryLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

LockResult UserDictionaryLock::acquire(const std::string& name, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // Read-only is enough to lock, and O_NOFOLLOW refuses a link.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ELOOP) return LockResult::Link;
      if (errno == ENOENT) return LockResult::Missing;
      return LockResult::Failed;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return LockResult::NotRegular;
    }
    long delay = 1;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (pendingTermination() != 0) {
        ::close(fd);
        return LockResult::Interrupted;
      }
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
        const LockResult result = errno == EWOULDBLOCK ? LockResult::Busy : LockResult::Failed;
        ::close(fd);
        return result;
      }
      pause(delay);
      if (delay < 16) delay *= 2;
    }
    if (stillNamed(fd, name)) {
      fd_ = fd;
      return LockResult::Locked;
    }
    // The update that held the lock put a new file in place: lock that one.
    ::close(fd);
  }
}

}  // namespace quandry

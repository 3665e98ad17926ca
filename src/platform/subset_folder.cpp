#include "platform/subset_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/data_folder.h"
#include "platform/dos_files.h"
#include "platform/regular_file.h"

namespace quandry {
namespace {

struct SubsetFolderState {
  bool privateFolder = false;
  int lockFd = -1;
  // Filled before the folder exists and never changed while it does, so a
  // signal handler can read it.
  char privatePath[4096] = {};
  volatile bool privateMade = false;
};

SubsetFolderState state;

// The lock file may have been replaced since it was opened (its holder
// removes it on the way out): the lock only counts on the file still there.
bool lockIsOnCurrentFile(int fd) {
  struct stat held;
  struct stat named;
  return ::fstat(fd, &held) == 0 && ::lstat(kSubsetLockName, &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// The holder removes the lock file before it lets the lock go.
void releaseLock() {
  if (state.lockFd < 0) return;
  ::unlink(kSubsetLockName);
  ::close(state.lockFd);
  state.lockFd = -1;
}

void removePrivateFolder() {
  if (!state.privateMade) return;
  removeFilesWithExtension(state.privatePath, kSubsetExtension);
  ::rmdir(state.privatePath);
  state.privateMade = false;
}

}  // namespace

bool claimDataFolderSubsets() {
  if (state.lockFd >= 0) return true;
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Read-only is enough for flock, so a lock file of another user still counts.
    // A FIFO or device in its place is refused at once rather than waited on.
    const int fd = openRegularFile(kSubsetLockName, O_RDONLY | O_CREAT | O_NOFOLLOW, 0644);
    if (fd < 0) return true;  // no lock can be had here: the folder as it always was
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      ::close(fd);
      if (!held) return true;
      state.privateFolder = true;
      return false;
    }
    if (lockIsOnCurrentFile(fd)) {
      state.lockFd = fd;
      state.privateFolder = false;
      return true;
    }
    ::close(fd);
  }
  state.privateFolder = true;
  return false;
}

void usePrivateSubsetFolder() { state.privateFolder = true; }

bool subsetsInDataFolder() { return !state.privateFolder; }

std::optional<std::string> subsetFolderPrefix() {
  if (!state.privateFolder) return std::string();
  if (!state.privateMade) {
    const char* base = std::getenv("TMPDIR");
    if (base == nullptr || base[0] == '\0') base = "/tmp";
    const int length = std::snprintf(state.privatePath, sizeof state.privatePath, "%s/quandry-subsets.XXXXXX", base);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof state.privatePath ||
        ::mkdtemp(state.privatePath) == nullptr) {
      return std::nullopt;
    }
    state.privateMade = true;
  }
  return std::string(state.privatePath) + "/";
}

void removeOwnSubsets() {
  if (state.privateFolder) {
    removePrivateFolder();
    return;
  }
  if (folderHoldsFile(".", kMasterSubsetFileName)) removeFilesWithExtension(".", kSubsetExtension);
  releaseLock();
}

void resetSubsetFolder() {
  removePrivateFolder();
  releaseLock();
  state.privateFolder = false;
}

}  // namespace quandry

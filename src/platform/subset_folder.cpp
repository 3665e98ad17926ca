#include "platform/subset_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/data_folder.h"
#include "platform/dos_files.h"
#include "platform/regular_file.h"

namespace quandry {
namespace {

// Made in a private folder once its owner holds the lock on the folder: a
// folder whose lock is free and that has it belongs to a program that ended.
constexpr char kHeldMarker[] = ".held";
// A folder without the marker may be one whose owner is just locking it.
constexpr std::time_t kUnmarkedFolderAge = 60;

struct SubsetFolderState {
  bool privateFolder = false;
  int lockFd = -1;
  int privateLockFd = -1;
  int privateError = 0;
  // Filled before the folder exists and never changed while it does, so a
  // signal handler can read it.
  char privatePath[4096] = {};
  volatile bool privateMade = false;
  // The names of the subsets written in the data folder, each ended by '\0';
  // past the room, every "*.{}" of the folder goes at the end as well.
  char written[1 << 16] = {};
  std::size_t writtenUsed = 0;
  bool writtenOverflow = false;
};

SubsetFolderState state;

const char* privateBase() {
  const char* base = std::getenv("TMPDIR");
  return base == nullptr || base[0] == '\0' ? "/tmp" : base;
}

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

// The subsets this process wrote, and, as the program always did, every
// "*.{}" while "master.{}" is there (only the lock's holder writes subsets
// in the folder, so the others are those of a holder that was killed).
void removeWrittenSubsets() {
  if (state.writtenOverflow || folderHoldsFile(".", kMasterSubsetFileName)) {
    removeFilesWithExtension(".", kSubsetExtension);
  }
  for (std::size_t at = 0; at < state.writtenUsed; at += std::strlen(state.written + at) + 1) {
    ::unlink(state.written + at);
  }
  state.writtenUsed = 0;
  state.writtenOverflow = false;
}

void removePrivateFolder() {
  if (!state.privateMade) return;
  removeRegularFiles(state.privatePath);
  ::rmdir(state.privatePath);
  if (state.privateLockFd >= 0) ::close(state.privateLockFd);
  state.privateLockFd = -1;
  state.privateMade = false;
}

bool goPrivate() {
  state.privateFolder = true;
  return false;
}

// Makes the private folder and holds its lock; errno set on failure.
bool makePrivateFolder() {
  const char* base = privateBase();
  const int length =
      std::snprintf(state.privatePath, sizeof state.privatePath, "%s/%sXXXXXX", base, kPrivateSubsetFolderPrefix);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof state.privatePath) {
    errno = ENAMETOOLONG;
    return false;
  }
  if (::mkdtemp(state.privatePath) == nullptr) return false;
  state.privateMade = true;
  state.privateLockFd = ::open(state.privatePath, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // A cleaner of another program may hold the lock for a moment, never longer.
  if (state.privateLockFd >= 0 && ::flock(state.privateLockFd, LOCK_EX) == 0) {
    const int marker = ::openat(state.privateLockFd, kHeldMarker, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (marker >= 0) ::close(marker);
  }
  return true;
}

// True when the private folder `fd` is open on belongs to no live program.
bool folderIsStale(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;  // its owner is alive
  struct stat marker;
  if (::fstatat(fd, kHeldMarker, &marker, AT_SYMLINK_NOFOLLOW) == 0) return true;
  struct stat folder;
  return ::fstat(fd, &folder) == 0 && folder.st_mtime + kUnmarkedFolderAge < std::time(nullptr);
}

}  // namespace

bool claimDataFolderSubsets() {
  if (state.lockFd >= 0) return true;
  // Subsets that cannot be written here go where they can.
  if (::access(".", W_OK) != 0) return goPrivate();
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Read-only is enough for flock, so a lock file of another user still counts.
    // A FIFO or device in its place is refused at once rather than waited on.
    const int fd = openRegularFile(kSubsetLockName, O_RDONLY | O_CREAT | O_NOFOLLOW, 0644);
    if (fd < 0) return goPrivate();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return goPrivate();
    }
    if (lockIsOnCurrentFile(fd)) {
      state.lockFd = fd;
      state.privateFolder = false;
      return true;
    }
    ::close(fd);
  }
  return goPrivate();
}

void usePrivateSubsetFolder() { state.privateFolder = true; }

bool subsetsInDataFolder() { return !state.privateFolder; }

std::optional<std::string> subsetFolderPrefix() {
  if (!state.privateFolder) return std::string();
  if (!state.privateMade) {
    removeStaleSubsetFolders(privateBase());
    if (!makePrivateFolder()) {
      state.privateError = errno;
      return std::nullopt;
    }
    state.privateError = 0;
  }
  return std::string(state.privatePath) + "/";
}

PrivateFolderProblem privateFolderProblem() {
  if (state.privateError == 0) return {};
  return PrivateFolderProblem{privateBase(), state.privateError};
}

void noteSubsetFile(const char* name) {
  if (state.privateFolder) return;  // the whole folder goes
  const std::size_t length = std::strlen(name);
  for (std::size_t at = 0; at < state.writtenUsed; at += std::strlen(state.written + at) + 1) {
    if (std::strcmp(state.written + at, name) == 0) return;
  }
  if (length + 1 > sizeof state.written - state.writtenUsed) {
    state.writtenOverflow = true;
    return;
  }
  std::memcpy(state.written + state.writtenUsed, name, length + 1);
  state.writtenUsed += length + 1;
}

void removeStaleSubsetFolders(const std::string& base) {
  DIR* dir = ::opendir(base.c_str());
  if (dir == nullptr) return;
  const std::size_t prefixLength = std::strlen(kPrivateSubsetFolderPrefix);
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, kPrivateSubsetFolderPrefix, prefixLength) != 0) continue;
    const std::string path = base + "/" + entry->d_name;
    if (state.privateMade && path == state.privatePath) continue;
    struct stat info;
    // Only a folder of this user's own, never through a link.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (folderIsStale(fd)) {
      removeRegularFiles(path.c_str());
      ::rmdir(path.c_str());
    }
    ::close(fd);  // the lock goes with it
  }
  ::closedir(dir);
}

void removeOwnSubsets() {
  if (state.privateFolder) {
    removePrivateFolder();
    return;
  }
  removeWrittenSubsets();
  releaseLock();
}

void resetSubsetFolder() {
  removePrivateFolder();
  releaseLock();
  state.writtenUsed = 0;
  state.writtenOverflow = false;
  state.privateError = 0;
  state.privateFolder = false;
}

}  // namespace quandry

/*
 * Reduces the metadata of a path or an open descriptor to the fields that identities are compared
 * by, giving nothing when the system call fails or the file is not a regular one.
 */
#include "platform/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace quandry {
namespace {

// Seconds are widened to 64 bits before the multiplication; 2 s and 5 ns give 2000000005.
std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

std::optional<FileIdentity> identityOf(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino, static_cast<std::uint64_t>(info.st_size), nanoseconds(info.st_mtim),
                      nanoseconds(info.st_ctim)};
}

}  // namespace

std::optional<FileIdentity> identityOfPath(const char* path, bool followLinks) {
  struct stat info;
  // Unfollowed, a link reports its own type and so fails the regular-file test.
  if (::fstatat(AT_FDCWD, path, &info, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return identityOf(info);
}

std::optional<FileIdentity> identityOfOpenFile(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return identityOf(info);
}

}  // namespace quandry

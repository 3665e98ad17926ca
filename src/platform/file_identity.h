#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

/// Which file a name stands for and the state it was in, so that a file
/// written or read earlier can be told from one put in its place or changed
/// since.
namespace quandry {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // last change of the bytes
  std::int64_t changedNs = 0;   // last change of the bytes or of the entry

  bool operator==(const FileIdentity&) const = default;
};

/// The identity of the regular file at `path`; nullopt for anything else or
/// no file. Without `followLinks` a symbolic link at the name is not one.
std::optional<FileIdentity> identityOfPath(const char* path, bool followLinks);

/// The identity of an open file (a regular file only).
std::optional<FileIdentity> identityOfOpenFile(int fd);

}  // namespace quandry

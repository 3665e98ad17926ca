#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string_view>

/// Opening files that must be regular files: a FIFO, a device or a directory
/// in their place is refused at once instead of blocking the program.
namespace quandry {

/// Opens `path` with the open(2) `flags` (O_RDONLY, O_WRONLY | O_CREAT, ...)
/// without waiting for a FIFO's other end, and keeps it only when it is a
/// regular file; the descriptor is then blocking again. O_TRUNC empties the
/// file after the check. -1 on failure, with errno telling why (EMFILE or
/// ENFILE: no file handle; EISDIR or EINVAL: not a regular file).
int openRegularFile(const char* path, int flags, mode_t mode = 0666);

/// The same as a stdio stream for an fopen mode ("rb", "wb", "ab", "r+b").
std::FILE* openRegularStream(const char* path, const char* mode);

/// Reads the regular file `path` from its start in pieces of at most
/// 64 KiB, handing each to `take` in order; false when it cannot be opened
/// or read (errno tells why) or when `take` stopped it by returning false.
bool readRegularFileInPieces(const char* path, const std::function<bool(std::string_view)>& take);

/// Creates `path` as a new file for writing, never through a link planted
/// under the name and never over an existing file (O_CREAT|O_EXCL|O_NOFOLLOW).
/// nullptr on failure, with errno set (EEXIST: the name is taken).
std::FILE* createNewStream(const char* path, mode_t mode = 0666);

/// The text for why an open failed: "not a regular file" for what
/// openRegularFile refuses, the system's message otherwise.
const char* openFailureText(int error);

}  // namespace quandry

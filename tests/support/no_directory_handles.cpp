// Preloaded into a program under test: every directory search fails as it
// does when no file handle is free.
#include <dirent.h>

#include <cerrno>

extern "C" DIR* opendir(const char*) {
  errno = EMFILE;
  return nullptr;
}

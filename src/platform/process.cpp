#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace quandry {
namespace {
ProgramEnder installedEnder = nullptr;
int reservedHandle = -1;
}  // namespace

void endProgram(int status) {
  if (installedEnder != nullptr) installedEnder(status);
  std::fflush(nullptr);
  ::_exit(status);
}

void setProgramEnder(ProgramEnder ender) { installedEnder = ender; }

void reserveFileHandle() {
  if (reservedHandle < 0) reservedHandle = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void releaseReservedFileHandle() {
  if (reservedHandle >= 0) ::close(reservedHandle);
  reservedHandle = -1;
}

}  // namespace quandry

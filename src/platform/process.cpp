#include "platform/process.h"

#include <unistd.h>

#include <cstdio>

namespace quandry {
namespace {
ProgramEnder installedEnder = nullptr;
}

void endProgram(int status) {
  if (installedEnder != nullptr) installedEnder(status);
  std::fflush(nullptr);
  ::_exit(status);
}

void setProgramEnder(ProgramEnder ender) { installedEnder = ender; }

}  // namespace quandry

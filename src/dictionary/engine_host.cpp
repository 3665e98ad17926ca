/*
 * Decides which host answers the engine's keyboard polls and its want of file handles. A thread's
 * own host comes first, then the shared one, then a built-in default without a keyboard. The
 * setters keep plain pointers and take no ownership, so a host must stay alive until it is
 * replaced or cleared.
 */
#include "dictionary/engine_host.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/process.h"

namespace quandry {

const char* const kNoMoreFilesLines[10] = {
    "There are no more files available from DOS.",
    "Quandry is unable to pursue its search to",
    "completion.",
    "",
    "You need to make more files available by ",
    "increasing the 'Files = nn' line in your",
    "config.sys file. Ideally this should be",
    "set to 'Files = 20' or more if you intend",
    "to use Quandry's multiple word search",
    "facility",
};

bool KeyboardlessHost::keyWaiting() {
  // With no key to wait for, the poll still serves long searches as the point where a termination
  // request takes effect.
  endIfTerminationRequested();
  return false;
}

namespace {

/// No keyboard; the notice goes to standard error.
class DefaultHost final : public KeyboardlessHost {
 public:
  [[noreturn]] void noFileHandles() override {
    // Saved first, since the printing below may change errno before strerror reads it.
    const int error = errno;
    for (const char* line : kNoMoreFilesLines) std::fprintf(stderr, "%s\n", line);
    std::fprintf(stderr, "Quandry Abnormal Termination: %s\n", std::strerror(error));
    std::fflush(stderr);
    endProgram(kAbnormalExitStatus);
  }
};

DefaultHost defaultHost;
EngineHost* installedHost = nullptr;
thread_local EngineHost* threadHost = nullptr;

}  // namespace

EngineHost& engineHost() {
  if (threadHost != nullptr) return *threadHost;
  return installedHost != nullptr ? *installedHost : defaultHost;
}

QUANDRY_NO_VPTR_CHECK void endForWantOfFileHandles() {
  engineHost().noFileHandles();
  endProgram(kAbnormalExitStatus);  // a host never returns; should one, the end comes all the same
}

void setEngineHost(EngineHost* host) { installedHost = host; }

void setThreadEngineHost(EngineHost* host) { threadHost = host; }

}  // namespace quandry

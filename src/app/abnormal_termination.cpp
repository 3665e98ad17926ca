#include "app/abnormal_termination.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <cstdlib>
#include <new>

#include "platform/data_folder.h"
#include "platform/dos_files.h"
#include "platform/process.h"
#include "ui/console.h"

namespace quandry {
namespace {

struct AbnormalTerminationState {
  bool cleanedUp = false;
  bool reported = false;
  bool installed = false;
};

AbnormalTerminationState state;
void (*terminalRestorer)() = nullptr;

void atExitHook() { abnormalTermination(); }

void allocationFailed() {
  errno = ENOMEM;
  abnormalTermination();
  endProgram(kAbnormalExitStatus);
}

void fatalSignal(int signalNumber) {
  abnormalTermination(strsignal(signalNumber));
  endProgram(128 + signalNumber);
}

void report(const char* message) {
  if (state.reported) return;
  state.reported = true;
  std::fprintf(stderr, "Quandry Abnormal Termination: %s\n", message);
  std::fflush(stderr);
}

}  // namespace

void setTerminalRestorer(void (*restore)()) { terminalRestorer = restore; }

void cleanUpForExit() {
  if (state.cleanedUp) return;
  state.cleanedUp = true;
  clearScreen();
  if (fileExistsIgnoringCase(kMasterSubsetFileName)) removeFilesWithExtension(kSubsetExtension);
  if (Terminal* terminal = attachedTerminal()) terminal->clearTerminal();
  setCursorShape(CursorShape::NormalCursor);
  if (terminalRestorer != nullptr) terminalRestorer();
}

void abnormalTermination() {
  int savedError = errno;
  cleanUpForExit();
  const char* message = std::strerror(savedError);
  if (std::strncmp(message, "Unknown error", 13) == 0) message = "Unknown error";
  report(message);
}

void abnormalTermination(const char* message) {
  cleanUpForExit();
  report(message);
}

void installAbnormalTermination() {
  if (state.installed) return;
  state.installed = true;
  std::atexit(atExitHook);
  std::set_new_handler(allocationFailed);
  struct sigaction action {};
  action.sa_handler = fatalSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    sigaction(signalNumber, &action, nullptr);
  }
}

void resetAbnormalTermination() {
  state.cleanedUp = false;
  state.reported = false;
}

}  // namespace quandry

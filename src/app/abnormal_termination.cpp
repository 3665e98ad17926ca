/*
 * Ends the program through one clean-up and one report line on standard error. The at-exit hook,
 * the allocation-failure handler and the main flow's answer to a signal all pass through
 * abnormalTermination, which cleans up first and reports after; flags in a shared state turn later
 * calls into no-ops. A crash takes a shorter path that avoids this state and sends a text prepared
 * at installation.
 */
#include "app/abnormal_termination.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "platform/process.h"
#include "platform/subset_folder.h"
#include "screens/screen_state.h"
#include "ui/console.h"

namespace quandry {
namespace {

// Clean-up and report have separate flags, so a report can still follow a clean-up that ran
// earlier.
struct AbnormalTerminationState {
  bool cleanedUp = false;
  bool reported = false;
  bool installed = false;
};

AbnormalTerminationState state;
void (*terminalRestorer)() = nullptr;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The crash reports, written before any crash so that the handler only sends them.
struct CrashReport {
  int signalNumber = 0;
  char text[96] = {};
  std::size_t length = 0;
};
CrashReport crashReports[std::size(kCrashSignals)];

// strsignal and snprintf are not async-signal-safe, so they run here and not in the handler.
void prepareCrashReports() {
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    CrashReport& report = crashReports[i];
    report.signalNumber = kCrashSignals[i];
    const int length = std::snprintf(report.text, sizeof report.text, "Quandry Abnormal Termination: %s\n",
                                     strsignal(kCrashSignals[i]));
    // snprintf returns the length it wanted, not the one it wrote: 120 is cut to 95, the room left
    // beside the terminator. A failure gives 0.
    report.length = length > 0 ? std::min(static_cast<std::size_t>(length), sizeof report.text - 1) : 0;
  }
}

void atExitHook() { abnormalTermination(); }

void allocationFailed() {
  // Threads of a search may fail together: one of them cleans up and reports.
  claimProgramEnd();
  // abnormalTermination takes its message from errno. The handler must not return, or operator new
  // would try the allocation again.
  errno = ENOMEM;
  abnormalTermination();
  endProgram(kAbnormalExitStatus);
}

// In the main flow, once a termination signal has been seen.
void terminated(int signalNumber) { abnormalTermination(strsignal(signalNumber)); }

// In the handler: only the precomputed terminal reset, unlinks and report.
void crashed(int signalNumber) {
  if (terminalRestorer != nullptr) terminalRestorer();
  removeOwnSubsets();
  for (const CrashReport& report : crashReports) {
    if (report.signalNumber != signalNumber) continue;
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, report.text, report.length);
  }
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
  // Set before the work starts, so a nested call returns at once.
  state.cleanedUp = true;
  blockTerminationSignals();
  screenState().output.close();  // the matches listed last reach the file
  clearScreen();
  removeOwnSubsets();
  if (Terminal* terminal = attachedTerminal()) terminal->clearTerminal();
  setCursorShape(CursorShape::NormalCursor);
  if (terminalRestorer != nullptr) terminalRestorer();
}

void abnormalTermination() {
  // Saved first, since the clean-up's own calls may change errno.
  int savedError = errno;
  cleanUpForExit();
  const char* message = std::strerror(savedError);
  // Drops the number that strerror appends to an unknown error.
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
  // Must come before installCrashSignals, whose handler reads these texts.
  prepareCrashReports();
  installTerminationSignals(terminated);
  installCrashSignals(crashed);
}

// Leaves installed set, because a second std::atexit would register the hook twice.
void resetAbnormalTermination() {
  state.cleanedUp = false;
  state.reported = false;
}

}  // namespace quandry

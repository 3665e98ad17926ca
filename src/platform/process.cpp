#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace quandry {
namespace {

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

ProgramEnder installedEnder = nullptr;
void (*exitCleanUp)() = nullptr;
volatile sig_atomic_t exitCleanUpRan = 0;
int reservedHandle = -1;

void (*terminationHook)(int) = nullptr;
volatile sig_atomic_t terminationSignal = 0;
volatile sig_atomic_t wakeFd = -1;  // made when a wait first asks for it

void (*crashHook)(int) = nullptr;

sigset_t terminationSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signalNumber : kTerminationSignals) sigaddset(&set, signalNumber);
  return set;
}

void runExitCleanUp() {
  if (exitCleanUp == nullptr || exitCleanUpRan != 0) return;
  exitCleanUpRan = 1;
  exitCleanUp();
}

void wake() {
  if (wakeFd < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t ignored = ::write(wakeFd, &one, sizeof one);
}

// Only records the signal: the main flow does the clean-up.
void recordTermination(int signalNumber) {
  const int savedError = errno;
  if (terminationSignal == 0) terminationSignal = signalNumber;
  wake();
  errno = savedError;
}

// Which thread ends the program, once one has begun to.
std::atomic<bool> ending = false;
thread_local bool thisThreadEnds = false;

void crashed(int signalNumber) {
  if (crashHook != nullptr) crashHook(signalNumber);
  ::_exit(exitStatusForSignal(signalNumber));
}

}  // namespace

void claimProgramEnd() {
  if (thisThreadEnds) return;
  if (ending.exchange(true)) {
    for (;;) ::pause();  // the thread that ends the program is cleaning up
  }
  thisThreadEnds = true;
}

void endProgram(int status) {
  if (installedEnder != nullptr) installedEnder(status);
  claimProgramEnd();
  runExitCleanUp();
  std::fflush(nullptr);
  ::_exit(status);
}

void setProgramEnder(ProgramEnder ender) {
  installedEnder = ender;
  // A test's ender hands control back: the program goes on.
  ending = false;
  thisThreadEnds = false;
}

void setExitCleanUp(void (*cleanUp)()) {
  exitCleanUp = cleanUp;
  exitCleanUpRan = 0;
}

void installTerminationSignals(void (*onTermination)(int signalNumber)) {
  terminationHook = onTermination;
  struct sigaction action {};
  action.sa_handler = recordTermination;
  action.sa_flags = 0;  // no SA_RESTART: a blocked read or write returns to a loop that looks
  action.sa_mask = terminationSet();
  for (int signalNumber : kTerminationSignals) {
    struct sigaction before {};
    sigaction(signalNumber, nullptr, &before);
    // A signal ignored by whoever started the program (nohup, a background job) stays ignored.
    if (before.sa_handler != SIG_IGN) sigaction(signalNumber, &action, nullptr);
  }
  const sigset_t set = terminationSet();
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

int terminationWakeFd() {
  if (wakeFd < 0) {
    wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (terminationSignal != 0) wake();  // it came while there was nothing to wake
  }
  return wakeFd;
}

int pendingTermination() { return terminationSignal; }

void endIfTerminationRequested() {
  const int signalNumber = terminationSignal;
  if (signalNumber == 0) return;
  claimProgramEnd();
  blockTerminationSignals();
  if (terminationHook != nullptr) terminationHook(signalNumber);
  endProgram(exitStatusForSignal(signalNumber));
}

void installCrashSignals(void (*onCrash)(int signalNumber)) {
  crashHook = onCrash;
  struct sigaction action {};
  action.sa_handler = crashed;
  // A crash inside the handler ends the program the default way.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  action.sa_mask = terminationSet();
  for (int signalNumber : kCrashSignals) sigaction(signalNumber, &action, nullptr);
}

void blockTerminationSignals() {
  const sigset_t set = terminationSet();
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

void reserveFileHandle() {
  if (reservedHandle < 0) reservedHandle = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void releaseReservedFileHandle() {
  if (reservedHandle >= 0) ::close(reservedHandle);
  reservedHandle = -1;
}

}  // namespace quandry

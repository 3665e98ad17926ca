#pragma once

/// Process services: how the program ends, and the signals that end it.
/// Tests replace the ending so that a call that would end the process hands
/// control back to them instead.
namespace quandry {

/// Exit status of every end other than the normal one.
inline constexpr int kAbnormalExitStatus = 1;

/// Exit status of an end by a signal: 128 plus its number, as shells report it.
constexpr int exitStatusForSignal(int signalNumber) { return 128 + signalNumber; }

using ProgramEnder = void (*)(int status);

/// Ends the program at once with the status, without at-exit handlers; the
/// exit clean-up runs first. The first thread to come here ends the program:
/// another that comes while it cleans up (a second failed allocation, say)
/// waits for the end, so the clean-up runs once and whole.
[[noreturn]] void endProgram(int status);

/// Makes this thread the one that ends the program, for an end that does
/// more before endProgram (the screens' abnormal termination); any other
/// thread that comes here, or to endProgram, afterwards waits for the end.
void claimProgramEnd();

/// Installs the function endProgram calls first (nullptr: the default, _exit).
/// A test's ender usually throws; if it returns, the process ends anyway.
void setProgramEnder(ProgramEnder ender);

/// The clean-up endProgram runs (once) before the end; it may run after an
/// allocation failure, so it must not allocate. nullptr: none.
void setExitCleanUp(void (*cleanUp)());

/// SIGINT, SIGTERM, SIGHUP and SIGQUIT are only recorded when they come; the
/// main flow ends the program through endIfTerminationRequested. The hook
/// (nullptr: none) runs there, with the handled signals blocked, before
/// endProgram with exitStatusForSignal.
void installTerminationSignals(void (*onTermination)(int signalNumber));

/// Becomes readable once a termination signal has come: a wait for input
/// polls it too (made on the first call; -1 when it cannot be).
int terminationWakeFd();

/// The termination signal that has come, or 0.
int pendingTermination();

/// When a termination signal has come: the hook, the exit clean-up and the
/// end. Returns at once otherwise.
void endIfTerminationRequested();

/// The crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) run `onCrash`
/// in the handler, so it may only make async-signal-safe calls; the program
/// then ends with exitStatusForSignal.
void installCrashSignals(void (*onCrash)(int signalNumber));

/// Blocks every termination signal for the rest of the run, so that a
/// repeated one cannot cut the clean-up short.
void blockTerminationSignals();

/// Keeps one file handle in reserve, so that the clean-up of an end forced by
/// a lack of file handles can still search the directory and delete files.
void reserveFileHandle();
/// Gives the reserved handle back to the system (does nothing when none is held).
void releaseReservedFileHandle();

}  // namespace quandry

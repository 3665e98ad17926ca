#pragma once

/// The clean-up that every way out of the program runs, and the abnormal
/// ends: a lack of file handles, failed allocations, fatal signals.
namespace quandry {

/// The clean-up steps shared by the normal exit and every abnormal end: the
/// screen cleared, the subset files removed when "master.{}" exists, the
/// terminal cleared and the underline cursor back, then the terminal restored.
void cleanUpForExit();

/// The terminal restorer the clean-up calls last (the program installs the
/// real terminal's; nullptr for none).
void setTerminalRestorer(void (*restore)());

/// The clean-up, then "Quandry Abnormal Termination: " and the message for
/// the saved error number (or the given text) on standard error. Runs once.
void abnormalTermination();
void abnormalTermination(const char* message);

/// Installs abnormalTermination as at-exit hook, allocation-failure handler
/// and handler of SIGTERM, SIGHUP, SIGQUIT and the crash signals; each of
/// these ends the program with a non-zero status.
void installAbnormalTermination();

/// Forgets that the clean-up ran (tests call this).
void resetAbnormalTermination();

}  // namespace quandry

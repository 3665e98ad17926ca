#pragma once

/// The clean-up that every way out of the program runs, and the abnormal
/// ends: a lack of file handles, failed allocations, fatal signals.
namespace quandry {

/// The clean-up steps shared by the normal exit and every abnormal end, with
/// the termination signals blocked and no allocation of its own: an open
/// output file closed, the screen cleared, this program's subset files
/// removed (in the data folder when "master.{}" exists), the terminal cleared
/// and the underline cursor back, then the terminal restored.
void cleanUpForExit();

/// The terminal restorer the clean-up calls last (the program installs the
/// real terminal's; nullptr for none).
void setTerminalRestorer(void (*restore)());

/// The clean-up, then "Quandry Abnormal Termination: " and the message for
/// the saved error number (or the given text) on standard error. Runs once.
void abnormalTermination();
void abnormalTermination(const char* message);

/// Installs abnormalTermination as at-exit hook and allocation-failure
/// handler, and as what the main flow runs once SIGINT, SIGTERM, SIGHUP or
/// SIGQUIT has come; a crash signal restores the terminal and removes the
/// subsets from its handler. A signal ends the program with 128 + its number.
void installAbnormalTermination();

/// Forgets that the clean-up ran (tests call this).
void resetAbnormalTermination();

}  // namespace quandry

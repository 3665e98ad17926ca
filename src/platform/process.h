#pragma once

/// Process services: how the program ends. Tests replace the ending so that
/// a call that would end the process hands control back to them instead.
namespace quandry {

/// Exit status of every end other than the normal one.
inline constexpr int kAbnormalExitStatus = 1;

using ProgramEnder = void (*)(int status);

/// Ends the program at once with the status, without at-exit handlers.
[[noreturn]] void endProgram(int status);

/// Installs the function endProgram calls first (nullptr: the default, _exit).
/// A test's ender usually throws; if it returns, the process ends anyway.
void setProgramEnder(ProgramEnder ender);

/// Keeps one file handle in reserve, so that the clean-up of an end forced by
/// a lack of file handles can still search the directory and delete files.
void reserveFileHandle();
/// Gives the reserved handle back to the system (does nothing when none is held).
void releaseReservedFileHandle();

}  // namespace quandry

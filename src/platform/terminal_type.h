#pragma once

/// Whether terminfo describes a terminal type the curses terminal can drive.
namespace quandry {

enum class TerminalTypeCheck { Usable, Unknown, NoCursorAddressing };

/// Looks the type up without taking the terminal over (so a refusal changes
/// nothing and leaves no memory behind, which a failed newterm does).
TerminalTypeCheck checkTerminalType(const char* type, int outputFd);

}  // namespace quandry

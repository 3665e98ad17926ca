#include "platform/terminal_type.h"

// term.h defines a macro for every capability name, so it stays in this file.
#include <curses.h>
#include <term.h>

namespace quandry {

TerminalTypeCheck checkTerminalType(const char* type, int outputFd) {
  int found = 0;
  if (setupterm(type, outputFd, &found) != OK || found != 1) return TerminalTypeCheck::Unknown;
  const char* move = tigetstr("cup");
  const bool canMove = move != nullptr && move != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return canMove ? TerminalTypeCheck::Usable : TerminalTypeCheck::NoCursorAddressing;
}

}  // namespace quandry

// quandry: the full-screen word-game solver.

#include <cstdio>

#include "app/abnormal_termination.h"
#include "app/console_engine_host.h"
#include "app/startup.h"
#include "platform/curses_terminal.h"
#include "ui/console.h"

namespace {
quandry::CursesTerminal* realTerminal = nullptr;
}

int main(int argc, char** argv) {
  quandry::CursesTerminal::OpenResult opened = quandry::CursesTerminal::open();
  if (!opened.terminal) {
    std::fprintf(stderr, "quandry: %s\n", opened.error.c_str());
    return 1;
  }
  realTerminal = opened.terminal.get();
  quandry::attachTerminal(realTerminal);
  quandry::setTerminalRestorer([] { realTerminal->restore(); });
  quandry::installConsoleEngineHost();
  quandry::runQuandry(argc, argv);
}

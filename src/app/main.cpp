// quandry: the full-screen word-game solver.

#include <cstdio>
#include <string>
#include <vector>

#include "app/abnormal_termination.h"
#include "app/console_engine_host.h"
#include "app/startup.h"
#include "platform/curses_terminal.h"
#include "platform/data_folder_location.h"
#include "ui/console.h"

namespace {
quandry::CursesTerminal* realTerminal = nullptr;
}

int main(int argc, char** argv) {
  // The program works in its data folder from the start, as it always worked in its current directory.
  const quandry::DataFolderChoice folder =
      quandry::enterDataFolder("", quandry::DataFolderEnvironment::ofThisProcess());
  const std::vector<std::string> problem = quandry::dataFolderProblemLines(folder);
  std::vector<const char*> notice;
  for (const std::string& line : problem) notice.push_back(line.c_str());

  quandry::CursesTerminal::OpenResult opened = quandry::CursesTerminal::open();
  if (!opened.terminal) {
    std::fprintf(stderr, "quandry: %s\n", opened.error.c_str());
    return 1;
  }
  realTerminal = opened.terminal.get();
  quandry::attachTerminal(realTerminal);
  quandry::setTerminalRestorer([] { realTerminal->restore(); });
  quandry::installConsoleEngineHost();
  quandry::runQuandry(argc, argv, notice);
}

// quandry: the full-screen word-game solver.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/abnormal_termination.h"
#include "app/command_line.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "platform/curses_terminal.h"
#include "platform/data_folder_location.h"
#include "ui/console.h"

namespace {

constexpr int kUsageStatus = 2;

quandry::CursesTerminal* realTerminal = nullptr;

// Text for standard output; false when it could not be written whole.
bool print(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const quandry::CommandLine line = quandry::readCommandLine(argc, argv);
  switch (line.action) {
    case quandry::CommandLineAction::Run:
      break;
    case quandry::CommandLineAction::ShowHelp:
      return print(quandry::commandLineUsage()) ? 0 : 1;
    case quandry::CommandLineAction::ShowVersion:
      return print(quandry::versionText()) ? 0 : 1;
    case quandry::CommandLineAction::UsageError:
      std::fprintf(stderr, "quandry: %s\nusage: quandry [-C DIR] [/m | /c | /g]; see quandry --help\n",
                   line.error.c_str());
      return kUsageStatus;
  }

  // The program works in its data folder from the start, as it always worked in its current directory.
  const quandry::DataFolderChoice folder =
      quandry::enterDataFolder(line.folder, quandry::DataFolderEnvironment::ofThisProcess());
  if (folder.problem == quandry::DataFolderProblem::NoSuchFolder) {
    std::fprintf(stderr, "quandry: cannot work in %s: %s\n", folder.problemFolder.c_str(), std::strerror(folder.error));
    return kUsageStatus;
  }
  const std::vector<std::string> problem = quandry::dataFolderNoticeLines(folder);
  std::vector<const char*> notice;
  for (const std::string& text : problem) notice.push_back(text.c_str());

  quandry::CursesTerminal::OpenResult opened = quandry::CursesTerminal::open();
  if (!opened.terminal) {
    std::fprintf(stderr, "quandry: %s\n", opened.error.c_str());
    return 1;
  }
  realTerminal = opened.terminal.get();
  quandry::attachTerminal(realTerminal);
  quandry::setTerminalRestorer([] { realTerminal->restore(); });
  // ESC or Ctrl-C at the size notice: the normal exit, clean-up and all.
  realTerminal->setLeaveHandler(quandry::exitQuandry);
  quandry::runQuandry(static_cast<int>(line.rest.size()), line.rest.data(), notice);
}

/*
 * Builds search contexts from one shared host and the thread count that chooseSearchThreads
 * stores; commandContext reads it when called, so the choice must come first.
 */
#include "cli_engine_host.h"

#include <cerrno>
#include <cstring>

#include "cli_command.h"
#include "platform/process.h"

namespace quandry::cli {
namespace {

class CliEngineHost final : public KeyboardlessHost {
 public:
  [[noreturn]] void noFileHandles() override {
    report("there are no more files available, so the search cannot go on: %s", std::strerror(errno));
    // Must not return, since the method is declared noreturn.
    endProgram(kExitUsage);
  }
};

int chosenThreads = 0;

}  // namespace

EngineHost& cliEngineHost() {
  static CliEngineHost host;
  return host;
}

void chooseSearchThreads(int threads) { chosenThreads = threads; }

SearchContext commandContext() { return SearchContext(cliEngineHost(), chosenThreads); }

}  // namespace quandry::cli

/*
 * Gives the dictionary engine a host that reports exhausted file handles and ends the program; the
 * host is a static object, so the installed pointer outlives every search.
 */
#include "cli_engine_host.h"

#include <cerrno>
#include <cstring>

#include "cli_command.h"
#include "dictionary/engine_host.h"
#include "platform/process.h"

namespace quandry::cli {
namespace {

class CliEngineHost final : public KeyboardlessHost {
 public:
  [[noreturn]] void noFileHandles() override {
    report("there are no more files available, so the search cannot go on: %s", std::strerror(errno));
    endProgram(kExitUsage);
  }
};

CliEngineHost host;

}  // namespace

void installCliEngineHost() { setEngineHost(&host); }

}  // namespace quandry::cli

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "cli_command.h"
#include "cli_output.h"
#include "dictionary_facts.h"
#include "platform/process.h"
#include "platform/subset_folder.h"

namespace quandry::cli {
namespace {

// A failed allocation ends the program with a message and the usual end
// (its own subset files removed); neither may allocate.
[[noreturn]] void allocationFailed() {
  static const char kMessage[] = "quandry-cli: out of memory\n";
  if (::write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) {
    // Nowhere left to say it.
  }
  endProgram(kExitUsage);
}

int showHelp() {
  OutputBuffer& out = standardOutput();
  out.line("usage: quandry-cli [-C DIR] COMMAND [ARGUMENTS...]");
  out.line("       quandry-cli --help | --version");
  out.line("");
  out.line("Searches and builds Quandry's dictionary files (*.lex) from the command line.");
  out.line("");
  out.line("Commands:");
  for (const Command& command : commands()) {
    out.write("  ");
    out.line(command.usage);
    out.write("      ");
    out.line(command.summary);
  }
  out.line("");
  out.line("Options:");
  out.line("  -C DIR     work in DIR, as if started there");
  out.line("  --help     show this help (COMMAND --help shows a command's own)");
  out.line("  --version  show the version");
  out.line("");
  out.line("Exit status: 0 success, 1 nothing found or a damaged file, 2 usage or I/O error.");
  return kExitSuccess;
}

int generalUsageError(const char* what, std::string_view argument) {
  report("%s '%.*s'", what, static_cast<int>(argument.size()), argument.data());
  std::fputs("usage: quandry-cli [-C DIR] COMMAND [ARGUMENTS...]; see quandry-cli --help\n", stderr);
  return kExitUsage;
}

int run(int argc, char** argv) {
  int next = 1;
  while (next < argc) {
    std::string_view argument = argv[next];
    if (argument == "--help" || argument == "-h") return showHelp();
    if (argument == "--version") {
      standardOutput().line("quandry-cli " QUANDRY_VERSION);
      standardOutput().line(defaultDictionaryFacts());
      return kExitSuccess;
    }
    if (argument == "-C") {
      if (next + 1 >= argc) return generalUsageError("missing directory after", argument);
      if (::chdir(argv[next + 1]) != 0) {
        report("cannot work in %s: %s", argv[next + 1], std::strerror(errno));
        return kExitUsage;
      }
      next += 2;
      continue;
    }
    if (!argument.empty() && argument[0] == '-') return generalUsageError("unknown option", argument);
    break;
  }
  if (next >= argc) {
    report("no command given");
    std::fputs("usage: quandry-cli [-C DIR] COMMAND [ARGUMENTS...]; see quandry-cli --help\n", stderr);
    return kExitUsage;
  }
  std::string_view name = argv[next];
  for (const Command& command : commands()) {
    if (name == command.name) return command.run(Arguments(argv + next + 1, argv + argc));
  }
  return generalUsageError("unknown command", name);
}

}  // namespace
}  // namespace quandry::cli

int main(int argc, char** argv) {
  // Subsets of our own, where no other program looks, gone on every way out:
  // the end here, endProgram (a closed pipe, no file handle), a signal.
  quandry::usePrivateSubsetFolder();
  quandry::setExitCleanUp(quandry::removeOwnSubsets);
  quandry::installTerminationSignals(nullptr);
  quandry::installCrashSignals([](int) { quandry::removeOwnSubsets(); });
  quandry::cli::prepareOutput();
  std::set_new_handler(quandry::cli::allocationFailed);
  int status = quandry::cli::run(argc, argv);
  if (!quandry::cli::standardOutput().flush()) {
    status = quandry::cli::kExitUsage;
  }
  quandry::endIfTerminationRequested();
  quandry::blockTerminationSignals();
  quandry::removeOwnSubsets();
  return status;
}

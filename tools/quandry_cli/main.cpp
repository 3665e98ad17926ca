/*
 * Turns the command line into one command's run and its result into the exit status. main sets up
 * the removal of subset files, the signal handling, the output and the out-of-memory handler
 * first, so that they stand before run reads an argument. run takes the options up to the
 * command's name, looks that name up and hands the rest of argv to the command found. The thread
 * count goes through chooseSearchThreads and the folder through askForFolder, both before the
 * command starts. Once run is back, the output is finished before the subset files are removed.
 */
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "cli_command.h"
#include "cli_engine_host.h"
#include "cli_output.h"
#include "dictionary/search_threads.h"
#include "dictionary_facts.h"
#include "platform/process.h"
#include "platform/subset_folder.h"

namespace quandry::cli {
namespace {

// A failed allocation ends the program with a message and the usual end
// (its own subset files removed); neither may allocate.
[[noreturn]] void allocationFailed() {
  // Threads of a search may fail together: one of them says so and cleans up.
  quandry::claimProgramEnd();
  // The text is a static array and goes straight to the descriptor with write, past stdio and its
  // buffers, so no memory is asked for. The - 1 leaves out the closing zero byte that sizeof
  // counts.
  static const char kMessage[] = "quandry-cli: out of memory\n";
  if (::write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) {
    // Nowhere left to say it.
  }
  // A new-handler that returned would be called again by operator new, over and over, so this one
  // has to end the program.
  endProgram(kExitUsage);
}

constexpr const char* kUsage = "usage: quandry-cli [-C DIR] COMMAND [ARGUMENTS...]";

int showHelp() {
  OutputBuffer& out = standardOutput();
  out.line(kUsage);
  out.line("       quandry-cli --help | --version");
  out.line("");
  out.line("Searches and builds Quandry's dictionary files (*.lex) from the command line.");
  out.line("");
  out.line("Commands:");
  for (const Command& command : commands()) {
    printWrapped("  ", command.usage, 8);
    printWrapped("      ", command.summary, 6);
  }
  out.line("");
  out.line("Options:");
  out.line("  -C, --directory=DIR  work in DIR, as if started there: DIR is the data folder");
  // The range is spelled out here and in two messages of run, while parseThreadCount decides what
  // is taken: a change there means changing all three texts.
  out.line("  -j, --threads=N      search on N threads (1 to 64; 1: on one thread alone)");
  out.line("  -h, --help           show this help (COMMAND --help shows a command's own)");
  out.line("  -V, --version        show the version");
  out.line("");
  printWrapped("",
               "The searches and add read the installed dictionaries (PREFIX/share/quandry/*.lex) where they lie, "
               "and the data folder's own *.lex and quandry.usr: the data folder is DIR, else $QUANDRY_DIR, else "
               "$XDG_DATA_HOME/quandry (~/.local/share/quandry), made when missing. -C may also follow the "
               "command's name.",
               0);
  out.line("");
  printWrapped("",
               "Searches use as many threads as there are CPUs the program may run on (its CPU affinity and "
               "any CPU quota of its cgroup), or as $QUANDRY_THREADS says; --threads overrides both.",
               0);
  out.line("");
  out.line("Exit status: 0 success, 1 nothing found or a damaged file, 2 usage or I/O error.");
  return kExitSuccess;
}

int generalUsageError(const char* what, std::string_view argument) {
  // A string_view need not end in a zero byte, so its length goes along as the precision, which
  // printf wants as an int.
  report("%s '%.*s'", what, static_cast<int>(argument.size()), argument.data());
  std::fprintf(stderr, "%s; see quandry-cli --help\n", kUsage);
  return kExitUsage;
}

int run(int argc, char** argv) {
  // With a null flag, a long option returns its letter, so one switch serves both spellings. The
  // row of zeros ends the table.
  static const ::option kOptions[] = {{"directory", required_argument, nullptr, 'C'},
                                      {"threads", required_argument, nullptr, 'j'},
                                      {"help", no_argument, nullptr, 'h'},
                                      {"version", no_argument, nullptr, 'V'},
                                      {nullptr, 0, nullptr, 0}};
  // Stays empty when no -C is given, which is why an empty name after -C is refused below: the two
  // could not be told apart later.
  std::string folder;
  ::opterr = 0;
  // '+': the options end at the command's name; ':': a missing value is told apart.
  for (int found; (found = ::getopt_long(argc, argv, "+:C:j:hV", kOptions, nullptr)) != -1;) {
    switch (found) {
      case 'C':
        folder = ::optarg;
        if (folder.empty()) return generalUsageError("an empty directory name after", "-C");
        break;
      case 'j':
        if (const std::optional<int> threads = parseThreadCount(::optarg)) {
          chooseSearchThreads(*threads);
          break;
        }
        return generalUsageError("--threads takes a count from 1 to 64, not", ::optarg);
      case 'h':
        return showHelp();
      case 'V':
        standardOutput().line("quandry-cli " QUANDRY_VERSION);
        standardOutput().line(defaultDictionaryFacts());
        standardOutput().line("Search threads: " + std::to_string(commandContext().threadCount()));
        return kExitSuccess;
      case ':':
        return generalUsageError(::optopt == 'j' ? "missing thread count after" : "missing directory after",
                                 argv[::optind - 1]);
      default:
        // For an unknown letter, optopt holds it. In a cluster such as -xV, optind has not moved
        // on yet, so argv[optind - 1] would name the argument before. An unknown long option
        // leaves optopt at 0 and optind past it, so there the argument is quoted as typed.
        return generalUsageError("unknown option", ::optopt != 0 ? std::string("-") + static_cast<char>(::optopt)
                                                                 : std::string(argv[::optind - 1]));
    }
  }
  // A bad setting only brings a message and the run goes on, unlike a bad --threads, which ends
  // it. Asked after the options, so --help and --version return without it.
  if (const char* setting = std::getenv("QUANDRY_THREADS"); setting != nullptr && !parseThreadCount(setting)) {
    report("QUANDRY_THREADS='%s' is not a thread count from 1 to 64; searching on %d threads", setting,
           commandContext().threadCount());
  }
  if (::optind >= argc) {
    report("no command given");
    std::fprintf(stderr, "%s; see quandry-cli --help\n", kUsage);
    return kExitUsage;
  }
  const std::string_view name = argv[::optind];
  const Command* command = findCommand(name);
  if (command == nullptr) return generalUsageError("unknown command", name);
  askForFolder(folder);
  return command->run(*command, Arguments(argv + ::optind + 1, argv + argc));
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
  // Output that could not be written turns even a successful run into a failure, so a script does
  // not take a cut-off list for a whole one.
  if (!quandry::cli::finishStandardOutput()) {
    status = quandry::cli::kExitUsage;
  }
  quandry::endIfTerminationRequested();
  // Blocked before the removal, so that a termination signal does not break into it halfway.
  quandry::blockTerminationSignals();
  quandry::removeOwnSubsets();
  return status;
}

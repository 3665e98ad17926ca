/*
 * Splits the arguments into the options answered before the screen opens and the rest, and
 * supplies the help and version texts. The reader makes one pass from the left: it returns at the
 * first help or version request or error, and stops at the first argument it doesn't know. It
 * neither prints nor changes folder; the caller acts on the result.
 */
#include "app/command_line.h"

#include <string_view>

#include "dictionary_facts.h"

namespace quandry {
namespace {

constexpr std::string_view kDirectoryOption = "--directory";

}  // namespace

// With "-C a -Cb /m" the folder is first a, then b, and rest holds the program's name and /m. The
// pointers in rest are those of argv, so argv must outlive the result.
CommandLine readCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  line.rest.push_back(argc > 0 ? argv[0] : "quandry");
  // Declared outside the loop, because the copy at the end starts where the options stopped.
  int index = 1;
  for (; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (argument == "--help") {
      line.action = CommandLineAction::ShowHelp;
      return line;
    }
    if (argument == "--version" || argument == "-V") {
      line.action = CommandLineAction::ShowVersion;
      return line;
    }
    std::string_view name;
    std::string_view value;
    bool joined = false;
    if (argument.starts_with("-C")) {
      name = "-C";
      value = argument.substr(2);
      // A bare "-C" leaves joined false, so the next argument is the folder; "-Cx" carries it
      // along.
      joined = !value.empty();
    } else if (argument == kDirectoryOption) {
      // The exact match is tested first, so in the next case the argument is longer than the
      // option and has a character to compare with '='.
      name = kDirectoryOption;
    } else if (argument.starts_with(kDirectoryOption) && argument[kDirectoryOption.size()] == '=') {
      name = kDirectoryOption;
      value = argument.substr(kDirectoryOption.size() + 1);
      // True even for "--directory=", which is then reported as empty instead of taking the next
      // argument.
      joined = true;
    } else {
      break;  // the switch, or anything else the switch help answers
    }
    if (!joined) {
      if (index + 1 >= argc) {
        line.action = CommandLineAction::UsageError;
        line.error = "missing directory after " + std::string(name);
        return line;
      }
      // Takes the next argument whatever it looks like: "-C --help" names a folder "--help".
      value = argv[++index];
    }
    if (value.empty()) {
      line.action = CommandLineAction::UsageError;
      line.error = "an empty directory name after " + std::string(name);
      return line;
    }
    line.folder = value;
  }
  for (; index < argc; ++index) line.rest.push_back(argv[index]);
  return line;
}

// A test looks for each control key as "Ctrl-F  Alt-F (", with two spaces and the bracket, so keep
// that spacing.
std::string commandLineUsage() {
  return "usage: quandry [-C DIR] [/m | /c | /g]\n"
         "       quandry --help | --version\n"
         "\n"
         "The full-screen word-game solver for the text terminal (80 x 25 at least):\n"
         "word patterns, anagrams and Complex Searches over the installed dictionaries\n"
         "and those of the data folder: -C DIR, else $QUANDRY_DIR, else\n"
         "$XDG_DATA_HOME/quandry (~/.local/share/quandry).\n"
         "\n"
         "Switches (the first argument after the options, in either case):\n"
         "  /m  force the monochrome colour set\n"
         "  /c  force the colour set\n"
         "  /g  force the greyscale colour set (for monochrome monitors)\n"
         "Any other argument shows the switch help in a box first.\n"
         "\n"
         "Options:\n"
         "  -C, --directory=DIR  work in the data folder DIR\n"
         "  -V, --version        show the version and the default dictionary\n"
         "      --help           show this help\n"
         "\n"
         "Keys for terminals that keep some to themselves:\n"
         "  Alt-1 ... Alt-9, Alt-0  F1 ... F9, F10 (also ESC, then the digit at once)\n"
         "  Ctrl-F  Alt-F (output file)     Ctrl-N  Alt-N (add new word)\n"
         "  Ctrl-A  Alt-A (anagrams)        Ctrl-P  Alt-P (word patterns)\n"
         "  Ctrl-W  Alt-W (word patterns)   Ctrl-O  Alt-C (complex search)\n"
         "In a window smaller than 80 x 25, ESC or Ctrl-C leaves Quandry. See quandry(1).\n";
}

std::string versionText() {
  return std::string("quandry " QUANDRY_VERSION "\n") + cli::defaultDictionaryFacts() + "\n";
}

}  // namespace quandry

#include "cli_command.h"

#include <cstdarg>
#include <cstdio>

#include "cli_output.h"

namespace quandry::cli {
namespace {

constexpr Command kCommands[] = {
    {"build", "build [-o FILE] [--keep-capitals] [--one-letter-words LETTERS] WORDLIST...",
     "Compiles word lists (one word a line, \"-\" for standard input) into a dictionary file "
     "(default master.lex).",
     runBuild},
    {"wordlist", "wordlist [--size N] [--spelling british|american|canadian|australian] [--dir DIR]",
     "Prints the words of the scowl package's english-words and SPELLING-words lists of every size up to N "
     "(default 60, british, from /usr/share/dict/scowl) as the default dictionary takes them, one a line, "
     "ready for build -.",
     runWordlist},
    {"dump", "dump FILE...", "Prints every word of dictionary files in file order.", runDump},
    {"check", "check FILE...", "Checks dictionary files and names the offset of the first fault in each.", runCheck},
    {"pattern", "pattern [--count] PATTERN",
     "Lists the words of every *.lex file and quandry.usr that fit the pattern, as the Word Pattern Solver does.",
     runPattern},
    {"anagram", "anagram [--count] PATTERN",
     "Lists the words made of exactly the pattern's letters, in any order, as the Anagram Solver does.",
     runAnagram},
    {"add", "add WORD",
     "Adds a word of 1 to 10 letters to the user dictionary quandry.usr, in its place by length and then "
     "alphabetically, unless a dictionary already holds it; exits 1 when one does.",
     runAdd},
    {"complex", "complex PATTERN [-s SOURCE] [-i INCLUDE] [-e EXCLUDE] [--use-all] [--no-permutations] [--count]",
     "Runs a Complex Search as its screen does: the words that fit a one-word pattern and the Source, Include "
     "and Exclude letters, or the phrases a multi-word pattern (words apart, or ending in !) makes from the Source.",
     runComplex},
};

void vreport(const char* format, va_list arguments) {
  std::fputs("quandry-cli: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
}

}  // namespace

std::span<const Command> commands() { return kCommands; }

void report(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vreport(format, arguments);
  va_end(arguments);
}

int usageError(const Command& command, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vreport(format, arguments);
  va_end(arguments);
  std::fprintf(stderr, "usage: quandry-cli %s\n", command.usage);
  return kExitUsage;
}

const Command& commandNamed(std::string_view name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return command;
  }
  return kCommands[0];
}

bool isHelpOption(std::string_view argument) { return argument == "-h" || argument == "--help"; }

int showCommandHelp(const Command& command) {
  OutputBuffer& out = standardOutput();
  out.write("usage: quandry-cli ");
  out.line(command.usage);
  out.line(command.summary);
  return kExitSuccess;
}

void reportLines(std::span<const char* const> lines) {
  for (const char* line : lines) {
    if (line != nullptr && line[0] != '\0') report("%s", line);
  }
}

std::optional<int> takeOneOperand(const Command& command, Arguments arguments, const char* what,
                                  const char*& operand, std::span<const Flag> flags) {
  operand = nullptr;
  bool optionsEnded = false;
  for (const char* argument : arguments) {
    const std::string_view text(argument);
    if (!optionsEnded && text == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && isHelpOption(text)) return showCommandHelp(command);
    if (!optionsEnded && text.size() > 1 && text[0] == '-') {
      bool known = false;
      for (const Flag& flag : flags) {
        if (text == flag.name) *flag.isSet = known = true;
      }
      if (!known) return usageError(command, "unknown option '%s'", argument);
      continue;
    }
    if (operand != nullptr) return usageError(command, "only one %s may be given", what);
    operand = argument;
  }
  if (operand == nullptr) return usageError(command, "no %s given", what);
  return std::nullopt;
}

std::optional<int> takeFileArguments(const Command& command, Arguments arguments) {
  if (arguments.empty()) return usageError(command, "no dictionary file given");
  for (std::string_view argument : arguments) {
    if (isHelpOption(argument)) return showCommandHelp(command);
  }
  return std::nullopt;
}

}  // namespace quandry::cli

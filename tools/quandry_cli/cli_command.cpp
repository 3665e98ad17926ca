/*
 * Parses each command's options and operands, sends messages to standard error, and looks up
 * commands in one table. A command's run function hands its arguments to parseArguments, directly
 * or through takeOneOperand or takeFileArguments, and goes on only when that returns nothing. A
 * successful parse ends by entering the working folder and recording how it was chosen.
 * reportWordListProblems reads that record, so it belongs after parsing. The asked and the chosen
 * folder are kept as state of the whole process, while messages go through report or usageError,
 * which escape control characters.
 */
#include "cli_command.h"

#include <getopt.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_engine_host.h"
#include "cli_output.h"
#include "dictionary/word_list_files.h"
#include "pattern_language_help.h"
#include "platform/data_folder.h"
#include "search/pattern_syntax.h"

namespace quandry::cli {
namespace {

// The order here is the order commands() gives out, and findCommand searches the same array, so a
// new command needs an entry here to be found. The entries that leave out the trailing fields get
// false and nullptr: build, wordlist, dump and check enter no data folder unless -C asks for one,
// and add has no details after its summary.
constexpr Command kCommands[] = {
    {"build", "build [-o FILE] [--force] [--keep-capitals] [--one-letter-words LETTERS] [--score N] WORDLIST...",
     "Compiles word lists (one word a line, or word;score, word,score or word<TAB>score with a score from 0 "
     "to 100; \"-\" for standard input) into a dictionary file (default master.lex) and its scores into the "
     "score file beside it (master.scores; none when every word scores 50); the words of plain lines score N "
     "(default 50). An existing file is replaced only with --force, and only once the new one is complete.",
     runBuild},
    {"wordlist",
     "wordlist [--size N] [--above M] [--spelling british|american|canadian|australian] [--dir DIR] [--scores]",
     "Prints the words of the scowl package's english-words and SPELLING-words lists of every size up to N "
     "(default 60, british, from /usr/share/dict/scowl) as the default dictionary takes them, one a line, "
     "ready for build -. With --above M, the words of sizes up to M are left out: a dictionary of the rest "
     "holds no word of one built of size M. With --scores each is word;score, a word of size S scoring 100 - S.",
     runWordlist},
    {"dump", "dump [--scores] FILE...",
     "Prints every word of dictionary files in file order; with --scores each as word;score, from the score "
     "file beside it (50 for every word without one).",
     runDump},
    {"check", "check FILE...",
     "Checks dictionary files, and the score file beside each, and names the offset of the first fault in each; a "
     "user dictionary (*.usr, quandry.bak) is checked as one (order, case, repeats, blank lines, line ends, "
     "characters, length).",
     runCheck},
    {"pattern", "pattern [-c|--count] [--sort=score|length] [--min-score=N] [-m N] PATTERN",
     "Lists the words of every *.lex file and quandry.usr that fit the pattern, as the Word Pattern Solver does. "
     "--sort=score lists the commonest words first (by their scores, 0 to 100), --sort=length the longest "
     "first; --min-score=N keeps the words that score N or more; -m N stops after N words.",
     runPattern, true, printPatternHelp},
    {"anagram", "anagram [-c|--count] [--sort=score|length] [--min-score=N] [-m N] PATTERN",
     "Lists the words made of exactly the pattern's letters, in any order, as the Anagram Solver does; --sort, "
     "--min-score and -m as for pattern.",
     runAnagram, true, printAnagramHelp},
    {"add", "add WORD",
     "Adds a word of 1 to 10 letters to the user dictionary quandry.usr, in its place by length and then "
     "alphabetically, unless a dictionary already holds it; exits 1 when one does.",
     runAdd, true},
    {"complex",
     "complex PATTERN [-s SOURCE] [-i INCLUDE] [-e EXCLUDE] [--use-all] [--no-permutations] [-c|--count] "
     "[--sort=score|length] [--min-score=N] [-m N] [--min-word=N] [--max-word=N] [--max-words=N] "
     "[--with=WORD]... [--without=WORD]...",
     "Runs a Complex Search as its screen does: the words that fit a one-word pattern and the Source, Include "
     "and Exclude letters, or the phrases a multi-word pattern (words apart, or ending in !) makes from the Source; "
     "--sort, --min-score and -m as for pattern. Phrases: --sort=score lists fewer words first, then by the "
     "weakest word's score, then by the total, each set of words once; --sort=length the most letters first, "
     "then fewer words; --min-score=N holds for every word; --min-word and --max-word bound each word's "
     "letters, --max-words the words; each --with word is in every phrase, no --without word in any.",
     runComplex, true, printComplexHelp},
};

// Formats in two passes: the first only measures, the second writes into a string of that size. A
// va_list cannot be read twice, hence the copy, taken before the first pass uses up the original.
// The caller still owns `arguments` and ends it.
void vreport(const char* format, va_list arguments) {
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  // A negative length, which vsnprintf returns on a formatting error, gives an empty message
  // rather than a huge allocation.
  std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  // The size passed has one more for the terminating zero, which lands on the string's own
  // terminator.
  std::vsnprintf(message.data(), message.size() + 1, format, again);
  va_end(again);
  // Names from the file system may hold anything: a terminal is never sent a control character.
  std::fputs("quandry-cli: ", stderr);
  // Escaping applies to the finished message, so a newline inside a name or a format comes out as
  // \n and the report stays on one line; the real line end is written separately after it.
  std::fputs(withControlsEscaped(message).c_str(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

std::span<const Command> commands() { return kCommands; }

// Works byte by byte. Bytes from 0x80 up pass unchanged, which keeps UTF-8 names readable, and a
// backslash already in the text is not doubled, so the result is for showing and cannot be turned
// back into the name.
std::string withControlsEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      escaped.push_back(c);
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      // The high four bits give the first digit and the low four the second: escape, 0x1b, has 1
      // and 11 and becomes \x1b.
      escaped += "\\x";
      escaped.push_back(kHex[byte >> 4]);
      escaped.push_back(kHex[byte & 15]);
    }
  }
  return escaped;
}

void report(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vreport(format, arguments);
  va_end(arguments);
}

// The usage line is printed directly, not through vreport, so it carries no program prefix; it
// comes from the command table rather than from user input.
int usageError(const Command& command, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vreport(format, arguments);
  va_end(arguments);
  std::fprintf(stderr, "usage: quandry-cli %s\n", command.usage);
  return kExitUsage;
}

// Names must match in full; unlike long options, a command cannot be abbreviated.
const Command* findCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

int showCommandHelp(const Command& command) {
  printWrapped("usage: quandry-cli ", command.usage, 8);
  printWrapped("", command.summary, 0);
  if (command.printDetails != nullptr) command.printDetails();
  return kExitSuccess;
}

// Breaks at single blanks only. A word too long for a line is never split but stands on a line of
// its own, and an empty text still prints the lead as one line.
void printWrapped(std::string_view lead, std::string_view text, std::size_t indent) {
  constexpr std::size_t kWidth = 80;
  OutputBuffer& out = standardOutput();
  std::string line(lead);
  bool lineHasWord = false;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    // The 1 is the blank before the word: at 75 characters a word of 4 makes 80 and stays, one of
    // 5 makes 81 and moves down. Without lineHasWord, an overlong first word would push out a line
    // holding nothing but the lead or indent.
    if (lineHasWord && line.size() + 1 + word.size() > kWidth) {
      out.line(line);
      line.assign(indent, ' ');
      lineHasWord = false;
    }
    if (lineHasWord) line += ' ';
    line += word;
    lineHasWord = true;
  }
  out.line(line);
}

namespace {

// The bytes of the UTF-8 sequence a byte begins (0: it begins none).
std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could begin only overlong forms, so
  // they all fall through to 0.
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  // Leads from 0xF5 up would encode values past U+10FFFF, the end of Unicode.
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

// getopt's value for the options of a command that have no short name.
constexpr int kLongOnlyValue = 1000;

// Empty means that no folder was asked for. askForFolder sets it before the command runs, and a -C
// among the command's own arguments overwrites it.
std::string askedFolder;
DataFolderChoice chosenFolder;

// Enters the folder named with -C, and the data folder for a command that
// uses one; the exit status when the command cannot go on.
std::optional<int> enterFolderFor(const Command& command) {
  // A command that takes plain file names stays in the current directory unless -C was given.
  if (!command.usesDataFolder && askedFolder.empty()) return std::nullopt;
  chosenFolder = enterDataFolder(askedFolder, DataFolderEnvironment::ofThisProcess());
  // Only a missing folder ends the command here. A data folder that could not be created lets it
  // go on, since installed dictionaries may still be searched; reportWordListProblems mentions it
  // later.
  if (chosenFolder.problem != DataFolderProblem::NoSuchFolder) return std::nullopt;
  report("cannot work in %s: %s", chosenFolder.problemFolder.c_str(), std::strerror(chosenFolder.error));
  return kExitUsage;
}

// Says what is wrong with the option getopt turned down. `element` is the
// argument it last stepped past: the long option, or a short option that
// lacks its value; optopt holds a short option's letter, and the value of
// a long option that getopt knows.
int optionError(const Command& command, const std::vector<::option>& table, const std::string& element, int found) {
  const bool longElement = element.rfind("--", 0) == 0;
  const std::string given = longElement ? element.substr(0, element.find('=')) : std::string();
  // The known option a long element names (an abbreviation will do).
  const ::option* named = nullptr;
  for (const ::option& known : table) {
    // getopt sets optopt to 0 for a long option it does not know. The value and the typed prefix
    // must both match: "--for=x" with optopt 'f' finds "force", as "for" begins that name.
    if (longElement && ::optopt != 0 && known.name != nullptr && known.val == ::optopt &&
        std::string_view(known.name).starts_with(std::string_view(given).substr(2))) {
      named = &known;
    }
  }
  const std::string shortName = std::string("-") + static_cast<char>(::optopt);
  // A long option that also has a letter reports that letter in optopt, below kLongOnlyValue, so
  // `named` is what shows it was typed in its long form.
  const bool isLong = named != nullptr || (longElement && (::optopt == 0 || ::optopt >= kLongOnlyValue));
  if (found == ':') return usageError(command, "%s needs a value", isLong ? given.c_str() : shortName.c_str());
  // Missing values have been dealt with above, so a known long option with "=" in it is a switch
  // that was handed a value, as in "--force=x".
  if (named != nullptr && element.find('=') != std::string::npos) {
    return usageError(command, "--%s takes no value", named->name);
  }
  return usageError(command, "unknown option '%s'", isLong ? given.c_str() : shortName.c_str());
}

}  // namespace

void askForFolder(std::string folder) { askedFolder = std::move(folder); }

const DataFolderChoice& dataFolderChoice() { return chosenFolder; }

// Options reach `take` in command-line order and as they are met, so those before a faulty one
// have already been taken when the error status comes back. The order of `options` matters: `take`
// is given the index into it.
std::optional<int> parseArguments(const Command& command, Arguments arguments, std::span<const Option> options,
                                  const OptionTaker& take, std::vector<const char*>& operands) {
  constexpr int kHelp = 'h';
  constexpr int kDirectory = 'C';
  constexpr int kLongOnly = kLongOnlyValue;
  std::string shortOptions = ":hC:";  // ':' first: a missing value is told from an unknown option
  std::vector<::option> table;
  table.push_back({"help", no_argument, nullptr, kHelp});
  table.push_back({"directory", required_argument, nullptr, kDirectory});
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Option& option = options[i];
    // The value getopt returns for this option: its letter, so that the short and the long form
    // arrive alike, or a number made from its index. The lookup after the scan step repeats this
    // formula, and the two must stay the same.
    const int value = option.shortName != 0 ? option.shortName : kLongOnly + static_cast<int>(i);
    table.push_back({option.name, option.takesValue ? required_argument : no_argument, nullptr, value});
    if (option.shortName != 0) {
      shortOptions += option.shortName;
      if (option.takesValue) shortOptions += ':';
    }
  }
  // getopt_long takes no table length and stops at an all-zero entry.
  table.push_back({nullptr, 0, nullptr, 0});

  // getopt reorders the pointers to move operands behind options, so it works on a copy of the
  // array. The strings themselves are not copied: operands and values point into the caller's
  // arguments.
  std::vector<char*> argv;
  // getopt skips the first element as the program's name; without this filler the first real
  // argument would be passed over.
  argv.push_back(const_cast<char*>(command.name));
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  // Leaves out the closing null pointer, which is in the array but is not an argument.
  const int argc = static_cast<int>(argv.size()) - 1;
  ::optind = 0;  // a fresh scan for every command
  ::opterr = 0;
  for (;;) {
    const int found = ::getopt_long(argc, argv.data(), shortOptions.c_str(), table.data(), nullptr);
    if (found == -1) break;
    // Help ends the scan at once, so arguments after it are not examined and no folder is entered.
    if (found == kHelp) return showCommandHelp(command);
    if (found == kDirectory) {
      // An empty name would be indistinguishable from no -C at all in askedFolder.
      if (::optarg[0] == '\0') return usageError(command, "-C needs a folder, not an empty name");
      askedFolder = ::optarg;
      continue;
    }
    if (found == '?' || found == ':')
      return optionError(command, table, argv[static_cast<std::size_t>(::optind - 1)], found);
    // Turns getopt's value back into an index. Help, folder and errors are already handled, so the
    // value belongs to an entry of `options` and the loop stops before its end.
    std::size_t index = 0;
    while (index < options.size()) {
      const Option& option = options[index];
      if (found == (option.shortName != 0 ? option.shortName : kLongOnly + static_cast<int>(index))) break;
      ++index;
    }
    if (std::optional<int> status = take(index, ::optarg)) return status;
  }
  // By now getopt has moved the operands to the end, from optind on, in the order they were typed.
  // Earlier contents of the vector are replaced.
  operands.assign(argv.begin() + ::optind, argv.begin() + argc);
  // Comes last, so a command line with a wrong option never enters a folder or changes
  // chosenFolder.
  return enterFolderFor(command);
}

std::optional<int> takeOneOperand(const Command& command, Arguments arguments, const char* what, const char*& operand,
                                  std::span<const Flag> flags) {
  // Cleared first, so that the caller holds nullptr whenever a status is returned.
  operand = nullptr;
  std::vector<Option> options;
  // Built in the order of `flags`, which lets one index serve both lists in `take`.
  for (const Flag& flag : flags) options.push_back({flag.name, flag.shortName, false});
  std::vector<const char*> operands;
  const auto take = [&](std::size_t index, const char*) -> std::optional<int> {
    *flags[index].isSet = true;
    return std::nullopt;
  };
  if (std::optional<int> status = parseArguments(command, arguments, options, take, operands)) return status;
  if (operands.empty()) return usageError(command, "no %s given", what);
  if (operands.size() > 1) return usageError(command, "only one %s may be given", what);
  operand = operands.front();
  return std::nullopt;
}

std::optional<int> takeFileArguments(const Command& command, Arguments arguments, std::vector<const char*>& files) {
  // Never called, because this form passes an empty option list; help and -C are handled inside
  // parseArguments.
  const auto take = [](std::size_t, const char*) -> std::optional<int> { return std::nullopt; };
  return takeFileArguments(command, arguments, {}, take, files);
}

std::optional<int> takeFileArguments(const Command& command, Arguments arguments, std::span<const Option> options,
                                     const OptionTaker& take, std::vector<const char*>& files) {
  if (std::optional<int> status = parseArguments(command, arguments, options, take, files)) return status;
  if (files.empty()) return usageError(command, "no dictionary file given");
  return std::nullopt;
}

WordListReport reportWordListProblems() { return reportWordListProblems(findWordLists(diskFolder(), cliEngineHost())); }

// First tells what became of the data folder, which by itself leaves the result clear, then checks
// the lists. At most one field of the result is set, since the check names a single problem.
WordListReport reportWordListProblems(const WordLists& lists) {
  WordListReport result;
  const DataFolderChoice& folder = dataFolderChoice();
  if (folder.problem == DataFolderProblem::CannotCreate) {
    report("cannot create the data folder %s: %s; searching the installed dictionaries alone",
           folder.problemFolder.c_str(), std::strerror(folder.error));
  }
  if (folder.setAside == SetAsideCopy::Differs) {
    report("%s is not searched: the installed %s is searched in its place (give it another name to search it too)",
           folder.setAsidePath.c_str(), kDefaultDictionaryFileName);
  }
  const WordListCheck check = checkWordLists(diskFolder(), lists, cliEngineHost());
  switch (check.problem) {
    case WordListProblem::None:
      break;
    case WordListProblem::NoDictionary:
      if (check.folder.empty()) {
        report("no dictionary found: none is installed, and there is no data folder");
      } else {
        report("no dictionary found: none is installed, and %s holds no *.lex file and no quandry.usr",
               check.folder.c_str());
      }
      // Set for both wordings above, so callers need not tell a missing data folder from an empty
      // one.
      result.nothingToSearch = true;
      break;
    case WordListProblem::Unreadable:
      // Each unreadable file gets its own line and reason, but the result only says that there was
      // at least one.
      for (const UnreadableFile& file : check.unreadable) {
        report("cannot read the dictionary %s: %s", shownName(file.name).c_str(), std::strerror(file.error));
      }
      result.unreadable = true;
      break;
  }
  return result;
}

// `at` must lie within the text. With the bytes C3 A9, starting at the first returns both as one
// character, while starting at the second, which begins no sequence, returns \xA9.
std::string wholeCharacter(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = utf8SequenceLength(lead);
  for (std::size_t i = 1; i < length; ++i) {
    // A sequence cut off by the end of the text, or followed by a byte that is no continuation (10
    // in its top two bits), counts as broken. Setting the length to 0 also ends the loop.
    if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) length = 0;
  }
  // A control character would not show either.
  if (length != 0 && lead >= 0x20 && lead != 0x7F) return std::string(text.substr(at, length));
  // Needs five bytes: the backslash, the x, two digits and the terminating zero.
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", lead);
  return escaped;
}

std::size_t firstRefusedCharacter(std::string_view typed, bool (*allowed)(int)) {
  for (std::size_t at = 0; at < typed.size(); ++at) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed; classifiers in
    // the style of isalpha are undefined for such values.
    if (!allowed(static_cast<unsigned char>(typed[at]))) return at;
  }
  return std::string_view::npos;
}

int reportPatternTooLong(std::string_view typed) {
  // A string_view need not end in a zero, which both the length function's C string and %s rely
  // on.
  const std::string text(typed);
  const long counted = expandedPatternLength(text.c_str());
  // Counts from 1000 up are given as a lower bound: 999 is shown as it is, 1000 as "at least
  // 1000".
  report("the pattern '%s' expands to %s%ld characters; at most %d are allowed", text.c_str(),
         counted >= 1000 ? "at least " : "", counted, kMaxExpandedPattern);
  return kExitUsage;
}

// Damage outweighs the search's own result: a search that found words and would end with 0 ends
// with 2 if a dictionary it read is damaged.
int reportDamage(const DamagedDictionaries& damaged, int status) {
  if (damaged.empty()) return status;
  // After the matches: the damage is said where it cannot be missed.
  standardOutput().flush();
  for (const DamagedDictionary& file : damaged) {
    report("%s is damaged at offset %llu: %s; results may be incomplete", shownName(file.name).c_str(),
           static_cast<unsigned long long>(file.fault.faultOffset), file.fault.fault.c_str());
  }
  return kExitUsage;
}

// One character replaces one character, so positions in the result are also positions in what the
// user typed.
std::string patternAsTyped(std::string_view pattern) {
  std::string typed(pattern);
  for (char& c : typed) {
    if (c == '/') c = '?';
  }
  return typed;
}

// The position is counted from 0 inside and shown from 1, so a fault at 0 is reported at character
// 1. The explicit length in %.*s is needed because the view may not end in a zero.
int reportPatternProblem(std::string_view typed, const PatternProblem& problem) {
  report("the pattern '%.*s' cannot be searched at character %zu: %s", static_cast<int>(typed.size()), typed.data(),
         problem.at + 1, patternProblemText(typed, problem).c_str());
  return kExitUsage;
}

}  // namespace quandry::cli

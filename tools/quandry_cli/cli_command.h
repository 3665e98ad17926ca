#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_damage.h"
#include "dictionary/pattern_parse.h"
#include "dictionary/word_list_files.h"
#include "platform/data_folder_location.h"

/// The subcommands of quandry-cli and what they share.
namespace quandry::cli {

inline constexpr int kExitSuccess = 0;
/// Nothing was found, or a file is damaged.
inline constexpr int kExitNothing = 1;
/// A usage error or a failure to read or write a file.
inline constexpr int kExitUsage = 2;

/// The arguments after the subcommand's name.
using Arguments = std::span<char* const>;

/// One subcommand: its name, a usage line, a summary, what runs it, and
/// whether it works in the data folder (the others take file names as given).
struct Command {
  const char* name;
  const char* usage;
  const char* summary;
  int (*run)(const Command& self, Arguments arguments);
  bool usesDataFolder = false;
  void (*printDetails)() = nullptr;  // what --help tells after the summary
};

/// Every subcommand, in the order --help lists them.
std::span<const Command> commands();

int runBuild(const Command& self, Arguments arguments);
int runWordlist(const Command& self, Arguments arguments);
int runDump(const Command& self, Arguments arguments);
int runCheck(const Command& self, Arguments arguments);
int runPattern(const Command& self, Arguments arguments);
int runAnagram(const Command& self, Arguments arguments);
int runAdd(const Command& self, Arguments arguments);
int runComplex(const Command& self, Arguments arguments);

/// The text with each control character written out as \xHH (\n, \t and \r
/// as themselves escaped), so that a name from the file system cannot move a
/// terminal's cursor or change its colours.
std::string withControlsEscaped(std::string_view text);

/// Prints "quandry-cli: " and the message to standard error, its control
/// characters escaped.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Reports a usage error with the command's usage line; returns kExitUsage.
int usageError(const Command& command, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// The command of that name; nullptr when there is none.
const Command* findCommand(std::string_view name);
/// Prints the command's usage and summary on standard output; returns kExitSuccess.
int showCommandHelp(const Command& command);
/// Prints the text on standard output in lines of at most 80 columns, the
/// first after `lead`, the others indented by `indent` blanks.
void printWrapped(std::string_view lead, std::string_view text, std::size_t indent);

/// The folder -C named before the command's name (empty: none); the
/// command's own -C, if it has one, takes its place.
void askForFolder(std::string folder);

/// How the data folder was chosen, once a command that uses it has parsed
/// its arguments.
const DataFolderChoice& dataFolderChoice();

/// One option a command takes: --name, -c (0: none), and whether a value follows.
struct Option {
  const char* name;
  char shortName;
  bool takesValue;
};

/// Takes one parsed option: its index among the command's options and its
/// value (nullptr for a switch); an exit status ends the command.
using OptionTaker = std::function<std::optional<int>(std::size_t index, const char* value)>;

/// Parses a command's arguments as getopt_long does (--name=value, -cvalue,
/// options among operands, "--" before operands); -h and --help show the
/// command's help, and -C DIR (--directory=DIR) names the folder to work
/// in, which is then entered: the data folder of a command that uses one.
/// The exit status when parsing ends the command, else nothing, with the
/// operands in order.
std::optional<int> parseArguments(const Command& command, Arguments arguments, std::span<const Option> options,
                                  const OptionTaker& take, std::vector<const char*>& operands);

/// A switch a command takes, e.g. {"count", 'c', &countOnly}.
struct Flag {
  const char* name;
  char shortName;
  bool* isSet;
};

/// For commands that take one operand (`what` names it in messages) and some
/// switches: the exit status when help was asked for or the arguments are
/// wrong, else nothing, with the operand and the switches taken.
std::optional<int> takeOneOperand(const Command& command, Arguments arguments, const char* what, const char*& operand,
                                  std::span<const Flag> flags = {});

/// For commands that take file names only: the exit status when there is
/// none (a usage error) or help is asked for (the help shown), else nothing,
/// with the files.
std::optional<int> takeFileArguments(const Command& command, Arguments arguments, std::vector<const char*>& files);
/// The same for a command that takes these options too.
std::optional<int> takeFileArguments(const Command& command, Arguments arguments, std::span<const Option> options,
                                     const OptionTaker& take, std::vector<const char*>& files);

/// What stands in the way of a search over the data folder's word lists.
struct WordListReport {
  bool nothingToSearch = false;  // no dictionary at all
  bool unreadable = false;       // one or more that cannot be read
};
/// Says on standard error what stands in the way of a search, if anything,
/// and what became of the data folder (one that could not be made, a copy
/// of the default dictionary left aside).
WordListReport reportWordListProblems();
/// The same for the word lists already found in the data folder.
WordListReport reportWordListProblems(const WordLists& lists);

/// The character that begins at `at`, whole: all the bytes of a UTF-8
/// sequence, else the byte as \xNN, so that a message never shows half a
/// character.
std::string wholeCharacter(std::string_view text, std::size_t at);

/// The place of the first character of `typed` that `allowed` refuses
/// (std::string_view::npos when there is none).
std::size_t firstRefusedCharacter(std::string_view typed, bool (*allowed)(int));

/// Says that the pattern expands past the limit, with its count; returns kExitUsage.
int reportPatternTooLong(std::string_view typed);

/// Names each damaged dictionary on standard error, one line each, with the
/// first fault of its file and that the results may be incomplete; the
/// status the search ends with then (kExitUsage, as grep's for a file it
/// could not read), or `status` when there is none.
int reportDamage(const DamagedDictionaries& damaged, int status);

/// A pattern as the screens take it: "/" stands for "?".
std::string patternAsTyped(std::string_view pattern);

/// Says on one line what is wrong with the typed pattern and where; returns kExitUsage.
int reportPatternProblem(std::string_view typed, const PatternProblem& problem);

}  // namespace quandry::cli

#pragma once

#include <optional>
#include <span>
#include <string_view>

/// The subcommands of quandry-cli and what they share.
namespace quandry::cli {

inline constexpr int kExitSuccess = 0;
/// Nothing was found, or a file is damaged.
inline constexpr int kExitNothing = 1;
/// A usage error or a failure to read or write a file.
inline constexpr int kExitUsage = 2;

/// The arguments after the subcommand's name.
using Arguments = std::span<char* const>;

/// One subcommand: its name, a usage line, a summary, and what runs it.
struct Command {
  const char* name;
  const char* usage;
  const char* summary;
  int (*run)(Arguments arguments);
};

/// Every subcommand, in the order --help lists them.
std::span<const Command> commands();

int runBuild(Arguments arguments);
int runWordlist(Arguments arguments);
int runDump(Arguments arguments);
int runCheck(Arguments arguments);
int runPattern(Arguments arguments);
int runAnagram(Arguments arguments);
int runAdd(Arguments arguments);
int runComplex(Arguments arguments);

/// Prints "quandry-cli: " and the message to standard error.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Reports each non-empty line of one of the program's messages.
void reportLines(std::span<const char* const> lines);
/// Reports a usage error with the command's usage line; returns kExitUsage.
int usageError(const Command& command, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// The command of that name (it must exist).
const Command& commandNamed(std::string_view name);
/// True for "-h" and "--help".
bool isHelpOption(std::string_view argument);
/// Prints the command's usage and summary on standard output; returns kExitSuccess.
int showCommandHelp(const Command& command);
/// A switch a command takes, e.g. {"--count", &countOnly}.
struct Flag {
  std::string_view name;
  bool* isSet;
};

/// For commands that take one operand (`what` names it in messages) and some
/// switches: the exit status when help was asked for or the arguments are
/// wrong, else nothing, with the operand and the switches taken.
std::optional<int> takeOneOperand(const Command& command, Arguments arguments, const char* what,
                                  const char*& operand, std::span<const Flag> flags = {});

/// For commands that take file names only: the exit status when there is
/// none (a usage error) or help is asked for (the help shown), else nothing.
std::optional<int> takeFileArguments(const Command& command, Arguments arguments);

}  // namespace quandry::cli

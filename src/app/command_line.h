#pragma once

#include <string>
#include <vector>

/// The options `quandry` takes before its one DOS-style switch: --help,
/// --version (-V) and the data folder (-C DIR). Each is read and answered
/// before the full screen opens.
namespace quandry {

/// What the command line asks for.
enum class CommandLineAction { Run, ShowHelp, ShowVersion, UsageError };

struct CommandLine {
  CommandLineAction action = CommandLineAction::Run;
  std::string folder;  // -C's folder; empty: none given
  std::string error;   // for UsageError: what is wrong, one line
  /// The program's name and the arguments after the options, for the
  /// switch (only the first of them is examined).
  std::vector<const char*> rest;
};

/// Reads the options at the front of the arguments, up to the first
/// argument that is none of them; a later --help or -V is the switch's.
CommandLine readCommandLine(int argc, const char* const* argv);

/// The text of --help.
std::string commandLineUsage();

/// The text of --version: the version and the default dictionary's facts.
std::string versionText();

}  // namespace quandry

/*
 * Checks the option reader with a table of command lines, and the help and version texts against
 * the data they describe. Each table row becomes a test of its own, run through the same body, so
 * a new case needs only a new row. The help test starts from the keyboard's own list of control
 * keys, so a key added there without a help entry fails.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"

namespace quandry {
namespace {

// One command line without the program's name, and what reading it must give.
struct CommandLineCase {
  const char* name;
  std::vector<const char*> arguments;
  CommandLineAction action;
  std::string folder;
  std::vector<std::string> rest;  // after the program's name
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Failures then show the case's name instead of its raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class ReadCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ReadCommandLineTest, ReadsTheOptionsBeforeTheSwitch) {
  const CommandLineCase& c = GetParam();
  // The reader skips the first entry as the program's name, so it is put in front of the case's
  // arguments.
  std::vector<const char*> argv{"quandry"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const CommandLine line = readCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.action, c.action);
  EXPECT_EQ(line.folder, c.folder);
  EXPECT_EQ(line.error, c.error);
  // For help, version and errors the rest is not compared, but the folder read before them is:
  // HelpAfterFolder expects /tmp.
  if (c.action != CommandLineAction::Run) return;
  ASSERT_FALSE(line.rest.empty());
  EXPECT_STREQ(line.rest[0], "quandry");
  // Copied into strings so that the contents are compared and not the pointers.
  EXPECT_EQ(std::vector<std::string>(line.rest.begin() + 1, line.rest.end()), c.rest);
}

using enum CommandLineAction;

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCommandLineTest,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, Run, "", {}, ""}, CommandLineCase{"SwitchAlone", {"/m"}, Run, "", {"/m"}, ""},
        CommandLineCase{"Help", {"--help"}, ShowHelp, "", {}, ""},
        CommandLineCase{"Version", {"--version"}, ShowVersion, "", {}, ""},
        CommandLineCase{"ShortVersion", {"-V"}, ShowVersion, "", {}, ""},
        CommandLineCase{"HelpAfterFolder", {"-C", "/tmp", "--help"}, ShowHelp, "/tmp", {}, ""},
        CommandLineCase{"Folder", {"-C", "/tmp"}, Run, "/tmp", {}, ""},
        CommandLineCase{"FolderJoined", {"-C/tmp", "/g"}, Run, "/tmp", {"/g"}, ""},
        CommandLineCase{"LongFolder", {"--directory", "a b", "/c"}, Run, "a b", {"/c"}, ""},
        CommandLineCase{"LongFolderJoined", {"--directory=x"}, Run, "x", {}, ""},
        CommandLineCase{"LastFolderCounts", {"-C", "a", "-Cb"}, Run, "b", {}, ""},
        CommandLineCase{"FolderMissing", {"-C"}, UsageError, "", {}, "missing directory after -C"},
        CommandLineCase{
            "LongFolderMissing", {"--directory"}, UsageError, "", {}, "missing directory after --directory"},
        CommandLineCase{"FolderEmpty", {"-C", ""}, UsageError, "", {}, "an empty directory name after -C"},
        CommandLineCase{
            "LongFolderEmpty", {"--directory="}, UsageError, "", {}, "an empty directory name after --directory"},
        // What is none of the options is the switch's, as before: the switch
        // help answers a minus in place of the slash, and later arguments
        // stay unread.
        CommandLineCase{"MinusSwitch", {"-m"}, Run, "", {"-m"}, ""},
        CommandLineCase{"LowerCaseMinusC", {"-c"}, Run, "", {"-c"}, ""},
        CommandLineCase{"ShortHelpIsTheSwitchs", {"-h"}, Run, "", {"-h"}, ""},
        CommandLineCase{"DoubleDash", {"--", "--help"}, Run, "", {"--", "--help"}, ""},
        CommandLineCase{"OtherLongOption", {"--directoryx"}, Run, "", {"--directoryx"}, ""},
        CommandLineCase{"HelpAfterSwitch", {"/m", "--help"}, Run, "", {"/m", "--help"}, ""},
        CommandLineCase{"FolderAfterSwitch", {"/?", "-C", "x"}, Run, "", {"/?", "-C", "x"}, ""}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST(CommandLineTest, HelpListsEveryCtrlAlternativeTheKeyboardHas) {
  const std::string usage = commandLineUsage();
  for (const KeyAlternative& alternative : controlKeyAlternatives()) {
    // Searches backwards for the letter whose Alt key gives the same key. If none does, the loop
    // stops at '[', the character after 'Z', and the pair is not found in the help.
    char letter = 'A';
    while (letter <= 'Z' && altKeyFor(letter) != alternative.key) ++letter;
    // Adding the control code to '@' gives its letter: 64 + 6 = 70, which is 'F'.
    const std::string pair =
        std::string("Ctrl-") + static_cast<char>('@' + alternative.control) + "  Alt-" + letter + " (";
    EXPECT_NE(usage.find(pair), std::string::npos) << pair;
  }
}

TEST(CommandLineTest, VersionNamesTheProgramAndTheDefaultDictionary) {
  const std::string version = versionText();
  // rfind from position 0 can match only at the start, so this is a prefix test; the dictionary's
  // facts after "master.lex: " are left open.
  EXPECT_EQ(version.rfind("quandry " QUANDRY_VERSION "\nmaster.lex: ", 0), 0u) << version;
  EXPECT_EQ(version.back(), '\n');
}

}  // namespace
}  // namespace quandry

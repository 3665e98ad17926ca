/*
 * Runs the built command-line program through the shell and compares its output, messages and exit
 * status with what is expected. Two tests drive the solver screens with scripted keys over the
 * same word lists and demand the same words in the same order from the command. The others check
 * counting, the expansion of patterns and the refusal of bad arguments. The fixture writes the
 * word lists for each test, and both sides find them through the current directory.
 */
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli_process.h"
#include "screens/solver_screen.h"
#include "screens/solver_test_support.h"

namespace quandry {
namespace {

using test_support::linesOf;
using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::writeDictionary;
using test_support::writeFile;
using test_support::writeUserDictionary;

/// What a run of the built quandry-cli gave.
struct CliRun {
  std::string out;
  std::string err;
  // Stays -1 when the program did not exit by itself, for instance when a signal ended it.
  int status = -1;
};

// Runs quandry-cli with the current directory as its data folder and no
// installed dictionary, with the arguments (already quoted for the shell).
CliRun runCli(const std::string& arguments) {
  // A pipe from popen carries standard output alone, so standard error goes to a file that is read
  // once the program has ended.
  const std::string command =
      std::string("QUANDRY_DIR=. XDG_DATA_DIRS=/nonexistent '") + QUANDRY_CLI + "' " + arguments + " 2>cli.err";
  CliRun run;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  // The pipe has been read to its end by now; closing it earlier could cut off a program that is
  // still writing. pclose gives a wait status, from which the exit status has to be taken.
  const int wait = ::pclose(pipe);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  run.err = readFile("cli.err");
  // Removed so that the file does not stay behind among the word lists.
  std::remove("cli.err");
  return run;
}

// Words on a few of the lists, in no order a search would give them.
void writeWordLists() {
  std::vector<std::string> big;
  // Eight first letters times thirteen third letters, every second one from a to y, make 104 words
  // such as "aeast". They all end in "st", so '*st' finds more than the 100 words that the
  // counting test asks for.
  for (char a = 'a'; a <= 'h'; ++a) {
    for (char b = 'a'; b <= 'z'; b += 2) big.push_back(std::string{a, 'e', b} + "st");
  }
  big.insert(big.end(), {"rested", "desert", "deters", "tessera", "steer", "reset", "terse", "trees", "ester", "stere",
                         "seat", "east", "eats", "teas", "tease", "setae", "sate", "state"});
  writeDictionary("master.lex", big);
  writeDictionary("extra.lex", {"etas", "tees", "rete", "tree", "estate"});
  writeUserDictionary("quandry.usr", {"seta", "treest", "zest"});
  writeFile("notes.txt", "not a word list\r\n");
}

class SolverCommandTest : public test_support::SearchScreenTest {
 protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    writeWordLists();
  }
  // A member is constructed before SetUp runs, so the folder exists by the time the word lists are
  // written.
  ScopedTempDir dir;
};

// The words a finished solver search left on screen, in list order.
std::vector<std::string> listedWords(const test_support::CapturingTerminal& terminal, std::size_t wait) {
  std::vector<std::string> words;
  // Reads 19 rows of 4 columns, 76 places in all, row by row from left to right. A caller must
  // make sure that the matches fit on one page, as later pages are not looked at.
  for (int row = 5; row <= 23; ++row) {
    for (int column : {3, 22, 41, 60}) {
      std::string entry = terminal.textAt(wait, column, row, 15);
      // For a blank place find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole entry
      // is erased and then skipped.
      entry.erase(entry.find_last_not_of(' ') + 1);
      if (!entry.empty()) words.push_back(entry);
    }
  }
  return words;
}

TEST_F(SolverCommandTest, TheAnagramSolverAndTheCommandGiveTheSameWordsInTheSameOrder) {
  for (const char* pattern : {"tsae", "eerst", "a?et", "ster*", "[st]@es", "#[!b-z]est", "[r-t]e[st]t*"}) {
    SCOPED_TRACE(pattern);
    // Screens of the pattern before are dropped, so the last completed search looked up below
    // belongs to this one.
    terminal.screens.clear();
    terminal.pushText(pattern);
    terminal.pushKeys({Key::Enter, 'x', Key::Escape});
    runSolver(context, "- Anagram Solver -", SearchMode::AnagramSearch);
    const std::vector<std::string> screen = listedWords(terminal, lastWaitShowing(25, "-Search Completed-"));
    // Without this, a screen and a command that both found nothing would count as agreeing.
    ASSERT_FALSE(screen.empty());
    ASSERT_LT(screen.size(), 76u) << "one page, so the screen holds every match";

    const CliRun cli = runCli(std::string("anagram '") + pattern + "'");
    EXPECT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(linesOf(cli.out, "\n"), screen);
  }
}

TEST_F(SolverCommandTest, AnOutputFileOfTheWordPatternSolverHoldsWhatTheCommandPrints) {
  setFieldDialogs(redirectOutput, nullptr);
  int round = 0;
  for (const char* pattern :
       {"*st", "?e?st", "*e*", "s*", "e3", "[a-c]e?st", "<ster>*", "5-:*&*e*", "s*&*[!e]", "#@#@#"}) {
    SCOPED_TRACE(pattern);
    // A new name for each pattern, round1.out, round2.out and so on, keeps the words of one search
    // out of the file of the next.
    const std::string name = "round" + std::to_string(++round) + ".out";
    terminal.pushKey(Key::AltF);
    terminal.pushText(name);
    terminal.pushKey(Key::Enter);
    terminal.pushText(pattern);
    terminal.pushKeys({Key::Enter, 'x', Key::Escape});
    runSolver(context, "- Word Pattern Solver -", SearchMode::PatternSearch);
    // Keys left over would mean that the screen did not go through the script as planned, and the
    // file could not be relied on.
    ASSERT_EQ(terminal.keysLeft(), 0u);

    // The solver's file ends its lines with "\r\n" and the command with "\n", so both are split
    // into words before they are compared.
    const std::vector<std::string> saved = linesOf(readFile(name), "\r\n");
    const CliRun cli = runCli(std::string("pattern '") + pattern + "'");
    EXPECT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(linesOf(cli.out, "\n"), saved);
    EXPECT_FALSE(saved.empty());
  }
}

TEST_F(SolverCommandTest, CountPrintsOnlyTheNumber) {
  const CliRun all = runCli("pattern '*st'");
  const CliRun count = runCli("pattern --count '*st'");
  EXPECT_EQ(count.status, 0);
  EXPECT_EQ(count.out, std::to_string(linesOf(all.out, "\n").size()) + "\n");
  EXPECT_GT(linesOf(all.out, "\n").size(), 100u);
  // The option may also follow the pattern. A lone '*' fits every word in either mode, so both
  // counts must agree.
  EXPECT_EQ(runCli("anagram '*' --count").out, runCli("pattern --count '*'").out);
}

TEST_F(SolverCommandTest, NothingFoundExitsWithOne) {
  const CliRun run = runCli("pattern 'qqq'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const CliRun count = runCli("anagram --count 'qqq'");
  EXPECT_EQ(count.status, 1);
  // With --count the number is printed even when it is 0, though the exit status still tells that
  // nothing was found.
  EXPECT_EQ(count.out, "0\n");
}

TEST_F(SolverCommandTest, PatternsAreExpandedAndLowerCased) {
  EXPECT_EQ(runCli("pattern 'S1A2'").out, runCli("pattern 's?a?"
                                                 "?'")
                                              .out);
  // A 0 adds no '?', which leaves 's?at', and "seat" is the only word on the lists that fits.
  EXPECT_EQ(runCli("pattern '0S1A0T0'").out, "seat\n");
}

TEST_F(SolverCommandTest, AMalformedPatternIsToldOnOneLineWithTwo) {
  const CliRun run = runCli("pattern 'ab[cd'");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Positions count from 1: the '[' is the third character, as is the '<' in the anagram below.
  EXPECT_EQ(run.err,
            "quandry-cli: the pattern 'ab[cd' cannot be searched at character 3: the [ has no ] to close it\n");
  const CliRun anagram = runCli("anagram 'st<ar>'");
  EXPECT_EQ(anagram.status, 2);
  EXPECT_EQ(anagram.err,
            "quandry-cli: the pattern 'st<ar>' cannot be searched at character 3: letters in any order, <...>, mean "
            "nothing in an anagram\n");
}

struct RefusedCase {
  const char* arguments;
  const char* message;
};

// GoogleTest finds this function by the type of its argument, so it must stay in the namespace of
// RefusedCase. A failing case is then named by its arguments instead of by the raw bytes of the
// struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.arguments << '"'; }

// Built on the fixture with word lists, so a refusal here cannot come from a folder without any.
class SolverCommandRefusalTest : public SolverCommandTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SolverCommandRefusalTest, IsRefusedOnStandardErrorWithTwo) {
  const CliRun run = runCli(GetParam().arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Looks for a part of the message, so a case may give just the words that matter; one that ends
  // in "\n" also fixes the end of the line.
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// The lengths follow from the expansion: 'a20b20' is 1 + 20 + 1 + 20 = 42, and '[a-z]35' is 36
// because a set counts as one character. 65536 would wrap to 0 in 16 bits and 99999999999 does not
// fit in 32, so these two cases show that a large count is held at "at least 1000" instead of
// coming out small.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SolverCommandRefusalTest,
    ::testing::Values(
        RefusedCase{"pattern '36'", "quandry-cli: the pattern '36' expands to 36 characters; at most 35 are allowed\n"},
        RefusedCase{"anagram '65536'",
                    "quandry-cli: the pattern '65536' expands to at least 1000 characters; at most 35 are allowed\n"},
        RefusedCase{"pattern '99999999999'", "expands to at least 1000 characters"},
        RefusedCase{"pattern 'a20b20'", "the pattern 'a20b20' expands to 42 characters"},
        RefusedCase{"pattern ''", "the pattern is empty"}, RefusedCase{"pattern 'caf\xc3\xa9'", "not '\xc3\xa9'\n"},
        RefusedCase{"pattern 'a\x01'", "not '\\x01'\n"}, RefusedCase{"pattern 'a\xff'", "not '\\xFF'\n"},
        RefusedCase{"pattern", "no pattern given"}, RefusedCase{"pattern 'ab' 'cd'", "only one pattern"},
        RefusedCase{"pattern 'a b'", "not ' '"}, RefusedCase{"anagram 'ab!'", "a ! stands only first in brackets"},
        RefusedCase{"anagram 'a&b'", "a & means nothing in an anagram"}, RefusedCase{"pattern 'a.b'", "not '.'"},
        RefusedCase{"pattern '5-3:*'", "the length range runs backwards"},
        RefusedCase{"pattern '3-5:6'", "no word of 1 to 15 letters has the length asked for"},
        RefusedCase{"pattern '[a-z]35'", "the pattern '[a-z]35' expands to 36 characters"},
        RefusedCase{"pattern --order 'ab'", "unknown option '--order'"},
        RefusedCase{"pattern --sort=size 'ab'", "--sort takes score or length, not 'size'"},
        RefusedCase{"pattern --min-score=101 'ab'", "--min-score takes a score from 0 to 100, not '101'"},
        RefusedCase{"anagram --min-score=-1 'ab'", "--min-score takes a score from 0 to 100, not '-1'"},
        RefusedCase{"pattern -m 0 'ab'", "--max takes a number of answers, 1 or more, not '0'"},
        RefusedCase{"pattern --max=many 'ab'", "--max takes a number of answers, 1 or more, not 'many'"}));

}  // namespace
}  // namespace quandry

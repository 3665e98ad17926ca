// quandry-cli as a Unix program: its options, its help, its data folder and
// what it says when there is nothing to search.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "cpu_affinity.h"
#include "named_case.h"
#include "temp_dir.h"

namespace quandry {
namespace {

namespace fs = std::filesystem;
using test_support::CliLimits;
using test_support::CliResult;
using test_support::linesOf;
using test_support::PrintTo;
using test_support::runQuandryCli;

/// A folder with a small dictionary, built by the program itself.
class CliConventionsTest : public ::testing::Test {
 protected:
  // Each test gets its own dictionary: `build` reads the words from standard input, which the "-"
  // names and the second argument supplies. The words are out of alphabetical order here, while
  // the searches below expect them sorted. When the ASSERT fails, GoogleTest skips the test body,
  // so no test runs without words.lex.
  void SetUp() override {
    const CliResult built = runQuandryCli({"build", "-o", "words.lex", "-"}, "shoe\nshod\nslow\nshow\nsofa\nspa\n");
    ASSERT_EQ(built.exitStatus, 0) << built.err;
  }
  // A member is constructed before SetUp runs, so the relative path words.lex already lands in
  // this folder.
  test_support::ScopedTempDir dir_;
};

// One command line and what it must produce. A case that leaves errLines out gets 0, which demands
// a silent standard error and not just the right status.
struct OptionCase {
  // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
  // letters, digits or underscores.
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* out;           // all of standard output
  const char* err;           // the first line of standard error
  std::size_t errLines = 0;  // how many lines it has
};

class OptionForms : public CliConventionsTest, public ::testing::WithParamInterface<OptionCase> {};

// Compares standard output whole, but of standard error only the first line and the number of
// lines. A usage line after the error is therefore counted here, while its wording is left to
// UsageErrorsOfACommandEndWithItsUsage.
TEST_P(OptionForms, AreTakenAsGrepTakesThem) {
  const CliResult result = runQuandryCli(GetParam().arguments);
  EXPECT_EQ(result.exitStatus, GetParam().status) << result.err;
  EXPECT_EQ(result.out, GetParam().out);
  const std::vector<std::string> lines = linesOf(result.err);
  EXPECT_EQ(lines.size(), GetParam().errLines) << result.err;
  // linesOf hands out lines without their line feed, so it is put back for the comparison. The
  // test for empty comes first because a silent run has no lines[0].
  EXPECT_EQ(lines.empty() ? "" : lines[0] + "\n", GetParam().err);
}

// What s?o? finds in words.lex: shoe, shod, show and slow have four letters with an o in third
// place, while sofa has an f there and spa is too short.
const char* const kFourWords = "shod\nshoe\nshow\nslow\n";
const char* const kPatternUsage =
    "usage: quandry-cli pattern [-c|--count] [--sort=score|length] [--min-score=N] [-m N] PATTERN\n";

// Two error lines mean the message and a usage line; one means the message alone, as for a folder
// that cannot be entered or a pattern that cannot be searched. A joined value starts right after
// its letter: "-shoes" is -s with the letters hoes, which make shoe but neither shod nor show, and
// "-cshoes" is -c followed by the same -s. In "-qx" only the first unknown letter is reported. Of
// two -C options the later wins, so "nowhere" before the command raises no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionForms,
    ::testing::Values(
        OptionCase{"Plain", {"pattern", "s?o?"}, 0, kFourWords, ""},
        OptionCase{"SlashForQuestionMark", {"pattern", "s/o/"}, 0, kFourWords, ""},
        OptionCase{"SwitchBeforeOperand", {"pattern", "--count", "s?o?"}, 0, "4\n", ""},
        OptionCase{"SwitchAfterOperand", {"anagram", "oesh", "--count"}, 0, "1\n", ""},
        OptionCase{"DashesBeforeOperand", {"pattern", "--", "s?o?"}, 0, kFourWords, ""},
        OptionCase{"ShortValueJoined", {"complex", "*", "-shoes"}, 0, "shoe\n", ""},
        OptionCase{"ShortValueApart", {"complex", "*", "-s", "hoes"}, 0, "shoe\n", ""},
        OptionCase{"LongValueWithEquals", {"complex", "--source=hoes", "*"}, 0, "shoe\n", ""},
        OptionCase{"LongValueApart", {"complex", "*", "--source", "hoes", "--count"}, 0, "1\n", ""},
        OptionCase{"DirectoryJoined", {"-C.", "pattern", "s?o?"}, 0, kFourWords, ""},
        OptionCase{"DirectoryLong", {"--directory=.", "pattern", "sh*"}, 0, "shod\nshoe\nshow\n", ""},
        OptionCase{
            "UnknownLongOption", {"pattern", "--bogus", "s?o?"}, 2, "", "quandry-cli: unknown option '--bogus'\n", 2},
        OptionCase{"UnknownShortOption", {"pattern", "-x", "s?o?"}, 2, "", "quandry-cli: unknown option '-x'\n", 2},
        OptionCase{
            "LongOptionWithoutValue", {"complex", "*", "--source"}, 2, "", "quandry-cli: --source needs a value\n", 2},
        OptionCase{
            "SwitchGivenAValue", {"pattern", "--count=3", "s?o?"}, 2, "", "quandry-cli: --count takes no value\n", 2},
        OptionCase{"AbbreviatedSwitchGivenAValue",
                   {"complex", "*", "--use=yes"},
                   2,
                   "",
                   "quandry-cli: --use-all takes no value\n",
                   2},
        OptionCase{"ShortCount", {"pattern", "-c", "s?o?"}, 0, "4\n", ""},
        OptionCase{"ShortCountOfComplex", {"complex", "-cshoes", "*"}, 0, "1\n", ""},
        OptionCase{"DirectoryAfterTheCommand", {"pattern", "-C", ".", "s?o?"}, 0, kFourWords, ""},
        OptionCase{"DirectoryAfterTheOperand", {"anagram", "oesh", "--directory=."}, 0, "shoe\n", ""},
        OptionCase{"DirectoryOfTheCommandComesLast", {"-C", "nowhere", "pattern", "-C.", "s?o?"}, 0, kFourWords, ""},
        OptionCase{"UnknownShortOptionAfterALongOne",
                   {"complex", "--source=x", "-qx", "*"},
                   2,
                   "",
                   "quandry-cli: unknown option '-q'\n",
                   2},
        OptionCase{"TwoOperands", {"pattern", "s?o?", "sh*"}, 2, "", "quandry-cli: only one pattern may be given\n", 2},
        OptionCase{"OptionAfterDashesIsAnOperand",
                   {"pattern", "--", "--count"},
                   2,
                   "",
                   "quandry-cli: the pattern '--count' cannot be searched at character 1: a - belongs in brackets, as "
                   "in [a-e], or in a prefix, as in 3-5:\n",
                   1},
        OptionCase{"MissingDirectory", {"-C"}, 2, "", "quandry-cli: missing directory after '-C'\n", 2},
        OptionCase{"ThreadsLong", {"--threads=2", "pattern", "s?o?"}, 0, kFourWords, ""},
        OptionCase{"ThreadsShort", {"-j1", "pattern", "s?o?"}, 0, kFourWords, ""},
        OptionCase{"NoThreads",
                   {"--threads=0", "pattern", "s?o?"},
                   2,
                   "",
                   "quandry-cli: --threads takes a count from 1 to 64, not '0'\n",
                   2},
        OptionCase{"ThreadsNotACount",
                   {"-j", "4x", "pattern", "s?o?"},
                   2,
                   "",
                   "quandry-cli: --threads takes a count from 1 to 64, not '4x'\n",
                   2},
        OptionCase{
            "MissingThreadCount", {"--threads"}, 2, "", "quandry-cli: missing thread count after '--threads'\n", 2},
        OptionCase{"DirectoryThatDoesNotExist",
                   {"-C", "nowhere", "pattern", "s?o?"},
                   2,
                   "",
                   "quandry-cli: cannot work in nowhere: No such file or directory\n",
                   1},
        OptionCase{"DirectoryThatIsAFile",
                   {"-Cwords.lex", "dump", "words.lex"},
                   2,
                   "",
                   "quandry-cli: cannot work in words.lex: Not a directory\n",
                   1}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

/// The thread count --version reports.
std::string threadsOf(const CliResult& result) {
  // The label is 16 characters long, so the number starts at at + 16 and runs to the line feed.
  // With the label at 20 and the line feed at 37, the length is 37 - 20 - 16 = 1, one digit.
  // Without the label the result is "none", which equals none of the expected counts.
  const std::size_t at = result.out.find("Search threads: ");
  return at == std::string::npos ? "none" : result.out.substr(at + 16, result.out.find('\n', at) - at - 16);
}

// Walks up the order of precedence: the CPUs the process may use give the default, QUANDRY_THREADS
// overrides them, and the option overrides both.
TEST_F(CliConventionsTest, TheThreadCountFitsTheCpusAndCanBeSet) {
  {
    // As under taskset: the program starts with the affinity of this thread.
    const test_support::CpuAffinity oneCpu(1);
    // If the affinity could not be set, the "1" below would depend on the machine, so the test
    // stops here.
    ASSERT_TRUE(oneCpu.held());
    EXPECT_EQ(threadsOf(runQuandryCli({"--version"})), "1");
    // An explicit count is not cut down to the CPUs at hand: 6 threads stay 6 on one CPU.
    EXPECT_EQ(threadsOf(runQuandryCli({"--threads=6", "--version"})), "6");
  }
  const test_support::CpuAffinity twoCpus(2);
  // Where two CPUs cannot be held, only this check is skipped; those after it set the count
  // themselves and hold on a smaller machine too.
  if (twoCpus.held()) {
    EXPECT_EQ(threadsOf(runQuandryCli({"--version"})), "2");
  }
  EXPECT_EQ(threadsOf(runQuandryCli({"--version"}, "", 0, CliLimits{.environment = {"QUANDRY_THREADS=3"}})), "3");
  EXPECT_EQ(threadsOf(runQuandryCli({"-j", "5", "--version"}, "", 0, CliLimits{.environment = {"QUANDRY_THREADS=3"}})),
            "5");
  // A bad count in the environment is only a warning and the search still runs, whereas the same
  // mistake in --threads ends with status 2 in the cases above.
  const CliResult junk = runQuandryCli({"pattern", "s?o?"}, "", 0, CliLimits{.environment = {"QUANDRY_THREADS=all"}});
  EXPECT_EQ(junk.exitStatus, 0);
  EXPECT_EQ(junk.out, kFourWords);
  // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(junk.err.rfind("quandry-cli: QUANDRY_THREADS='all' is not a thread count from 1 to 64", 0), 0u) << junk.err;
}

TEST_F(CliConventionsTest, ShortAndLongVersionSayTheSame) {
  const CliResult shortForm = runQuandryCli({"-V"});
  const CliResult longForm = runQuandryCli({"--version"});
  EXPECT_EQ(shortForm.exitStatus, 0);
  EXPECT_EQ(longForm.exitStatus, 0);
  EXPECT_EQ(shortForm.out, longForm.out);
  // An ASSERT, because the next check takes element 0, which an empty output would not have.
  ASSERT_FALSE(linesOf(shortForm.out).empty());
  EXPECT_EQ(linesOf(shortForm.out)[0], "quandry-cli " QUANDRY_VERSION);
}

// Supplies what the OptionForms cases leave out: they count the second line of a usage error, and
// this reads it.
TEST_F(CliConventionsTest, UsageErrorsOfACommandEndWithItsUsage) {
  const CliResult result = runQuandryCli({"pattern", "-x", "s?o?"});
  ASSERT_EQ(linesOf(result.err).size(), 2u) << result.err;
  EXPECT_EQ(linesOf(result.err)[1] + "\n", kPatternUsage);
}

// Takes the command names from the program's own help, so a command added there has its help
// checked here without a change to the test.
TEST_F(CliConventionsTest, EveryHelpLineFitsEightyColumns) {
  const CliResult help = runQuandryCli({"--help"});
  ASSERT_EQ(help.exitStatus, 0);
  std::vector<std::string> commands;
  bool inCommands = false;
  for (const std::string& line : linesOf(help.out)) {
    // size() counts bytes, which equals columns only as long as the help is plain ASCII.
    EXPECT_LE(line.size(), 80u) << line;
    if (line == "Commands:") inCommands = true;
    if (line.empty()) inCommands = false;
    // A command's line is indented by exactly two blanks. A third blank marks a deeper line that
    // names no command, and the heading itself fails the test for blanks.
    if (inCommands && line.size() > 2 && line[0] == ' ' && line[1] == ' ' && line[2] != ' ') {
      // Cuts the word after the indent: in "  pattern ..." the next blank is at 9, so 9 - 2 = 7
      // characters are taken. On a line with nothing after the name, find gives npos and substr
      // takes the rest.
      commands.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  // Without a lower bound, a renamed heading would leave the list empty and the loop below would
  // pass without checking a thing.
  EXPECT_GE(commands.size(), 7u);
  for (const std::string& command : commands) {
    const CliResult own = runQuandryCli({command, "--help"});
    EXPECT_EQ(own.exitStatus, 0) << command;
    EXPECT_EQ(own.out.rfind("usage: quandry-cli " + command, 0), 0u) << own.out;
    for (const std::string& line : linesOf(own.out)) EXPECT_LE(line.size(), 80u) << command << ": " << line;
  }
}

// A command and the texts its help must contain, in whatever order and place.
struct HelpCase {
  const char* command;
  std::vector<std::string> tells;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HelpCase; otherwise a case is shown as raw bytes.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.command; }

class SearchCommandHelp : public CliConventionsTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(SearchCommandHelp, ExplainsThePatternLanguage) {
  const CliResult help = runQuandryCli({GetParam().command, "--help"});
  ASSERT_EQ(help.exitStatus, 0);
  for (const std::string& text : GetParam().tells) EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

// The parts of the pattern language that pattern and complex share. The blanks inside the strings
// are searched for as well, so moving the help's description column breaks these checks.
const std::vector<std::string> kLanguage = {"? or /",
                                            "a run of digits: that many ?",
                                            "@            a vowel",
                                            "#            a consonant",
                                            "[sz]",
                                            "[!sz] [^sz]",
                                            "<tra>",
                                            "3-5:",
                                            "5-:",
                                            "&            between two patterns",
                                            "at most 35 characters"};

// Takes the list by value and appends the shared lines to that copy, so kLanguage stays unchanged
// for the next caller.
std::vector<std::string> withLanguage(std::vector<std::string> more) {
  more.insert(more.end(), kLanguage.begin(), kLanguage.end());
  return more;
}

// The anagram case lists its texts by hand instead of using withLanguage, since its help says that
// part of the language means nothing there.
INSTANTIATE_TEST_SUITE_P(
    Commands, SearchCommandHelp,
    ::testing::Values(HelpCase{"pattern", withLanguage({"quandry-cli pattern '[bc]at'"})},
                      HelpCase{"anagram", {"Tiles", "@            a vowel", "[!sz] [^sz]", "mean nothing here"}},
                      HelpCase{"complex",
                               withLanguage({"a blank      separates the word patterns", "!            the Source",
                                             "-s SOURCE", "a capital letter may be used any", "-i INCLUDE",
                                             "-e EXCLUDE", "--use-all", "--no-permutations"})}));

/// A start folder, a home and an installation whose master.lex holds a few words.
class CliDataFolderTest : public ::testing::Test {
 protected:
  // Without -o, build writes master.lex into the current folder, so the process moves into the
  // installation to build and then to start, where the tests begin. The second move uses an
  // absolute path because the first has changed what a relative one means.
  void SetUp() override {
    ASSERT_TRUE(fs::create_directories("installed/quandry"));
    ASSERT_TRUE(fs::create_directory("start"));
    fs::current_path("installed/quandry");
    ASSERT_EQ(runQuandryCli({"build", "-"}, "shoe\nslow\nsofa\n").exitStatus, 0);
    fs::current_path(dir.path() + "/start");
    // The order matters: tests replace QUANDRY_DIR through front() and XDG_DATA_DIRS through
    // back(), so a new entry belongs between them. The program appends /quandry to the data paths,
    // which makes data/quandry the personal folder.
    limits.environment = {"QUANDRY_DIR=", "XDG_DATA_HOME=" + dir.path() + "/data",
                          "XDG_DATA_DIRS=" + dir.path() + "/installed"};
  }
  // Reads limits at each call, so a test can change the environment between two runs. Standard
  // input is empty, which is why a build through here makes a dictionary without words.
  CliResult run(const std::vector<std::string>& arguments) { return runQuandryCli(arguments, "", 0, limits); }

  test_support::ScopedTempDir dir;
  CliLimits limits;
};

TEST_F(CliDataFolderTest, AWordListInTheCurrentDirectoryIsSearchedOnlyWhenTheDirectoryIsNamed) {
  ASSERT_EQ(run({"build", "-o", "mine.lex", "-"}).exitStatus, 0);  // an empty one
  ASSERT_EQ(runQuandryCli({"build", "-o", "more.lex", "-"}, "scow\n", 0, limits).exitStatus, 0);
  EXPECT_EQ(run({"pattern", "s?o?"}).out, "shoe\nslow\n");
  // Results come dictionary by dictionary: master.lex, the empty mine.lex, then more.lex. That is
  // why scow stands last although it sorts before shoe.
  EXPECT_EQ(run({"-C", ".", "pattern", "s?o?"}).out, "shoe\nslow\nscow\n") << "in name order";
  // Naming the folder in the environment must act just as -C does.
  limits.environment.front() = "QUANDRY_DIR=.";
  EXPECT_EQ(run({"pattern", "s?o?"}).out, "shoe\nslow\nscow\n");
  // is_empty throws for a path that does not exist, so this also requires that the runs above made
  // the folder.
  EXPECT_TRUE(fs::is_empty(dir.path() + "/data/quandry")) << "nothing is copied into the personal folder";
}

TEST_F(CliDataFolderTest, WithNoDictionaryAnywhereTheSearchesSaySoAndExitTwo) {
  // Points the installation at a folder that does not exist; the personal one is made but empty,
  // so neither place offers a dictionary.
  limits.environment.back() = "XDG_DATA_DIRS=" + dir.path() + "/nowhere";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"pattern", "s?o?"}, {"anagram", "shoe"}, {"complex", "* *", "-s", "shoe"}}) {
    const CliResult result = run(arguments);
    EXPECT_EQ(result.exitStatus, 2) << arguments[0];
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quandry-cli: no dictionary found: none is installed, and " + dir.path() +
                              "/data/quandry holds no *.lex file and no quandry.usr\n");
  }
  EXPECT_TRUE(fs::is_directory(dir.path() + "/data/quandry")) << "the personal folder is made";
}

TEST_F(CliDataFolderTest, AFolderThatCannotBeMadeIsNamedTheInstalledDictionaryIsSearchedAndNoWordIsAdded) {
  // A regular file at the place of the parent makes creating data/quandry fail with "Not a
  // directory", even for root, whom permissions would not stop.
  test_support::writeFile(dir.path() + "/data", "a file where a folder should be");
  test_support::writeFile("quandry.usr", "zork\r\n");
  const CliResult result = run({"pattern", "s?o?"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, "shoe\nslow\n");
  EXPECT_EQ(result.err, "quandry-cli: cannot create the data folder " + dir.path() +
                            "/data/quandry: Not a directory; searching the installed dictionaries alone\n");
  // A search can fall back on the installed dictionaries, but a new word has nowhere to go, so the
  // same failure is now an error.
  const CliResult added = run({"add", "zork"});
  EXPECT_EQ(added.exitStatus, 2);
  EXPECT_EQ(added.err, "quandry-cli: cannot add zork: there is no data folder (cannot create " + dir.path() +
                           "/data/quandry: Not a directory)\n");
  EXPECT_FALSE(fs::exists(dir.path() + "/installed/quandry/quandry.usr")) << "nothing is written beside the installed";
  // The content is compared, and not just the file's existence, because zork is the very word that
  // add was given.
  EXPECT_EQ(test_support::readFile("quandry.usr"), "zork\r\n") << "nor in the start folder";
}

TEST_F(CliDataFolderTest, ACopyOfTheDefaultDictionaryInThePersonalFolderNeverHidesTheInstalledOne) {
  ASSERT_TRUE(fs::create_directories(dir.path() + "/data/quandry"));
  // Byte for byte the installed file, which is what lets the program pass over it in silence.
  fs::copy_file(dir.path() + "/installed/quandry/master.lex", dir.path() + "/data/quandry/master.lex");
  CliResult result = run({"pattern", "s?o?"});
  EXPECT_EQ(result.out, "shoe\nslow\n");
  EXPECT_EQ(result.err, "") << "an identical copy is passed over without a word";

  // A copy left by an older installation (or the user's own list) is named.
  fs::current_path(dir.path() + "/data/quandry");
  // Replaces the identical copy with one that holds only shod, a word the installed list lacks, so
  // the output tells which of the two was searched.
  ASSERT_EQ(runQuandryCli({"build", "--force", "-"}, "shod\n", 0, limits).exitStatus, 0);
  fs::current_path(dir.path() + "/start");
  result = run({"pattern", "s?o?"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "shoe\nslow\n");
  EXPECT_EQ(result.err, "quandry-cli: " + dir.path() +
                            "/data/quandry/master.lex is not searched: the installed master.lex is searched in its "
                            "place (give it another name to search it too)\n");
  EXPECT_EQ(run({"-C", dir.path() + "/data/quandry", "pattern", "s?o?"}).out, "shoe\nslow\n")
      << "the same folder named outright";

  // In a folder of the user's own, a master.lex replaces the installed one.
  fs::copy_file(dir.path() + "/data/quandry/master.lex", "master.lex");
  // The file copied here holds only shod. Neither shoe nor slow appears, so the installed
  // master.lex is left out altogether, and without a message.
  result = run({"-C", ".", "pattern", "s?o?"});
  EXPECT_EQ(result.out, "shod\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(CliDataFolderTest, ADeletedDataFolderIsNamedByItsPathNotAsDot) {
  // Absolute, because the shell opens it from inside the removed folder, where no file can be
  // created.
  const std::string err = dir.path() + "/err";
  // Goes through a shell because the folder has to vanish while it is the current one, after which
  // the program starts in it. On Linux the kernel reports such a folder as its old path with "
  // (deleted)" after it. The quotes keep the shell from expanding a*.
  const std::string command =
      "mkdir gone && cd gone && rmdir ../gone && export PWD && XDG_DATA_DIRS=/nowhere "
      "XDG_DATA_HOME=/nowhere QUANDRY_DIR= " QUANDRY_CLI " -C . pattern 'a*' 2>" +
      err;
  const int status = std::system(command.c_str());
  // WEXITSTATUS means something only if the program exited by itself, so WIFEXITED is asked first.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  const std::string said = test_support::readFile(err);
  EXPECT_NE(said.find(" " + dir.path() + "/start/gone (deleted) holds no *.lex file"), std::string::npos) << said;
}

TEST_F(CliConventionsTest, AnUnreadableDictionaryIsNamedAndTheOthersAreSearched) {
  test_support::writeFile("locked.lex", std::string(1560, '\0'));
  ASSERT_EQ(::chmod("locked.lex", 0), 0);
  // Lets the unprivileged user that asNobody selects enter and list the folder, so that locked.lex
  // is the only thing it cannot read.
  ASSERT_EQ(::chmod(".", 0755), 0);
  CliLimits limits;
  limits.asNobody = true;  // as root every file is readable
  const CliResult result = runQuandryCli({"pattern", "s?o?"}, "", 0, limits);
  // The words found elsewhere are still printed, but status 2 tells a script that the result may
  // be incomplete.
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, kFourWords);
  EXPECT_EQ(result.err, "quandry-cli: cannot read the dictionary " + dir_.path() + "/locked.lex: Permission denied\n");
}

TEST_F(CliConventionsTest, ControlCharactersOfAFileNameReachNoTerminal) {
  // Holds terminal sequences that set the window title and clear the screen, besides a line feed,
  // a tab and a DEL. Printed raw, they would act on the user's terminal and split the message.
  const std::string name = "\x1b]0;owned\x07\x1b[2J\nlocked\t\x7f.lex";
  test_support::writeFile(name, std::string(1560, '\0'));
  ASSERT_EQ(::chmod(name.c_str(), 0), 0);
  ASSERT_EQ(::chmod(".", 0755), 0);
  CliLimits limits;
  limits.asNobody = true;
  const CliResult result = runQuandryCli({"pattern", "s?o?"}, "", 0, limits);
  EXPECT_EQ(result.exitStatus, 2);
  // Line feed and tab appear as \n and \t, the other control characters as \x and two hex digits,
  // so the message remains one line and the file can still be recognized.
  EXPECT_EQ(result.err, "quandry-cli: cannot read the dictionary " + dir_.path() +
                            "/\\x1b]0;owned\\x07\\x1b[2J\\nlocked\\t\\x7f.lex: Permission denied\n");
}

TEST_F(CliConventionsTest, NoFileHandleForTheDirectorySearchIsAnErrorNotAnEmptyResult) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-C", ".", "pattern", "s?o?"},
                                                    {"-C", ".", "complex", "* *", "-s", "shoes"},
                                                    {"pattern", "s?o?"}}) {
    CliLimits limits;
    // The preloaded library makes the directory search run out of handles, so the failure does not
    // depend on the machine's real limits.
    limits.environment = {std::string("LD_PRELOAD=") + QUANDRY_NO_DIRECTORY_HANDLES};
    const CliResult result = runQuandryCli(arguments, "", 0, limits);
    EXPECT_EQ(result.exitStatus, 2) << arguments[2];
    EXPECT_EQ(result.out, "");
    // This is the message of CliEngineHost::noFileHandles; the text of errno after it gives "Too
    // many open files".
    EXPECT_NE(result.err.find("there are no more files available"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Too many open files"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("READ ONLY"), std::string::npos) << result.err;
    EXPECT_EQ(linesOf(result.err).size(), 1u) << result.err;
  }
  EXPECT_FALSE(fs::exists("words.{}"));
}

}  // namespace
}  // namespace quandry

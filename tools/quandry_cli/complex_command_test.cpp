// complex, run as the built program, against the Complex Search screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "dictionary/subsets.h"
#include "directory_snapshot.h"
#include "screens/complex_form.h"
#include "screens/complex_screen.h"
#include "screens/screen_state.h"
#include "screens/solver_test_support.h"
#include "search/phrase_test_support.h"
#include "search/search_criteria.h"

namespace quandry {
namespace {

using namespace Key;
using test_support::CliResult;
using test_support::directoryContents;
using test_support::linesOf;
using test_support::readFile;
using test_support::runQuandryCli;
using test_support::writeDictionary;
using test_support::writeFile;
using test_support::writeUserDictionary;
using Lines = std::vector<std::string>;

/// The files a test leaves behind, other than the dictionaries themselves.
std::map<std::string, std::string> subsetFiles() {
  // Holds names and contents, so comparing two of these maps shows a subset added, removed or
  // rewritten. A file called just ".{}" is not counted.
  std::map<std::string, std::string> subsets;
  for (const std::string& name : test_support::directoryNames()) {
    if (name.size() > 3 && name.substr(name.size() - 3) == ".{}") subsets[name] = readFile(name);
  }
  return subsets;
}

/// TMPDIR, where quandry-cli makes its private subset folder, for one scope.
class ScopedTmpDir {
 public:
  // The program gets the new value because ArgumentVector copies the environment at the start of
  // each run, so this object must exist before runQuandryCli is called. The old value is copied
  // first, as setenv may invalidate the pointer that getenv returned.
  explicit ScopedTmpDir(const std::string& value) {
    if (const char* saved = std::getenv("TMPDIR")) saved_ = saved;
    ::setenv("TMPDIR", value.c_str(), 1);
  }
  // A variable that was not set is removed again rather than left empty, which a program could
  // tell apart.
  ~ScopedTmpDir() {
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  // A copy would put the old value back a second time, perhaps in the middle of another scope.
  ScopedTmpDir(const ScopedTmpDir&) = delete;
  ScopedTmpDir& operator=(const ScopedTmpDir&) = delete;

 private:
  std::optional<std::string> saved_;
};

// Each test starts with two dictionaries and a user dictionary under relative names. As a member,
// dir exists before SetUp writes them and lasts until after TearDown.
class ComplexCommandTest : public test_support::SearchScreenTest {
 protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    writeDictionary("master.lex", test_support::smallRealWordList());
    writeDictionary("extra.lex", {"ox", "yes", "toy", "nth", "zest", "yeti", "stony"});
    writeUserDictionary("quandry.usr", {"yo", "sty", "tsk", "gent", "tryst", "stoned"});
  }
  void TearDown() override {
    // A test may leave a file read-only, as the one with "extra.{}" does; the modes are put back
    // while the files are still there.
    for (const std::string& name : test_support::directoryNames()) ::chmod(name.c_str(), 0644);
    SearchScreenTest::TearDown();
  }
  test_support::ScopedTempDir dir;
};

/// A search as the screen's form takes it, and as the command line gives it.
struct SameCase {
  // The fields from pattern to noPermutations drive the screen, and arguments must say the same
  // for the command line. The test adds only "complex" and the pattern to them, so a change to one
  // side needs the same change on the other.
  const char* name;
  const char* pattern;
  const char* source;
  const char* include;
  const char* exclude;
  bool useAll;
  bool noPermutations;
  std::vector<std::string> arguments;
  std::string warning = "";  // what the command line writes on standard error
};

// GoogleTest finds this by argument type, so it must stay in the namespace of SameCase. Without it
// a failure would print the bytes of the struct.
void PrintTo(const SameCase& c, std::ostream* os) { *os << c.name; }

class ComplexCommandSameTest : public ComplexCommandTest, public ::testing::WithParamInterface<SameCase> {
 protected:
  /// Runs the screen's search once with the output file open, so that every
  /// match goes to the file without a page pause, and returns the file's lines.
  Lines screenLines(const SameCase& c) {
    // All keys are queued before the screen runs, so they must follow its fields exactly. The
    // first ones open the output file, which has to happen before the search starts.
    setFieldDialogs(redirectOutput, nullptr);
    terminal.pushKey(AltF);
    terminal.pushText("screen.out");
    terminal.pushKey(Enter);
    terminal.pushText(c.pattern);
    terminal.pushKey(Enter);
    terminal.pushText(c.source);
    // A blank or a '!' makes the pattern a phrase, and that decides which fields follow the
    // Source: the two switches for a phrase, Include and Exclude for one word.
    if (std::string(c.pattern).find_first_of(" !") != std::string::npos) {
      terminal.pushKey(Enter);  // to Use All Source
      if (c.useAll) terminal.pushKey(' ');
      // The switch for permutations lies one Enter beyond Use All Source, where the cursor still
      // is whether or not that one was set.
      if (c.noPermutations) terminal.pushKeys({Enter, ' '});
    } else {
      terminal.pushKey(Enter);
      terminal.pushText(c.include);
      terminal.pushKey(Enter);
      terminal.pushText(c.exclude);
    }
    terminal.pushKeys({F10, 'x', Escape});
    EXPECT_EQ(complexSearchScreen(context, kComplexSearchTitle, SearchMode::PatternSearch), 0);
    // A key left over would mean that the screen had other fields than the keys were meant for,
    // and that the lines below came from another search.
    EXPECT_EQ(terminal.keysLeft(), 0u);
    // The screen's file ends its lines with "\r\n", the program's output with "\n", so each is
    // split by its own ending before they are compared.
    const Lines lines = linesOf(readFile("screen.out"), "\r\n");
    std::remove("screen.out");
    return lines;
  }
};

TEST_P(ComplexCommandSameTest, PrintsWhatTheScreenListsInTheSameOrder) {
  const SameCase& c = GetParam();
  Lines expected = screenLines(c);
  // With nothing expected, a program that printed nothing would pass.
  ASSERT_FALSE(expected.empty());
  const bool phrases = std::string(c.pattern).find_first_of(" !") != std::string::npos;
  for (std::string& line : expected) {
    if (phrases) {
      // The blank is checked before it is dropped, so the last letter of a word can't be lost
      // unnoticed. After this "garden " compares equal to the program's "garden".
      ASSERT_EQ(line.back(), ' ') << "the output file has a blank after every word";
      line.pop_back();
    }
  }
  // Taken after the screen's search, which may leave subsets in this folder, and before the
  // program runs. The comparison at the end then shows that the program touched none of them.
  const std::map<std::string, std::string> subsetsBefore = subsetFiles();

  std::vector<std::string> arguments = {"complex", c.pattern};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const CliResult run = runQuandryCli(arguments);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // Standard error is compared whole, so a warning that no case asks for fails the test as well.
  EXPECT_EQ(run.err, c.warning);
  EXPECT_EQ(linesOf(run.out, "\n"), expected);

  // The same search again, printing only the number, which must agree with the lines the screen
  // listed.
  arguments.push_back("--count");
  EXPECT_EQ(runQuandryCli(arguments).out, std::to_string(expected.size()) + "\n");
  EXPECT_EQ(subsetFiles(), subsetsBefore) << "the screen's subsets are as it left them";
}

// The pairs differ on purpose where the two sides should agree anyway: Include is "ee" on the
// screen and "EE" on the command line. "teasLR" mixes small letters, used once, with capitals,
// used again, and gives no warning because not every letter is a capital. The names become part of
// the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Searches, ComplexCommandSameTest,
    ::testing::Values(
        SameCase{"OneWordAllFilters", "???*", "teasLR", "t", "s", false, false, {"-s", "teasLR", "-i", "t", "-e", "s"}},
        SameCase{"OneWordSourceOnly", "?????*", "tredlasia", "", "", false, false, {"-s", "tredlasia"}},
        // Caps Lock on: every letter may be used again, as on the screen, and one line says so.
        SameCase{"OneWordAllCapitals",
                 "????*",
                 "TEASR",
                 "",
                 "",
                 false,
                 false,
                 {"-s", "TEASR"},
                 "quandry-cli: every letter of the Source TEASR is a capital, and a capital may be used any number "
                 "of times; in lower case (teasr) each letter is used once\n"},
        // A phrase search uses each letter once, capital or not: nothing to say.
        SameCase{"TwoWordsAllCapitals", "* *", "GARDEN", "", "", true, false, {"-s", "GARDEN", "--use-all"}},
        SameCase{"OneWordIncludeTwice", "*", "", "ee", "", false, false, {"-i", "EE"}},
        SameCase{"TwoWordsUseAll", "* *", "Garden", "", "", true, false, {"-s", "Garden", "--use-all"}},
        SameCase{"TwoWordsNoPermutations",
                 "* *",
                 "stranger",
                 "",
                 "",
                 true,
                 true,
                 {"--no-permutations", "-s", "stranger", "--use-all"}},
        SameCase{"HelpExample", "?????? *???", "tredlasian", "", "", false, false, {"-s", "tredlasian"}},
        SameCase{"Bang", "!", "stranger", "", "", false, false, {"-s", "stranger"}},
        SameCase{"WordThenBang", "s* !", "stonelad", "", "", false, false, {"-s", "stonelad"}},
        SameCase{"NoSource", "?? ?", "", "", "", false, false, {}},
        SameCase{"OneWordClasses", "[st]@#*", "teasLR", "", "", false, false, {"-s", "teasLR"}},
        SameCase{"OneWordGroupAndInclude", "<tea>*", "", "s", "", false, false, {"-i", "s"}},
        SameCase{
            "OneWordLengthsAndBothOf", "4-6:*&*[^s]", "stranger", "", "r", false, false, {"-s", "stranger", "-e", "r"}},
        SameCase{"TwoWordsWithClasses", "[st]* @*", "stranger", "", "", true, false, {"-s", "stranger", "--use-all"}},
        SameCase{"PhraseWithLengthsAndBang", "[!s]* 2-3:* !", "stonelad", "", "", false, false, {"-s", "stonelad"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct HostileCase {
  const char* name;
  // Needed when the planted file takes the place of quandry.usr: the results to compare with must
  // then come from a folder without that dictionary.
  bool withoutUserDictionary;  // the user dictionary goes before the run to compare with
  // A plain function pointer, so the lambdas below can't capture; they write to the current
  // directory by relative names.
  void (*plant)();
  // Null means that the file must be passed over without a word on standard error.
  const char* damaged = nullptr;  // the file named as damaged, if it is one
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class ComplexCommandHostileTest : public ComplexCommandTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(ComplexCommandHostileTest, GivesWhatItGivesWithoutTheFileAndNeverBlocks) {
  if (GetParam().withoutUserDictionary) ::unlink("quandry.usr");
  // Phrases from a Source, a lone '!', phrases without a Source, and a single word. Their outputs
  // are taken before the file is planted.
  const std::vector<std::vector<std::string>> searches = {
      {"complex", "* *", "-s", "stranger"}, {"complex", "!", "-s", "aet"}, {"complex", "?? ?"}, {"complex", "s*"}};
  std::vector<std::string> expected;
  for (const auto& search : searches) expected.push_back(runQuandryCli(search).out);
  GetParam().plant();
  for (std::size_t i = 0; i < searches.size(); ++i) {
    // Opening a FIFO for reading waits for a writer, and here there is none, so a program that
    // opened it plainly would hang and show up as timedOut. The memory limit of 512 MiB makes
    // reading one of the large files whole fail.
    const CliResult run = runQuandryCli(searches[i], "", 0, {.seconds = 30, .memoryBytes = test_support::kSmallMemory});
    EXPECT_FALSE(run.timedOut) << searches[i][1];
    EXPECT_EQ(run.out, expected[i]) << searches[i][1];
    // The output has to be the same in either case; only the message and the status depend on
    // whether the file counts as damaged.
    if (GetParam().damaged == nullptr) {
      EXPECT_EQ(run.err, "") << searches[i][1];
    } else {
      // Named in one line, and the search ends with 2, as grep's does beside a file it cannot read.
      EXPECT_EQ(
          run.err.rfind(std::string("quandry-cli: ") + dir.path() + "/" + GetParam().damaged + " is damaged at", 0), 0u)
          << searches[i][1] << ": " << run.err;
      // The first newline is also the last character, so the message is a single line.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
      EXPECT_EQ(run.exitStatus, 2) << searches[i][1];
    }
  }
  EXPECT_TRUE(subsetFiles().empty());
}

// The number 1560 is the size of the index that writeSparseLex writes, 390 slots of 4 bytes, so in
// two of the files each slot holds the index's own length. Their sizes lie on both sides of a
// boundary: (4 << 30) - 1 is 4294967295, the largest 32-bit number, and (4 << 30) + 1 is beyond
// it.
INSTANTIATE_TEST_SUITE_P(
    Files, ComplexCommandHostileTest,
    ::testing::Values(HostileCase{"FifoDictionary", false, [] { ASSERT_EQ(::mkfifo("pipe.lex", 0644), 0); }},
                      HostileCase{"FifoUserDictionary", true, [] { ASSERT_EQ(::mkfifo("quandry.usr", 0644), 0); }},
                      HostileCase{"LargeJunkDictionary", false,
                                  [] { test_support::writeSparseLex("junk.lex", 0, 2ll << 30); }, "junk.lex"},
                      HostileCase{"LargerThanAnyDictionary", false,
                                  [] { test_support::writeSparseLex("huge.lex", 1560, (4ll << 30) + 1); }, "huge.lex"},
                      HostileCase{"SparseDictionary", false,
                                  [] { test_support::writeSparseLex("sparse.lex", 1560, (4ll << 30) - 1); },
                                  "sparse.lex"},
                      HostileCase{"UserDictionaryLinesWithoutWords", false,
                                  [] {
                                    // The length is given because the text holds a zero byte, at
                                    // which a plain literal would end. It must be kept in step
                                    // with the text: 62 bytes. Between the odd lines stand the
                                    // same six words as in SetUp, in the same order, so the
                                    // results must not change.
                                    writeFile("quandry.usr", std::string("\r\nyo\r\n \r\n\t\r\nsty\r\n\0x\r\n"
                                                                         "\rab\r\ntsk\r\n\r\n\r\ngent\r\n"
                                                                         "tryst\r\n  \r\nstoned\r\n\r\n",
                                                                         62));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComplexCommandTest, PhraseSearchesRunInTheAddressSpaceOfUlimitV200000) {
  // The default dictionary and every thread of the machine: some 30 MB of work.
  std::filesystem::copy_file(QUANDRY_TEST_MASTER_LEX, "master.lex", std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(std::filesystem::create_directory("private-tmp"));
  const std::string folder = std::filesystem::absolute("private-tmp");
  // With TMPDIR set to an empty folder of the test's own, anything a run leaves behind can be
  // seen.
  ScopedTmpDir tmp(folder);
  // The Source is at position 3 in each of these, which is what the messages below print as
  // search[3].
  const std::vector<std::vector<std::string>> searches = {{"complex", "!", "-s", "parliament", "--count"},
                                                          {"complex", "* * *", "-s", "tomriddle", "--count"},
                                                          {"complex", "!", "-s", "treasonably", "--count"}};
  int complete = 0;
  int runs = 0;
  for (const std::vector<std::string>& search : searches) {
    // The run without a limit gives the count that the limited runs must reach.
    const std::string alone = runQuandryCli(search).out;
    for (int run = 0; run < 4; ++run, ++runs) {
      // The limit is 200000 * 1024 = 204800000 bytes, or none under the address sanitizer. Fields
      // not named here keep their defaults.
      const CliResult limited =
          runQuandryCli(search, "", 0, {.seconds = 60, .memoryBytes = test_support::kUlimit200000});
      EXPECT_EQ(limited.signal, 0) << search[3];
      // A run that does not finish must still end in order, with status 2 and one message. These
      // checks show how it failed; the comparison after the loops then demands that all 12 runs
      // complete.
      if (limited.exitStatus == 0) {
        ++complete;
        EXPECT_EQ(limited.out, alone) << search[3];
      } else {
        EXPECT_EQ(limited.exitStatus, 2) << search[3];
        EXPECT_EQ(limited.err, "quandry-cli: out of memory\n") << search[3];
      }
      EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing is left, " << search[3];
    }
  }
  EXPECT_EQ(complete, runs) << "the searches need far less than the limit";
  EXPECT_TRUE(subsetFiles().empty());
}

TEST_F(ComplexCommandTest, AnAllocationFailureSaysSoAndRemovesTheSubsets) {
  // kSmallMemory is 0 just in a build with the address sanitizer, so it serves as the test for
  // one.
  if (test_support::kSmallMemory == 0) GTEST_SKIP() << "the sanitizers' allocator ends the program itself";
  // The phrase search holds the words of a user dictionary edited out of
  // order in order: 32 MB of them do not fit beside the program in 24 MiB.
  std::string words;
  // The numbers fall from 9999999 to 6644556 and so keep seven digits, which puts each word before
  // the one above it in the alphabet. A line such as "w9999999\r\n" takes 10 bytes, so some 3.4
  // million of them reach 32 MiB.
  for (int i = 0; words.size() < (32u << 20); ++i) words.append("w").append(std::to_string(9999999 - i)).append("\r\n");
  writeFile("quandry.usr", words);
  ASSERT_TRUE(std::filesystem::create_directory("private-tmp"));
  const std::string folder = std::filesystem::absolute("private-tmp");
  ScopedTmpDir tmp(folder);
  const CliResult run =
      runQuandryCli({"complex", "* *", "-s", "stranger"}, "", 0, {.seconds = 60, .memoryBytes = 24ull << 20});
  // Without a signal the program ended by itself, not by an uncaught exception, which would abort
  // it.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "quandry-cli: out of memory\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the subsets built before it are gone";
  EXPECT_TRUE(subsetFiles().empty());
}

TEST_F(ComplexCommandTest, PhrasesArePrintedWithoutTheBlankAfterTheLastWord) {
  // The Source holds exactly the letters of "stone on". The first word has five letters, so the
  // first blank of each line must be at position 5.
  const CliResult run = runQuandryCli({"complex", "s???? *", "-s", "stoneon"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  for (const std::string& line : linesOf(run.out, "\n")) {
    EXPECT_NE(line.back(), ' ');
    EXPECT_EQ(line.find(' '), 5u) << line;
  }
  EXPECT_NE(run.out.find("stone on\n"), std::string::npos);
}

// In the subset names 'r' comes before '{', in the dictionary names 'l' comes before 'r', so
// sorting by subset name would print act first. The word search, the phrase search without a
// Source and the one with a Source must all give cat first.
TEST(ComplexCommandOrderTest, PhrasesComeInTheOrderOfTheDictionariesTheirSubsetsComeFrom) {
  test_support::ScopedTempDir dir;
  // "master.rare.{}" sorts before "master.{}", but master.lex comes first.
  writeDictionary("master.lex", {"cat"});
  writeDictionary("master.rare.lex", {"act"});
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"pattern", "???"}, {"complex", "!"}, {"complex", "!", "-s", "cat"}}) {
    EXPECT_EQ(runQuandryCli(arguments).out, "cat\nact\n") << arguments.size();
  }
}

TEST_F(ComplexCommandTest, NoPermutationsIsRefusedForPatternsWithLettersOrQuestionMarks) {
  // A pattern with question marks, one with a letter, one of a single word, and one with a
  // question mark beside the '!'.
  for (const char* pattern : {"?? *", "s* *", "*", "* ?!"}) {
    SCOPED_TRACE(pattern);
    const CliResult run = runQuandryCli({"complex", pattern, "-s", "stranger", "--no-permutations"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--no-permutations is only for a multi-word pattern made of '*', blanks and '!'"),
              std::string::npos)
        << run.err;
  }
  // The pattern made only of '*', a blank and '!' is accepted, so the refusals above are not due
  // to the option itself.
  EXPECT_EQ(runQuandryCli({"complex", "* !", "-s", "stranger", "--no-permutations"}).exitStatus, 0);
  EXPECT_TRUE(subsetFiles().empty());
}

TEST_F(ComplexCommandTest, TheSubsetFilesAreRemovedAndOlderOnesKept) {
  // The snapshot covers the whole folder, so a file under some other name would be noticed too.
  const auto before = directoryContents();
  const CliResult run = runQuandryCli({"complex", "* *", "-s", "stranger"});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(directoryContents(), before);

  // This name is the one a subset of master.lex would have, and the content is no dictionary. The
  // same output shows that it was not used, the same snapshot that it was not replaced.
  writeFile("master.{}", "an older subset");
  const auto withOlder = directoryContents();
  EXPECT_EQ(runQuandryCli({"complex", "* *", "-s", "stranger"}).out, run.out);
  EXPECT_EQ(directoryContents(), withOlder);
}

TEST_F(ComplexCommandTest, AClosedPipeEndsTheSearchQuietlyAndRemovesTheSubsets) {
  const auto before = directoryContents();
  const CliResult run = runQuandryCli({"complex", "!", "-s", "strangeloid"}, "", 100);
  // A program ended by SIGPIPE would have exitStatus -1, and ArgumentVector::exec sets that signal
  // back to its default, so a 0 means that the program dealt with the closed pipe itself.
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // More than 100 bytes may arrive, as the limit is tested only after a whole read.
  EXPECT_GE(run.out.size(), 100u);
  EXPECT_EQ(directoryContents(), before);
}

TEST_F(ComplexCommandTest, ThePrivateSubsetFolderGoesOnEveryWayOut) {
  ASSERT_TRUE(std::filesystem::create_directory("private-tmp"));
  const std::string folder = std::filesystem::absolute("private-tmp");
  ScopedTmpDir tmp(folder);
  const CliResult whole = runQuandryCli({"complex", "* *", "-s", "stranger"});
  EXPECT_EQ(whole.exitStatus, 0) << whole.err;
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "after a whole search";
  // This search is cut off after 100 bytes, while the first one runs to its end; the folder has to
  // be empty after both.
  const CliResult cut = runQuandryCli({"complex", "!", "-s", "strangeloid"}, "", 100);
  EXPECT_EQ(cut.exitStatus, 0) << cut.err;
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "after a closed pipe";
}

TEST_F(ComplexCommandTest, SubsetsInTheFolderAreNeitherReadNorTouched) {
  const CliResult alone = runQuandryCli({"complex", "* *", "-s", "stranger"});
  ASSERT_EQ(alone.exitStatus, 0) << alone.err;
  writeFile("extra.{}", "read only");
  ASSERT_EQ(::chmod("extra.{}", 0444), 0);
  // Unlike junk, this one is a readable dictionary: if it were used, the phrases would be made of
  // a, an and ant, and the output would differ from the run before.
  writeDictionary("master.{}", {"a", "an", "ant"});  // another program's subset
  const auto before = directoryContents();
  const CliResult run = runQuandryCli({"complex", "* *", "-s", "stranger"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, alone.out);
  EXPECT_EQ(directoryContents(), before);
}

TEST_F(ComplexCommandTest, APrivateSubsetFolderThatCannotBeMadeIsNamedWithWhy) {
  // The lambda limits the scope of TMPDIR to the run, so the old value is back before the checks.
  const CliResult run = [] {
    ScopedTmpDir unusable("/nonexistent/quandry");
    return runQuandryCli({"complex", "* *", "-s", "stranger"});
  }();
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  // The last part is the system's own text for ENOENT, which the command takes from strerror.
  EXPECT_EQ(run.err,
            "quandry-cli: cannot make a folder for the dictionary subsets in /nonexistent/quandry: No such file or "
            "directory\n");
  EXPECT_TRUE(subsetFiles().empty());
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
  // A message that ends in "\n" fixes the whole line; one without it fixes only how the line
  // begins.
  const char* message;  // the start of the first line on standard error
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ComplexCommandRefusesTest : public ComplexCommandTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ComplexCommandRefusesTest, SaysWhyAndExitsTwo) {
  const RefusedCase& c = GetParam();
  std::vector<std::string> arguments = {"complex"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const CliResult run = runQuandryCli(arguments);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  // A match looked for at position 0 only, so nothing may come before the message.
  EXPECT_EQ(run.err.rfind(std::string("quandry-cli: ") + c.message, 0), 0u) << run.err;
  // One line of its own, and the usage only after a usage error.
  const std::size_t firstEnd = run.err.find('\n');
  // Either the message is all there is, or the very next line begins with "usage:".
  EXPECT_TRUE(firstEnd + 1 == run.err.size() || run.err.compare(firstEnd + 1, 6, "usage:") == 0) << run.err;
  EXPECT_TRUE(subsetFiles().empty());
}

// For TooLong, 30 letters, a blank and 6 more make 37 characters. Its expected text is cut into
// pieces because two question marks before an apostrophe form a trigraph. In Malformed the '<' is
// the fifth character, counted from 1. LongerThanSource asks for 6 + 2 = 8 letters of a Source
// that has 5.
INSTANTIATE_TEST_SUITE_P(
    Criteria, ComplexCommandRefusesTest,
    ::testing::Values(
        RefusedCase{"NoPattern", {"-s", "tea"}, "no pattern given"},
        RefusedCase{"EmptyPattern", {"  "}, "the pattern is empty: give '*' for every word\n"},
        RefusedCase{"TooLong",
                    {"30 ??????"},
                    "the pattern '30 ?"
                    "????"
                    "?' expands to 37 characters; at most 35 are allowed\n"},
        RefusedCase{"BadCharacterShownWhole", {"caf\xc3\xa9"}, "a pattern holds only"},
        RefusedCase{"BadCharacter", {"a.b"}, "a pattern holds only"},
        RefusedCase{"Malformed",
                    {"ab s<t"},
                    "the pattern 'ab s<t' cannot be searched at character 5: the < has no > to "
                    "close it\n"},
        RefusedCase{"GroupLetterNotInSource",
                    {"<tea>", "-s", "ta"},
                    "the pattern names letters the Source 'ta' does not hold: no word can match\n"},
        RefusedCase{"LetterNotInSource", {"s* *", "-s", "tea"}, "the pattern names letters the Source 'tea'"},
        RefusedCase{"LongerThanSource",
                    {"?????? ??", "-s", "stone"},
                    "the pattern needs more letters than the Source 'stone' holds: no word can match\n"},
        RefusedCase{"Overlap",
                    {"cat", "-i", "ab", "-e", "Ba"},
                    "Include and Exclude share the letters 'ab': no word can hold and lack a letter\n"},
        RefusedCase{"OverlapOfOne", {"cat", "-i", "a", "-e", "a"}, "Include and Exclude share the letter 'a':"},
        RefusedCase{"IncludeWithPhrase", {"* *", "-i", "a"}, "Include and Exclude letters are for one-word"},
        RefusedCase{"UseAllWithOneWord", {"*", "--use-all"}, "--use-all is for multi-word patterns only"},
        RefusedCase{"SourceNotLetters", {"*", "-s", "te4"}, "a Source is at most 40 letters"},
        RefusedCase{"MissingSource", {"*", "-s"}, "-s needs a value"},
        RefusedCase{"TwoPatterns", {"*", "?"}, "only one pattern may be given"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComplexCommandTest, LettersInBracketsAreNotAskedOfTheSource) {
  // The q is not in the Source, yet the pattern is not refused, because brackets offer a choice of
  // letters. The case GroupLetterNotInSource shows the opposite for letters between < and >, which
  // are all required.
  const CliResult run = runQuandryCli({"complex", "[tq]e[!xyz]", "-s", "tea"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "tea\n");
}

TEST_F(ComplexCommandTest, NothingFoundExitsOne) {
  const CliResult run = runQuandryCli({"complex", "* *", "-s", "qqqq"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_EQ(run.out, "");
  // With --count the 0 is still printed, but the status is the same as for a search that lists
  // nothing.
  const CliResult count = runQuandryCli({"complex", "q*", "--count"});
  EXPECT_EQ(count.exitStatus, 1);
  EXPECT_EQ(count.out, "0\n");
}

TEST_F(ComplexCommandTest, ThePatternIsCutAfterItsBangLowerCasedAndExpanded) {
  const CliResult cut =
      runQuandryCli({"complex", "        S2 !xyz and more than thirty five characters", "-s", "stone"});
  EXPECT_EQ(cut.exitStatus, 0) << cut.err;
  // The leading blanks go, S becomes s, 2 becomes two question marks, and what follows the '!' is
  // dropped. The cut has to come before the length is checked, or the long text would be refused.
  EXPECT_EQ(cut.out, runQuandryCli({"complex", "s?? !", "-s", "stone"}).out);
  // The slash stands for one letter here. The second e is possible only because the Source is in
  // capitals, which may be used again; the warning about that goes to standard error and is not
  // compared.
  EXPECT_EQ(runQuandryCli({"complex", "t/e", "-s", "TEA"}).out, "tee\n");
}

}  // namespace
}  // namespace quandry

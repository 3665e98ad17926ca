// add, run as the built program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"
#include "userdict/directory_snapshot_test_support.h"

namespace quandry {
namespace {

using testing::CliResult;
using testing::directoryContents;
using testing::readFile;
using testing::runQuandryCli;
using testing::writeFile;

constexpr const char* kSample = "ab\r\nabc\r\ncat\r\nants\r\n";

class AddCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile("words.txt", "dog\nemu\nzebra\n");
    const CliResult built = runQuandryCli({"build", "-o", "master.lex", "words.txt"});
    ASSERT_EQ(built.exitStatus, 0) << built.err;
    ::unlink("words.txt");
  }
  testing::ScopedTempDir dir_;
};

struct AddedCase {
  const char* name;
  const char* before;  // nullptr: no user dictionary yet
  const char* typed;
  const char* after;
};

void PrintTo(const AddedCase& c, std::ostream* os) { *os << c.name; }

class AddCommandAddsTest : public AddCommandTest, public ::testing::WithParamInterface<AddedCase> {};

TEST_P(AddCommandAddsTest, ExitsZeroQuietly) {
  const AddedCase& c = GetParam();
  if (c.before != nullptr) writeFile("quandry.usr", c.before);
  const CliResult run = runQuandryCli({"add", c.typed});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile("quandry.usr"), c.after);
  if (c.before != nullptr) {
    EXPECT_EQ(readFile("quandry.bak"), c.before);
  }
  EXPECT_FALSE(directoryContents().contains("Quan{}.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Words, AddCommandAddsTest,
                         ::testing::Values(AddedCase{"FirstWordCreatesTheFile", nullptr, "cab", "cab\r\n"},
                                           AddedCase{"InItsPlace", kSample, "cab",
                                                     "ab\r\nabc\r\ncab\r\ncat\r\nants\r\n"},
                                           AddedCase{"CapitalsStoredInLowerCase", kSample, "ZZZZZ",
                                                     "ab\r\nabc\r\ncat\r\nants\r\nzzzzz\r\n"},
                                           AddedCase{"TenLetters", kSample, "abcdefghij",
                                                     "ab\r\nabc\r\ncat\r\nants\r\nabcdefghij\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  void (*prepare)();
  std::vector<std::string> arguments;
  int exitStatus;
  const char* error;  // the start of standard error
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class AddCommandRefusesTest : public AddCommandTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AddCommandRefusesTest, SaysWhyAndChangesNoFile) {
  const RefusedCase& c = GetParam();
  c.prepare();
  const std::map<std::string, std::string> before = directoryContents();
  const CliResult run = runQuandryCli(c.arguments);
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, std::string(c.error).size()), c.error) << run.err;
  ::chmod(".", 0755);
  EXPECT_EQ(directoryContents(), before);
}

void sample() { writeFile("quandry.usr", kSample); }
void nothing() {}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddCommandRefusesTest,
    ::testing::Values(
        RefusedCase{"WordInALexFile", sample, {"add", "Zebra"}, 1,
                    "quandry-cli: The word to be added already exists.\n"},
        RefusedCase{"WordInTheUserDictionary", sample, {"add", "ants"}, 1,
                    "quandry-cli: The word to be added already exists.\n"},
        RefusedCase{"ReadOnlyUserDictionary",
                    [] {
                      sample();
                      ::chmod("quandry.usr", 0444);
                    },
                    {"add", "cab"}, 2,
                    "quandry-cli: User Dictionary is Write Protected\n"
                    "quandry-cli: It must be set to Read/Write before\n"
                    "quandry-cli: the Update can be completed\n"},
        RefusedCase{"ReadOnlyDirectory",
                    [] {
                      sample();
                      ::chmod(".", 0555);
                    },
                    {"add", "cab"}, 2, "quandry-cli: Problem opening Temporary File\n"},
        RefusedCase{"NoUserDictionaryInAReadOnlyDirectory", [] { ::chmod(".", 0555); }, {"add", "cab"}, 2,
                    "quandry-cli: Problem opening File: Quandry.usr\n"},
        RefusedCase{"ElevenLetters", sample, {"add", "abcdefghijk"}, 2, "quandry-cli: a word is 1 to 10 letters"},
        RefusedCase{"NotOnlyLetters", sample, {"add", "can't"}, 2, "quandry-cli: a word is 1 to 10 letters"},
        RefusedCase{"EmptyWord", sample, {"add", ""}, 2, "quandry-cli: a word is 1 to 10 letters"},
        RefusedCase{"NoWord", sample, {"add"}, 2, "quandry-cli: no word given\nusage: quandry-cli add WORD\n"},
        RefusedCase{"TwoWords", sample, {"add", "cab", "cob"}, 2, "quandry-cli: only one word may be given"},
        RefusedCase{"UnknownOption", nothing, {"add", "--force", "cab"}, 2, "quandry-cli: unknown option '--force'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddCommandTest, WorksInTheDirectoryGivenWithC) {
  ASSERT_EQ(::mkdir("words", 0755), 0);
  const CliResult run = runQuandryCli({"-C", "words", "add", "cab"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(readFile("words/quandry.usr"), "cab\r\n");
  EXPECT_FALSE(directoryContents().contains("quandry.usr"));
}

TEST_F(AddCommandTest, AnArgumentAfterTwoDashesIsTakenAsTheWord) {
  const CliResult run = runQuandryCli({"add", "--", "-x"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.err.find("not '-x'"), std::string::npos) << run.err;
}

TEST_F(AddCommandTest, HelpShowsTheUsage) {
  const CliResult run = runQuandryCli({"add", "--help"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out.substr(0, 27), "usage: quandry-cli add WORD");
  EXPECT_FALSE(directoryContents().contains("quandry.usr"));
}

}  // namespace
}  // namespace quandry

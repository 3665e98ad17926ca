// wordlist, run as the built program on a small tree laid out as the scowl
// package lays out its lists (CATEGORY.SIZE, Latin-1).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::CliResult;
using test_support::runQuandryCli;
using test_support::writeFile;

class WordlistCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir("lists", 0755), 0);
    // Taken up to their size: one-letter words other than a and i, letter
    // plurals (a consonant and s), accented Latin-1 and UTF-8 words, an
    // over-long line and a 16-letter word are dropped.
    list("english-words.10", "a\ni\nb\nthe\ncs\nas\nes\nts\n");
    list("english-words.20", "caf\xe9\ncafe\nna\xc3\xafve\nus\nxs\nos\n" + std::string(5000, 'q') + "\n");
    list("english-words.60", "zebra\nextraordinarily\nincomprehensibly\n");
    list("english-words.70", "quokka\n");
    list("british-words.35", "colour\nthe\n");
    list("english-words.80", "wombat\n");
    list("british-words.80", "aluminium\n");
    list("american-words.35", "color\n");
    // Never taken.
    list("english-abbreviations.10", "cf\nkm\n");
    list("english-contractions.10", "dont\n");
    list("english-proper-names.10", "paris\n");
    list("english-upper.10", "ada\n");
    list("special-roman-numerals.10", "xv\n");
    list("special-hacker.10", "grok\n");
    list("british_z-words.10", "organize\n");
    list("english-words.txt", "notes\n");
  }
  static void list(const std::string& name, const std::string& lines) { writeFile("lists/" + name, lines); }

  static CliResult wordlist(std::vector<std::string> options) {
    options.insert(options.begin(), {"wordlist", "--dir", "lists"});
    return runQuandryCli(options);
  }

  test_support::ScopedTempDir dir_;
};

struct ChoiceCase {
  const char* name;
  std::vector<std::string> options;
  const char* words;
};

class WordlistChoice : public WordlistCommandTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(WordlistChoice, PrintsTheChosenWordsInDictionaryOrder) {
  const CliResult result = wordlist(GetParam().options);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordlistChoice,
    ::testing::Values(
        ChoiceCase{"DefaultSizeAndSpelling", {}, "a\ni\nas\nes\nos\nus\nthe\ncafe\nzebra\ncolour\nextraordinarily\n"},
        ChoiceCase{"Smaller", {"--size", "20"}, "a\ni\nas\nes\nos\nus\nthe\ncafe\n"},
        ChoiceCase{"LargerAndAmerican",
                   {"--size", "70", "--spelling", "american"},
                   "a\ni\nas\nes\nos\nus\nthe\ncafe\ncolor\nzebra\nquokka\nextraordinarily\n"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(WordlistCommandTest, BuildCompilesWhatItPrintsFromStandardInput) {
  const CliResult words = wordlist({"--size", "80"});
  ASSERT_EQ(words.exitStatus, 0) << words.err;
  const CliResult built = runQuandryCli({"build", "-o", "big.lex", "-"}, words.out);
  EXPECT_EQ(built.exitStatus, 0) << built.err;
  EXPECT_EQ(runQuandryCli({"dump", "big.lex"}).out, words.out);
  EXPECT_NE(words.out.find("\nwombat\n"), std::string::npos);
  EXPECT_NE(words.out.find("\naluminium\n"), std::string::npos);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;  // part of standard error
};

class WordlistRefusal : public WordlistCommandTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WordlistRefusal, NamesWhatThePackageHas) {
  const CliResult result = runQuandryCli(GetParam().arguments);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordlistRefusal,
    ::testing::Values(RefusalCase{"SizeItDoesNotHave",
                                  {"wordlist", "--dir", "lists", "--size", "65"},
                                  "lists has no size 65; it has 10 20 60 70 80"},
                      RefusalCase{"SpellingItDoesNotHave",
                                  {"wordlist", "--dir", "lists", "--spelling", "canadian"},
                                  "lists has no canadian spelling; it has british american"},
                      RefusalCase{
                          "NoPackage", {"wordlist", "--dir", "nowhere"}, "in nowhere: install the scowl package"},
                      RefusalCase{"SizeNotANumber", {"wordlist", "--size", "6O"}, "--size takes a number, not '6O'"},
                      RefusalCase{"MissingValue", {"wordlist", "--spelling"}, "--spelling needs a value"},
                      RefusalCase{"UnknownArgument", {"wordlist", "british"}, "unknown argument 'british'"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

// wordlist, run as the built program on a small tree laid out as the scowl
// package lays out its lists (CATEGORY.SIZE, Latin-1).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::CliResult;
using test_support::runQuandryCli;
using test_support::writeFile;

// Lays out a small package in a directory named by a relative path, so dir_ has to be constructed
// before SetUp runs. The lists mix words to keep with lines that each meet one rule for leaving
// them out, and files whose names must not be picked up.
class WordlistCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here ends SetUp, and gtest then skips the test body, so no test runs without its
    // lists.
    ASSERT_EQ(::mkdir("lists", 0755), 0);
    // Taken up to their size: one-letter words other than a and i, letter
    // plurals (a consonant and s), accented Latin-1 and UTF-8 words, an
    // over-long line and a 16-letter word are dropped.
    list("english-words.10", "a\ni\nb\nthe\ncs\nas\nes\nts\n");
    // \xe9 is one Latin-1 byte and \xc3\xaf a UTF-8 pair; neither holds ASCII letters, so the
    // whole line is dropped, not just its accent. The plain "cafe" is kept from a line of its own.
    list("english-words.20", "caf\xe9\ncafe\nna\xc3\xafve\nus\nxs\nos\n" + std::string(5000, 'q') + "\n");
    // The two long words stand on either side of the length limit: 15 letters are kept, 16 are
    // not.
    list("english-words.60", "zebra\nextraordinarily\nincomprehensibly\n");
    list("english-words.70", "quokka\n");
    // "the" is also in english-words.10, so it must come out once, and with the score of the
    // smaller size.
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
    // The category matches but "txt" is no number, so the file is passed over without a message.
    list("english-words.txt", "notes\n");
  }
  static void list(const std::string& name, const std::string& lines) { writeFile("lists/" + name, lines); }

  static CliResult wordlist(std::vector<std::string> options) {
    // Put in front, so that the command name comes first and the options of the case follow it.
    options.insert(options.begin(), {"wordlist", "--dir", "lists"});
    return runQuandryCli(options);
  }

  // gtest makes a new fixture object for each test, so each one gets a directory of its own.
  test_support::ScopedTempDir dir_;
};

// `words` is the complete expected output, including the scores where the options ask for them.
struct ChoiceCase {
  const char* name;
  std::vector<std::string> options;
  const char* words;
};

class WordlistChoice : public WordlistCommandTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(WordlistChoice, PrintsTheChosenWordsInDictionaryOrder) {
  const CliResult result = wordlist(GetParam().options);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  // Success has to be silent: a report about a line left out would fail the test too.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, GetParam().words);
}

// The order is length first, then alphabetical: "zebra" comes before "colour" because five letters
// precede six, and "color" before "zebra" at equal length. Above 10, size 20 leaves "os", "us" and
// "cafe", since the other words are already in the size 10 list. Each name becomes part of a test
// name, so it holds only letters and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordlistChoice,
    ::testing::Values(
        ChoiceCase{"DefaultSizeAndSpelling", {}, "a\ni\nas\nes\nos\nus\nthe\ncafe\nzebra\ncolour\nextraordinarily\n"},
        ChoiceCase{"Smaller", {"--size", "20"}, "a\ni\nas\nes\nos\nus\nthe\ncafe\n"},
        ChoiceCase{"LargerAndAmerican",
                   {"--size", "70", "--spelling", "american"},
                   "a\ni\nas\nes\nos\nus\nthe\ncafe\ncolor\nzebra\nquokka\nextraordinarily\n"},
        ChoiceCase{"OnlyTheSizesAboveALowerBound", {"--size", "80", "--above", "60"}, "quokka\nwombat\naluminium\n"},
        ChoiceCase{"AboveTheSmallest", {"--size", "20", "--above", "10"}, "os\nus\ncafe\n"},
        // A word of size s scores 100 - s; one in lists of two sizes takes the smaller.
        ChoiceCase{"WithScores",
                   {"--scores"},
                   "a;90\ni;90\nas;90\nes;90\nos;80\nus;80\nthe;90\ncafe;80\nzebra;40\ncolour;65\n"
                   "extraordinarily;40\n"},
        ChoiceCase{
            "WithScoresAbove", {"--size", "80", "--above", "60", "--scores"}, "quokka;30\nwombat;20\naluminium;20\n"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A round trip: what wordlist prints goes into build, and dump must give back the same text byte
// for byte. That holds only if both agree on the order and on which words are allowed.
TEST_F(WordlistCommandTest, BuildCompilesWhatItPrintsFromStandardInput) {
  const CliResult words = wordlist({"--size", "80"});
  ASSERT_EQ(words.exitStatus, 0) << words.err;
  const CliResult built = runQuandryCli({"build", "-o", "big.lex", "-"}, words.out);
  EXPECT_EQ(built.exitStatus, 0) << built.err;
  EXPECT_EQ(runQuandryCli({"dump", "big.lex"}).out, words.out);
  // Equal outputs could both lack the largest lists, so a word from each of the size 80 files is
  // looked for.
  EXPECT_NE(words.out.find("\nwombat\n"), std::string::npos);
  EXPECT_NE(words.out.find("\naluminium\n"), std::string::npos);

  const CliResult scored = wordlist({"--size", "80", "--scores"});
  ASSERT_EQ(runQuandryCli({"build", "-o", "scored.lex", "-"}, scored.out).exitStatus, 0);
  // The scores must survive as well, which shows that build reads the WORD;SCORE lines as wordlist
  // writes them.
  EXPECT_EQ(runQuandryCli({"dump", "--scores", "scored.lex"}).out, scored.out);
  EXPECT_NE(scored.out.find("\nwombat;20\n"), std::string::npos);
}

// `arguments` is the whole command line, not passed through wordlist(), so a case can name another
// directory or none.
struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;  // part of standard error
};

class WordlistRefusal : public WordlistCommandTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WordlistRefusal, NamesWhatThePackageHas) {
  const CliResult result = runQuandryCli(GetParam().arguments);
  // Wrong arguments and choices the package cannot meet share this one status.
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

// The sizes offered are those of english-words alone, so the 35 of the british list is not among
// them. Cases without --dir are refused before a directory is looked at. In LowerBoundNotASize the
// first run, for size 80, succeeds; it is the second run, for the bound 65, that refuses.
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
                      RefusalCase{"LowerBoundNotBelow",
                                  {"wordlist", "--dir", "lists", "--size", "60", "--above", "60"},
                                  "--above 60 leaves nothing of --size 60: it must be the smaller"},
                      RefusalCase{"LowerBoundNotASize",
                                  {"wordlist", "--dir", "lists", "--size", "80", "--above", "65"},
                                  "lists has no size 65"},
                      RefusalCase{"UnknownArgument", {"wordlist", "british"}, "unknown argument 'british'"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The README's way to add a larger dictionary beside the default one gives
// each word once: the words of sizes up to the default's are left out.
TEST(WordlistRecipeTest, ASecondDictionaryOfTheRarerWordsDoublesNoWordOfTheDefaultOne) {
  if (!QUANDRY_TEST_MASTER_FROM_SCOWL) GTEST_SKIP() << "master.lex was built from a list of its own";
  // Has to lie above the default dictionary's size, or --above would be refused: 60 gives 80, and
  // 80 gives 95.
  const int larger = QUANDRY_TEST_WORDLIST_SIZE < 80 ? 80 : 95;
  test_support::ScopedTempDir dir;
  // Puts the default dictionary beside the big.lex built below; the pattern and anagram commands
  // name neither file.
  ASSERT_EQ(::symlink(QUANDRY_TEST_MASTER_LEX, "master.lex"), 0);
  // The spelling must be the default dictionary's own, because the words left out are worked out
  // anew from the lists, not read from master.lex.
  const CliResult rare =
      runQuandryCli({"wordlist", "--dir", QUANDRY_TEST_SCOWL_DIR, "--size", std::to_string(larger), "--above",
                     std::to_string(QUANDRY_TEST_WORDLIST_SIZE), "--spelling", QUANDRY_TEST_WORDLIST_SPELLING});
  ASSERT_EQ(rare.exitStatus, 0) << rare.err;
  ASSERT_EQ(runQuandryCli({"build", "-o", "big.lex", "-"}, rare.out).exitStatus, 0);

  const CliResult all = runQuandryCli({"pattern", "*"});
  ASSERT_EQ(all.exitStatus, 0) << all.err;
  std::vector<std::string> words;
  // Each pass takes the text up to the next line end: "ab\ncd\n" gives "ab" from 0 to 2 and "cd"
  // from 3 to 5, then the search from 6 finds nothing and ends the loop.
  for (std::size_t start = 0, end; (end = all.out.find('\n', start)) != std::string::npos; start = end + 1) {
    words.push_back(all.out.substr(start, end - start));
  }
  // adjacent_find sees only neighbours, so equal words have to be brought together first.
  std::sort(words.begin(), words.end());
  const auto repeated = std::adjacent_find(words.begin(), words.end());
  // The message is evaluated only when the check fails, so `repeated` is not dereferenced when it
  // is the end.
  EXPECT_EQ(repeated, words.end()) << "found twice: " << *repeated;
  // Without big.lex there would be no repeats to find either; the count keeps the check above from
  // passing for that reason.
  EXPECT_GT(words.size(), 100000u) << "the larger list was added";
  // The added line end lets the first word match a pattern that starts with one.
  const std::string anagrams = "\n" + runQuandryCli({"anagram", "nerdag"}).out;
  for (const char* word : {"\ndanger\n", "\ngander\n", "\ngarden\n", "\nranged\n"}) {
    const std::size_t first = anagrams.find(word);
    EXPECT_NE(first, std::string::npos) << word;
    // Starting one past the first match still finds a repeat on the very next line, which shares
    // the line end between them.
    EXPECT_EQ(anagrams.find(word, first + 1), std::string::npos) << word << " twice in" << anagrams;
  }
}

}  // namespace
}  // namespace quandry

// Scores in build, dump and check, and the searches ranked by them, run as
// the built program. Each ranking is checked against one worked out here
// from the words the unranked search lists and the scores dump gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "named_case.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::CliResult;
using test_support::linesOf;
using test_support::PrintTo;
using test_support::readFile;
using test_support::runQuandryCli;
using test_support::writeFile;
using Lines = std::vector<std::string>;

/// A search in the current directory's dictionaries.
CliResult search(std::vector<std::string> arguments) {
  // These go before the command's name, where the program's general options are read. Without them
  // the data folder would come from the environment, not from the files a test has just written.
  arguments.insert(arguments.begin(), {"-C", "."});
  return runQuandryCli(arguments);
}

/// Every word of the dictionaries with its score, as dump --scores gives it.
std::map<std::string, int> dumpedScores(const Lines& dictionaries) {
  std::map<std::string, int> scores;
  for (const std::string& name : dictionaries) {
    const CliResult dumped = runQuandryCli({"dump", "--scores", name});
    // EXPECT and not ASSERT, because an ASSERT returns without a value and so cannot stand in a
    // function that gives one back.
    EXPECT_EQ(dumped.exitStatus, 0) << dumped.err;
    for (const std::string& line : linesOf(dumped.out)) {
      // "at;5" splits into "at" and 5. In a line without a semicolon, npos + 1 wraps to 0, so stoi
      // is given the word itself and throws: a malformed dump does not pass unnoticed.
      const std::size_t semicolon = line.find(';');
      const std::string word = line.substr(0, semicolon);
      const int score = std::stoi(line.substr(semicolon + 1));
      // A word of several dictionaries keeps its highest score: ten;80 in one and ten;40 in the
      // next give 80, in either order. Scores start at 0, so 0 serves for a word not met yet.
      scores[word] = std::max(scores.count(word) ? scores[word] : 0, score);
    }
  }
  return scores;
}

// Gtest makes a new fixture object for each test, so each has a ScopedTempDir of its own and no
// dictionary is left over from another. The tests name their files without a path, which counts on
// that folder being the current one.
class RankingCommandsTest : public ::testing::Test {
 protected:
  test_support::ScopedTempDir dir_;
};

// --- build, dump and check

struct ScoredListCase {
  // Becomes the end of the test's name, where gtest allows no blanks or punctuation and no
  // repeats.
  const char* name;
  std::vector<std::string> options;
  std::string list;
  // Compared as a whole, so the order of the lines counts too: dump gives at before tea though the
  // list has tea first.
  std::string dumped;  // dump --scores
};

class BuildReadsScores : public RankingCommandsTest, public ::testing::WithParamInterface<ScoredListCase> {};

// Takes each list through the whole round: build reads it from standard input, dump must show the
// expected words and scores, and check must find the result sound.
TEST_P(BuildReadsScores, AsDumpShowsThem) {
  std::vector<std::string> build = {"build"};
  build.insert(build.end(), GetParam().options.begin(), GetParam().options.end());
  build.push_back("-");
  const CliResult built = runQuandryCli(build, GetParam().list);
  // Without a dictionary the checks below would say nothing, so the test stops here.
  ASSERT_EQ(built.exitStatus, 0) << built.err;
  const CliResult dumped = runQuandryCli({"dump", "--scores", "master.lex"});
  EXPECT_EQ(dumped.exitStatus, 0) << dumped.err;
  EXPECT_EQ(dumped.out, GetParam().dumped);
  EXPECT_EQ(runQuandryCli({"check", "master.lex"}).exitStatus, 0);
}

// The forms differ in separator, line ending and blanks, and one score is 0, which must be kept as
// a score and not read as none. In the last case 90 stands between 20 and 40, so keeping the first
// or the last score of a repeated word would both fail.
INSTANTIATE_TEST_SUITE_P(
    Forms, BuildReadsScores,
    ::testing::Values(
        ScoredListCase{"Semicolons", {}, "tea;80\nat;5\nate;100\n", "at;5\nate;100\ntea;80\n"},
        ScoredListCase{"Commas", {}, "tea,80\r\nat,0\r\n", "at;0\ntea;80\n"},
        ScoredListCase{"Tabs", {}, "tea\t80\nat\t15\n", "at;15\ntea;80\n"},
        ScoredListCase{"BlanksAroundEitherPart", {}, "tea ; 80\nat\t 15 \n", "at;15\ntea;80\n"},
        ScoredListCase{"PlainLinesScoreFifty", {}, "tea\nat;70\n", "at;70\ntea;50\n"},
        ScoredListCase{"PlainLinesScoreAsTold", {"--score", "65"}, "tea\nat;70\n", "at;70\ntea;65\n"},
        ScoredListCase{"CapitalsKeptWithTheirScore", {"--keep-capitals"}, "TEA;80\nAT;20\n", "at;20\ntea;80\n"},
        ScoredListCase{"ARepeatKeepsItsHighestScore", {}, "tea;20\nat;30\ntea;90\ntea;40\n", "at;30\ntea;90\n"}),
    [](const ::testing::TestParamInfo<ScoredListCase>& info) { return std::string(info.param.name); });

// Of the six lines, the second is above the range, the third no number, the fourth empty after its
// semicolon and the fifth below the range. That leaves tea and eel: 2 kept, 4 skipped. The leading
// zero of 050 does no harm, it reads as 50. Refused lines do not make the build fail.
TEST_F(RankingCommandsTest, BuildNamesTheLinesItRefusesForTheirScores) {
  const CliResult built = runQuandryCli({"build", "-"}, "tea;80\ncat;101\nat;x\ndog;\nemu;-1\neel;050\n");
  EXPECT_EQ(built.exitStatus, 0) << built.err;
  EXPECT_NE(built.err.find("standard input:2: '101' is no score from 0 to 100; the line is left out"),
            std::string::npos)
      << built.err;
  for (const char* line : {"standard input:3: 'x'", "standard input:4: ''", "standard input:5: '-1'"}) {
    EXPECT_NE(built.err.find(line), std::string::npos) << line << "\n" << built.err;
  }
  EXPECT_NE(built.err.find("2 words kept, 4 skipped"), std::string::npos) << built.err;
  EXPECT_NE(built.err.find("4 with no score from 0 to 100"), std::string::npos) << built.err;
  EXPECT_EQ(runQuandryCli({"dump", "--scores", "master.lex"}).out, "eel;50\ntea;80\n");

  // A list of many such lines names the first few and counts the rest.
  std::string many;
  for (int i = 0; i < 25; ++i) many += "word;200\n";
  writeFile("many.txt", many);
  const CliResult counted = runQuandryCli({"build", "--force", "many.txt"});
  EXPECT_NE(counted.err.find("many.txt:10: '200'"), std::string::npos) << counted.err;
  EXPECT_EQ(counted.err.find("many.txt:11:"), std::string::npos) << counted.err;
  EXPECT_NE(counted.err.find("many.txt: 15 more lines left out for their scores"), std::string::npos) << counted.err;
}

TEST_F(RankingCommandsTest, BuildRefusesAScoreOptionThatIsNoScore) {
  // One value above the range, one below it, one that is no number and an empty one. The -5 is an
  // argument of its own after --score and must still be taken as its value, not as another option.
  for (const char* value : {"101", "-5", "ten", ""}) {
    const CliResult built = runQuandryCli({"build", "--score", value, "-"}, "tea\n");
    EXPECT_EQ(built.exitStatus, 2) << value;
    EXPECT_NE(built.err.find("--score takes a score from 0 to 100"), std::string::npos) << built.err;
  }
}

TEST_F(RankingCommandsTest, ADictionaryWithoutScoresScoresEveryWordFifty) {
  // A plain list gives no score file; one left from an earlier build goes.
  ASSERT_EQ(runQuandryCli({"build", "-"}, "tea;90\nat;10\n").exitStatus, 0);
  // Shows that the first build did leave scores, so that finding none after the second one means
  // they were removed.
  EXPECT_NE(readFile("master.scores"), "");
  ASSERT_EQ(runQuandryCli({"build", "--force", "-"}, "tea\nat\nten\n").exitStatus, 0);
  EXPECT_EQ(readFile("master.scores"), "");
  EXPECT_EQ(runQuandryCli({"dump", "--scores", "master.lex"}).out, "at;50\ntea;50\nten;50\n");
  EXPECT_EQ(runQuandryCli({"check", "master.lex"}).out, "master.lex: sound, 3 words\n");
  // With every word at 50 the sort has only ties, and these keep the order of the plain search.
  EXPECT_EQ(search({"pattern", "--sort=score", "t*"}).out, "tea\nten\n");
  // The floor is inclusive: 50 lets every word through and 51 none, which ends with status 1 for
  // nothing found.
  EXPECT_EQ(search({"pattern", "--min-score=50", "*"}).out, "at\ntea\nten\n");
  const CliResult none = search({"pattern", "--min-score=51", "*"});
  EXPECT_EQ(none.exitStatus, 1);
  EXPECT_EQ(none.out, "");
}

TEST_F(RankingCommandsTest, CheckFindsScoresDamagedOrOfAnotherDictionary) {
  ASSERT_EQ(runQuandryCli({"build", "-"}, "tea;90\nat;10\nten;40\n").exitStatus, 0);
  // The part after the semicolon appears only when there is a score file; for a dictionary without
  // one, the test above expects the word count alone.
  EXPECT_EQ(runQuandryCli({"check", "master.lex"}).out, "master.lex: sound, 3 words; master.scores: sound\n");
  // Kept for two uses: a copy with a broken first byte now, and the unchanged bytes beside another
  // dictionary further down.
  const std::string scores = readFile("master.scores");

  std::string damaged = scores;
  damaged[0] = 'X';
  writeFile("master.scores", damaged);
  CliResult checked = runQuandryCli({"check", "master.lex"});
  EXPECT_EQ(checked.exitStatus, 1);
  // The dictionary itself is still reported sound on standard output; the fault in the scores goes
  // to standard error and makes the status 1.
  EXPECT_EQ(checked.out, "master.lex: sound, 3 words\n");
  EXPECT_EQ(checked.err, "quandry-cli: master.scores: damaged at offset 0: not a score file\n");
  // Its words score as though it were not there.
  EXPECT_EQ(runQuandryCli({"dump", "--scores", "master.lex"}).out, "at;50\ntea;50\nten;50\n");

  // The scores of the dictionary as it was before one of its words changed.
  ASSERT_EQ(runQuandryCli({"build", "--force", "-"}, "tea;90\nat;10\ntan;40\n").exitStatus, 0);
  // The new dictionary has three words as well, so their number alone does not give the old scores
  // away; ten has become tan.
  writeFile("master.scores", scores);
  checked = runQuandryCli({"check", "master.lex"});
  EXPECT_EQ(checked.exitStatus, 1);
  EXPECT_NE(checked.err.find("master.scores: damaged at offset"), std::string::npos) << checked.err;
  // Of the old scores only the 10 of at is still used. tan falls back to 50, and so does tea,
  // though it had 90 in both builds.
  EXPECT_EQ(runQuandryCli({"dump", "--scores", "master.lex"}).out, "at;10\ntan;50\ntea;50\n");
}

// --- the searches ranked

/// A few hundred words with scores that tie often.
std::string scoredList() {
  // 12 stems with 13 ends each make 156 different words. Only the stem "a" has one letter and no
  // other stem starts with it, so no two pairs give the same word.
  std::string list;
  const char* const stems[] = {"a", "ca", "co", "ta", "te", "to", "ra", "re", "sa", "se", "ma", "me"};
  const char* const ends[] = {"", "t", "ts", "te", "tes", "n", "ns", "r", "rs", "st", "ting", "ring", "sting"};
  int n = 0;
  for (const char* stem : stems) {
    for (const char* end : ends) {
      // Worked from left to right: n = 1 gives 37 % 11 = 4 and so 40, n = 2 gives 80, n = 3 gives
      // 10. As 37 and 11 share no factor, eleven words in a row take all eleven scores, and 156
      // words make about 14 ties for each.
      const int score = (n * 37) % 11 * 10;  // 0 to 100 in steps of ten
      list += std::string(stem) + end + ";" + std::to_string(score) + "\n";
      ++n;
    }
  }
  return list;
}

/// The words in today's order, sorted as a ranking must be.
Lines ranked(Lines words, const std::map<std::string, int>& scores, const std::string& order, int minScore,
             std::size_t most) {
  // A minScore of -1 drops nothing, as scores start at 0. at() throws for a word the dump did not
  // give, so a search and a dump that disagree fail the test.
  std::erase_if(words, [&](const std::string& word) { return scores.at(word) < minScore; });
  if (order == "score") {
    // Stable, because words of equal score must stay in the order of the unranked search; a plain
    // sort could shuffle the many ties.
    std::stable_sort(words.begin(), words.end(),
                     [&](const std::string& a, const std::string& b) { return scores.at(a) > scores.at(b); });
  } else if (order == "length") {
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  }
  // Cut last, after the floor and the sort: the maximum means the best words of the ranking, not a
  // ranking of the first words found.
  if (most != 0 && words.size() > most) words.resize(most);
  return words;
}

struct RankCase {
  const char* name;
  std::vector<std::string> command;  // the search, its pattern last
  std::string order;                 // "", "score", "length"
  int minScore;                      // -1: none
  std::size_t most;                  // 0: every word
};

class SearchRanksWords : public RankingCommandsTest, public ::testing::WithParamInterface<RankCase> {};

// Runs the same search twice, plain and with the ranking options. The plain result, ranked here by
// the dumped scores, says what the second must print.
TEST_P(SearchRanksWords, AsTheDumpedScoresDo) {
  ASSERT_EQ(runQuandryCli({"build", "-"}, scoredList()).exitStatus, 0);
  const RankCase& c = GetParam();
  const CliResult today = search(c.command);
  ASSERT_EQ(today.exitStatus, 0) << today.err;
  const Lines expected = ranked(linesOf(today.out), dumpedScores({"master.lex"}), c.order, c.minScore, c.most);
  // An empty expectation would be met by a search that prints nothing, so each case has to leave
  // some words.
  ASSERT_FALSE(expected.empty());

  std::vector<std::string> command = c.command;
  // Taken off and put back at the end, so that the options stand between the command's name and
  // its pattern: {"pattern", "*"} becomes pattern --sort=score *.
  const std::string pattern = command.back();
  command.pop_back();
  if (!c.order.empty()) command.push_back("--sort=" + c.order);
  if (c.minScore >= 0) command.push_back("--min-score=" + std::to_string(c.minScore));
  if (c.most != 0) command.insert(command.end(), {"-m", std::to_string(c.most)});
  command.push_back(pattern);
  const CliResult ranking = search(command);
  EXPECT_EQ(ranking.exitStatus, 0) << ranking.err;
  EXPECT_EQ(linesOf(ranking.out), expected);

  // Goes right after the command's name. The count must be taken after the floor and the maximum:
  // TheFirstFew has to print 7, not the number of all words with a t.
  command.insert(command.begin() + 1, "--count");
  EXPECT_EQ(search(command).out, std::to_string(expected.size()) + "\n");
}

// The options are tried alone first and then together. ThreeAtOnce depends on their order: words
// under 30 go, the rest are sorted by score, and five of those are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchRanksWords,
    ::testing::Values(RankCase{"EveryWordByScore", {"pattern", "*"}, "score", -1, 0},
                      RankCase{"EveryWordLongestFirst", {"pattern", "*"}, "length", -1, 0},
                      RankCase{"AFloorInTodaysOrder", {"pattern", "*"}, "", 40, 0},
                      RankCase{"TheFirstFew", {"pattern", "*t*"}, "", -1, 7},
                      RankCase{"ThreeAtOnce", {"pattern", "?a*"}, "score", 30, 5},
                      RankCase{"LengthAboveAFloor", {"pattern", "*s*"}, "length", 60, 0},
                      RankCase{"AnagramsByScore", {"anagram", "ats?"}, "score", -1, 0},
                      RankCase{"ComplexWordsByScore", {"complex", "-s", "catestring", "*"}, "score", -1, 0},
                      RankCase{"ComplexWordsLongestFirst", {"complex", "-s", "catestring", "*"}, "length", 20, 4}),
    [](const ::testing::TestParamInfo<RankCase>& info) { return std::string(info.param.name); });

TEST_F(RankingCommandsTest, ManyMatchesAreScoredAsFew) {
  // Enough words for the scores to be looked up by several threads at once.
  std::string list;
  const std::string letters = "aeinrst";
  int n = 0;
  for (char a : letters) {
    for (char b : letters) {
      for (char c : letters) {
        for (char d : letters) {
          for (const char* end : {"", "s", "ed", "ing"}) {
            // Seven letters in four places give 2401 stems, and four ends make 9604 words, enough
            // for the check for more than 9000 below. The ends differ in length, so no word comes
            // twice. Scores run 0, 53, 5, 58 and so on; 101 is prime, so 101 words in a row take
            // every score from 0 to 100 once, and each score comes back about 95 times.
            list += std::string{a, b, c, d} + end + ";" + std::to_string(n++ * 53 % 101) + "\n";
          }
        }
      }
    }
  }
  ASSERT_EQ(runQuandryCli({"build", "-"}, list).exitStatus, 0);
  const std::map<std::string, int> scores = dumpedScores({"master.lex"});
  ASSERT_GT(scores.size(), 9000u);
  const Lines today = linesOf(search({"pattern", "*"}).out);
  EXPECT_EQ(linesOf(search({"pattern", "--sort=score", "*"}).out), ranked(today, scores, "score", -1, 0));
  EXPECT_EQ(linesOf(search({"pattern", "--min-score=77", "*"}).out), ranked(today, scores, "", 77, 0));
  // Only the 2401 words built with the end "ing" match, as no other holds a g. This checks the
  // scores of a part of the dictionary, whose matches do not lie side by side.
  const Lines ing = linesOf(search({"pattern", "*ing"}).out);
  EXPECT_EQ(linesOf(search({"pattern", "--sort=score", "*ing"}).out), ranked(ing, scores, "score", -1, 0));
}

struct SeveralListsCase {
  const char* name;
  bool scored;  // the dictionaries have score files; otherwise every word of one scores alike
};

class AWordOfSeveralLists : public RankingCommandsTest, public ::testing::WithParamInterface<SeveralListsCase> {};

// Both cases hold words that stand in more than one list. In the scored one, ten has its higher
// score in a.lex and tea in b.lex, so taking the score from the first or from the last list would
// each get one wrong.
TEST_P(AWordOfSeveralLists, IsListedOnceWithItsHighestScore) {
  if (GetParam().scored) {
    ASSERT_EQ(runQuandryCli({"build", "-o", "a.lex", "-"}, "at;10\ntea;30\nten;80\n").exitStatus, 0);
    ASSERT_EQ(runQuandryCli({"build", "-o", "b.lex", "-"}, "ate;20\ntea;90\nten;40\n").exitStatus, 0);
  } else {
    // Each list has a single score here, 30 and 60, so tea must come out with 60 from the second
    // list while ten, found only in the first, stays at 30.
    ASSERT_EQ(runQuandryCli({"build", "-o", "a.lex", "--score", "30", "-"}, "at\ntea\nten\n").exitStatus, 0);
    ASSERT_EQ(runQuandryCli({"build", "-o", "b.lex", "--score", "60", "-"}, "ate\ntea\n").exitStatus, 0);
  }
  writeFile("quandry.usr", "at\r\ntan\r\n");
  const CliResult today = search({"pattern", "*"});
  // The plain search lists a word once for each list that has it, in the order a.lex, b.lex,
  // quandry.usr. The ranked searches below must fold these repeats.
  ASSERT_EQ(today.out,
            GetParam().scored ? "at\ntea\nten\nate\ntea\nten\nat\ntan\n" : "at\ntea\nten\nate\ntea\nat\ntan\n");

  // Each word once, at its first place, with its highest score: the user's 100 above all.
  std::map<std::string, int> scores = dumpedScores({"a.lex", "b.lex"});
  // Set by hand because quandry.usr is not among the dumped dictionaries; for at this replaces the
  // lower score from a.lex. By score the first case then runs at, tan, tea, ten, ate.
  scores["tan"] = scores["at"] = 100;
  Lines once;
  for (const std::string& word : linesOf(today.out)) {
    if (std::find(once.begin(), once.end(), word) == once.end()) once.push_back(word);
  }
  EXPECT_EQ(linesOf(search({"pattern", "--sort=score", "*"}).out), ranked(once, scores, "score", -1, 0));
  EXPECT_EQ(linesOf(search({"pattern", "--sort=length", "*"}).out), ranked(once, scores, "length", -1, 0));
  EXPECT_EQ(linesOf(search({"pattern", "--min-score=60", "*"}).out), ranked(once, scores, "", 60, 0));
  // A maximum without a sort or a floor folds the repeats too: the four words are at, tea, ten and
  // ate, where the first four lines of the plain search would hold at, tea, ten and ate or a
  // second tea.
  EXPECT_EQ(linesOf(search({"pattern", "--max=4", "*"}).out), ranked(once, scores, "", -1, 4));
  EXPECT_EQ(linesOf(search({"pattern", "--sort=score", "-m", "3", "*"}).out), ranked(once, scores, "score", -1, 3));
}

INSTANTIATE_TEST_SUITE_P(Cases, AWordOfSeveralLists,
                         ::testing::Values(SeveralListsCase{"Scored", true}, SeveralListsCase{"EachListAlike", false}),
                         [](const ::testing::TestParamInfo<SeveralListsCase>& info) {
                           return std::string(info.param.name);
                         });

// --- phrases, on the default dictionary and its scores

/// The words of a phrase as quandry-cli prints it.
Lines wordsOf(const std::string& phrase) {
  Lines words;
  std::istringstream in(phrase);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

/// The phrases ranked as --sort must rank them: each set of words once (its
/// first phrase), then fewer words, the weakest word's score and the total
/// (score), or the most letters and fewer words (length); ties in today's order.
Lines rankedPhrases(const Lines& today, const std::map<std::string, int>& scores, const std::string& order,
                    std::size_t most) {
  struct Ranked {
    std::string phrase;
    // Compared number by number, the smaller first, so whatever should be high is stored negated.
    // Two words scoring 70 and 40 give {2, -40, -110} by score, which goes before 60 and 40 with
    // {2, -40, -100} and after any single word.
    std::vector<int> key;
  };
  std::vector<Ranked> ranked;
  std::vector<Lines> sets;
  for (const std::string& phrase : today) {
    Lines words = wordsOf(phrase);
    // Starts at the highest score there is, so the first word sets it.
    int lowest = 100;
    int total = 0;
    int letters = 0;
    for (const std::string& word : words) {
      lowest = std::min(lowest, scores.at(word));
      total += scores.at(word);
      letters += static_cast<int>(word.size());
    }
    const int count = static_cast<int>(words.size());
    // Sorting makes phrases with the same words in another order compare equal. The phrase itself
    // is kept as printed, and since the first one wins, it shows the order the plain search found
    // first. A word used twice still counts twice.
    std::sort(words.begin(), words.end());
    if (std::find(sets.begin(), sets.end(), words) != sets.end()) continue;
    sets.push_back(words);
    ranked.push_back(
        {phrase, order == "score" ? std::vector<int>{count, -lowest, -total} : std::vector<int>{-letters, count}});
  }
  // Stable again: phrases with equal keys stay in the order the plain search listed them.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
  Lines phrases;
  for (const Ranked& r : ranked) phrases.push_back(r.phrase);
  if (most != 0 && phrases.size() > most) phrases.resize(most);
  return phrases;
}

class PhraseRankingTest : public RankingCommandsTest {
 protected:
  void SetUp() override {
    writeFile("master.lex", readFile(QUANDRY_TEST_MASTER_LEX));
    // The score file lies beside the dictionary under the same name, so only the ending is
    // exchanged: master.lex becomes master.scores. rfind takes the last .lex, which leaves a
    // folder with .lex in its name alone.
    writeFile("master.scores",
              readFile(std::string(QUANDRY_TEST_MASTER_LEX)
                           .replace(std::string(QUANDRY_TEST_MASTER_LEX).rfind(".lex"), 4, ".scores")));
    // Without scores every word would count 50 and the rankings would hardly be tested. A fatal
    // failure in SetUp keeps the test's body from running.
    ASSERT_NE(readFile("master.scores"), "");
  }
};

struct PhraseCase {
  const char* name;
  std::vector<std::string> search;  // complex and its pattern and Source
};

class PhrasesRanked : public PhraseRankingTest, public ::testing::WithParamInterface<PhraseCase> {};

// Ranks the full plain list here and compares it with --sort, first for all phrases and then for
// the best 1, 7 and 50. The short lists must equal the start of the full ranking, so a phrase
// dropped too early during the search shows up.
TEST_P(PhrasesRanked, AsTheFullListRanksThem) {
  std::vector<std::string> command = GetParam().search;
  const CliResult today = search(command);
  ASSERT_EQ(today.exitStatus, 0) << today.err;
  const Lines all = linesOf(today.out);
  ASSERT_GT(all.size(), 20u);
  const std::map<std::string, int> scores = dumpedScores({"master.lex"});
  for (const std::string order : {"score", "length"}) {
    const Lines expected = rankedPhrases(all, scores, order, 0);
    // Started afresh for each order, or the second round would carry both --sort options.
    command = GetParam().search;
    command.push_back("--sort=" + order);
    EXPECT_EQ(linesOf(search(command).out), expected) << order;
    // The best few, kept apart from the rest as the search goes.
    for (std::size_t most : {1u, 7u, 50u}) {
      std::vector<std::string> best = command;
      best.insert(best.end(), {"--max", std::to_string(most)});
      EXPECT_EQ(linesOf(search(best).out), rankedPhrases(all, scores, order, most)) << order << " " << most;
    }
  }
}

// EveryOrder lists the same words in several orders, which the ranking must fold into one. With
// --use-all each phrase has as many letters as the Source, so there the length order comes down to
// fewer words; TwoWords leaves letters over and so puts the letter count itself to the test.
INSTANTIATE_TEST_SUITE_P(
    Sources, PhrasesRanked,
    ::testing::Values(PhraseCase{"EveryOrder", {"complex", "!", "-s", "dangerous", "--use-all"}},
                      PhraseCase{"NoPermutations",
                                 {"complex", "!", "-s", "lettersgames", "--use-all", "--no-permutations"}},
                      PhraseCase{"TwoWords", {"complex", "* *", "-s", "tomriddle"}},
                      PhraseCase{"ALetterNamed", {"complex", "s* *", "-s", "dangerous", "--use-all"}}),
    [](const ::testing::TestParamInfo<PhraseCase>& info) { return std::string(info.param.name); });

struct ControlCase {
  const char* name;
  std::vector<std::string> controls;
  // Says which phrases of the plain search the controls should let through, worked out from the
  // words and the dumped scores.
  std::function<bool(const Lines& words, const std::map<std::string, int>& scores)> keeps;
};

class PhraseControl : public PhraseRankingTest, public ::testing::WithParamInterface<ControlCase> {};

// Filters the plain list with the case's own test and expects the controlled search to print just
// that, in the same order.
TEST_P(PhraseControl, GivesTodaysPhrasesThatPass) {
  const std::vector<std::string> base = {"complex", "!", "-s", "lettersgames", "--use-all", "--no-permutations"};
  const Lines all = linesOf(search(base).out);
  ASSERT_GT(all.size(), 100u);
  const std::map<std::string, int> scores = dumpedScores({"master.lex"});
  Lines expected;
  for (const std::string& phrase : all) {
    if (GetParam().keeps(wordsOf(phrase), scores)) expected.push_back(phrase);
  }
  // With the next check this makes sure that the control lets some phrases pass and drops others;
  // one that did nothing, or dropped everything, would prove nothing.
  ASSERT_FALSE(expected.empty());
  ASSERT_LT(expected.size(), all.size());
  std::vector<std::string> command = base;
  command.insert(command.end(), GetParam().controls.begin(), GetParam().controls.end());
  const CliResult controlled = search(command);
  EXPECT_EQ(controlled.exitStatus, 0) << controlled.err;
  EXPECT_EQ(linesOf(controlled.out), expected);
}

bool everyWord(const Lines& words, const std::function<bool(const std::string&)>& test) {
  return std::all_of(words.begin(), words.end(), test);
}
// Counts whole words, so "games" in a phrase is no match for "game".
std::size_t times(const Lines& words, const std::string& word) {
  return static_cast<std::size_t>(std::count(words.begin(), words.end(), word));
}

// WithTwo names the same word twice and so wants it twice in the phrase, which the Source allows
// with its two s, two t and three e. GLAM is typed in capitals and must be found as glam. For
// MinScore the weakest word decides, not the total.
INSTANTIATE_TEST_SUITE_P(
    Controls, PhraseControl,
    ::testing::Values(
        ControlCase{"MinWord",
                    {"--min-word=3"},
                    [](const Lines& w, const auto&) { return everyWord(w, [](auto& x) { return x.size() >= 3; }); }},
        ControlCase{"MaxWord",
                    {"--max-word", "4"},
                    [](const Lines& w, const auto&) { return everyWord(w, [](auto& x) { return x.size() <= 4; }); }},
        ControlCase{"MaxWords", {"--max-words=2"}, [](const Lines& w, const auto&) { return w.size() <= 2; }},
        ControlCase{"With", {"--with=games"}, [](const Lines& w, const auto&) { return times(w, "games") >= 1; }},
        ControlCase{"WithTwo",
                    {"--with=set", "--with", "set"},
                    [](const Lines& w, const auto&) { return times(w, "set") >= 2; }},
        ControlCase{"WithTwoWords",
                    {"--with=set", "--with=GLAM"},
                    [](const Lines& w, const auto&) { return times(w, "set") >= 1 && times(w, "glam") >= 1; }},
        ControlCase{"Without",
                    {"--without=a", "--without=set"},
                    [](const Lines& w, const auto&) { return times(w, "a") == 0 && times(w, "set") == 0; }},
        ControlCase{"MinScore",
                    {"--min-score=60"},
                    [](const Lines& w, const auto& s) { return everyWord(w, [&](auto& x) { return s.at(x) >= 60; }); }},
        ControlCase{"SeveralAtOnce",
                    {"--min-word=2", "--max-words=3", "--without=set", "--min-score=50"},
                    [](const Lines& w, const auto& s) {
                      // All four controls must hold together: a phrase of four words is out
                      // however good its scores are.
                      return w.size() <= 3 && times(w, "set") == 0 &&
                             everyWord(w, [&](auto& x) { return x.size() >= 2 && s.at(x) >= 50; });
                    }}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST_F(PhraseRankingTest, ControlsWithAMaximumStopAfterIt) {
  const Lines all = linesOf(search({"complex", "!", "-s", "wordgames", "--use-all", "--max-words=2"}).out);
  // There must be an eleventh phrase for the maximum to leave out, and begin() + 10 has to lie
  // within the list.
  ASSERT_GT(all.size(), 10u);
  const CliResult first = search({"complex", "!", "-s", "wordgames", "--use-all", "--max-words=2", "-m", "10"});
  EXPECT_EQ(linesOf(first.out), Lines(all.begin(), all.begin() + 10));
  // The count stops at the maximum as well: 10, though more phrases pass.
  EXPECT_EQ(search({"complex", "-c", "!", "-s", "wordgames", "--use-all", "--max-words=2", "-m", "10"}).out, "10\n");
}

struct PhraseRefusal {
  const char* name;
  std::vector<std::string> arguments;
  // Looked for as a part of standard error, so the text around it may change, but these words and
  // the ranges in them may not.
  const char* message;
};

class PhraseOptionRefused : public PhraseRankingTest, public ::testing::WithParamInterface<PhraseRefusal> {};

// A refused option has to stop the command before it prints any phrase: status 2 and nothing on
// standard output.
TEST_P(PhraseOptionRefused, WithAUsageError) {
  const CliResult refused = search(GetParam().arguments);
  EXPECT_EQ(refused.exitStatus, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find(GetParam().message), std::string::npos) << refused.err;
}

// In MinAboveMax, 5 and 4 are each within range and only clash with each other. TooManyWith names
// nine different words, one above the limit of 8; the Source holds all nine letters, so a missing
// letter cannot be the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhraseOptionRefused,
    ::testing::Values(
        PhraseRefusal{"ForOneWord", {"complex", "*", "-s", "abc", "--max-words=2"}, "are for multi-word patterns"},
        PhraseRefusal{"MinWordNotANumber",
                      {"complex", "!", "-s", "abc", "--min-word=x"},
                      "--min-word takes a number from 1 to 15, not 'x'"},
        PhraseRefusal{"MaxWordsZero",
                      {"complex", "!", "-s", "abc", "--max-words=0"},
                      "--max-words takes a number from 1 to 40, not '0'"},
        PhraseRefusal{"MinAboveMax",
                      {"complex", "!", "-s", "abc", "--min-word=5", "--max-word=4"},
                      "--min-word 5 is more than --max-word 4"},
        PhraseRefusal{
            "WithNotAWord", {"complex", "!", "-s", "abc", "--with=a b"}, "--with takes a word of letters, not 'a b'"},
        PhraseRefusal{"TooManyWith",
                      {"complex", "!", "-s", "abcdefghij", "--with=a", "--with=b", "--with=c", "--with=d", "--with=e",
                       "--with=f", "--with=g", "--with=h", "--with=i"},
                      "--with names at most 8 different words"}),
    [](const ::testing::TestParamInfo<PhraseRefusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

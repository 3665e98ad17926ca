/*
 * Drives the solver screens with scripted keys and reads the ranked views off the screens the
 * terminal kept at each wait. The fixture writes a small dictionary with known scores, so each
 * expected order can be worked out by hand. Keys are queued before the screen runs, so a script
 * must hold the answers to the end message and the prompt as well as the view keys. The
 * parameterised cases cover orders and floors, and separate tests cover the user dictionary,
 * paging and phrases.
 */
#include "screens/ranked_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/score_file.h"
#include "screens/complex_screen.h"
#include "screens/solver_screen.h"
#include "screens/solver_test_support.h"
#include "search/search_criteria.h"

namespace quandry {
namespace {

using test_support::ScopedTempDir;
using test_support::writeDictionary;
using test_support::writeUserDictionary;

constexpr const char* kPatternTitle = "- Word Pattern Solver -";

/// A dictionary and the score file beside it: the words with their scores.
void writeScoredDictionary(const std::string& name, std::vector<std::pair<std::string, int>> scored) {
  // Words and scores are sorted as pairs, so each score stays with its word when they are split
  // into two lists below.
  std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
    return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
  });
  std::vector<std::string> words;
  std::vector<std::uint8_t> scores;
  for (const auto& [word, score] : scored) {
    words.push_back(word);
    scores.push_back(static_cast<std::uint8_t>(score));
  }
  writeDictionary(name, words);
  // The score file is encoded from the bytes of the dictionary as written, so the dictionary has
  // to be written first.
  const std::string lex = test_support::readFile(name);
  const std::vector<std::uint8_t> file =
      encodeScoreFile({reinterpret_cast<const std::uint8_t*>(lex.data()), lex.size()}, words, scores);
  test_support::writeFile(scoreFileName(name), std::string(file.begin(), file.end()));
}

// Gives the tests eight scored words, with ties at 90 (eat, teas) and at 60 (ate, tea, east) to
// show how equal scores are ordered.
class RankedViewsTest : public test_support::SearchScreenTest {
 protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    // In the order of the file: by length, then alphabetically.
    writeScoredDictionary(
        "master.lex",
        {{"at", 40}, {"eat", 90}, {"tea", 60}, {"ate", 60}, {"seat", 20}, {"teas", 90}, {"east", 60}, {"sated", 75}});
  }
  /// Searches the pattern in the Word Pattern Solver, presses the keys at its
  /// end, then leaves: the last wait that showed the end.
  std::size_t lastEndAfter(const char* pattern, const std::vector<KeyCode>& keys) {
    typePattern(pattern);
    for (KeyCode key : keys) terminal.pushKey(key);
    // The x is none of the view keys, so it ends the loop at the end message; Escape then leaves
    // the prompt.
    terminal.pushKeys({'x', Key::Escape});
    runSolver(context, kPatternTitle, SearchMode::PatternSearch);
    // Each view draws the end message again, so the last wait showing it belongs to the last key
    // pressed.
    return lastWaitShowing(25, "-Search Completed-");
  }
  /// The words listed on the screen of a wait, row by row, four to a row.
  std::vector<std::string> listedAt(std::size_t wait) const {
    std::vector<std::string> words;
    // The full-page row is left out, as it lies below the words.
    for (int row = kFirstListRow; row < kFullPageRow; ++row) {
      for (int column : {3, 22, 41, 60}) {
        std::string word = terminal.textAt(wait, column, row, 15);
        // For a blank cell find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
        // is erased and the word is skipped.
        word.erase(word.find_last_not_of(' ') + 1);
        if (!word.empty()) words.push_back(word);
      }
    }
    return words;
  }
  // Being a member, it exists before SetUp writes the dictionary and lasts until the test object
  // is destroyed.
  ScopedTempDir dir;
};

TEST_F(RankedViewsTest, TheEndMessageNamesTheKeys) {
  const std::size_t end = lastEndAfter("*", {});
  EXPECT_EQ(terminal.textAt(end, 33, 25, 18), "-Search Completed-");
  EXPECT_EQ(terminal.textAt(end, 53, 25, 27), "F5-SCORE F6-LENGTH F7-FLOOR");
  // Without an order or a floor the label is printed as blanks.
  EXPECT_EQ(terminal.textAt(end, 1, 25, 32), std::string(32, ' ')) << "no view asked for yet";
  EXPECT_EQ(terminal.attributeAt(end, 53, 25), statusAttribute());
  EXPECT_EQ(listedAt(end), (std::vector<std::string>{"at", "ate", "eat", "tea", "east", "seat", "teas", "sated"}));
  // Any other key gives the prompt, as it always did.
  EXPECT_EQ(terminal.textAt(end + 1, 1, 3, 14), "Enter Pattern:");
}

// One script of view keys with the words and the status line label it should lead to.
struct ViewCase {
  const char* name;
  std::vector<KeyCode> keys;  // after the search's end
  std::vector<std::string> listed;
  const char* label;
};

class RankedView : public RankedViewsTest, public ::testing::WithParamInterface<ViewCase> {};

// Checks the list, the label padded to its 26 columns, and the match counter, which must count the
// words of this view and not add to those of the search before.
TEST_P(RankedView, ListsTheSearchsMatchesAgain) {
  const std::size_t end = lastEndAfter("*", GetParam().keys);
  EXPECT_EQ(listedAt(end), GetParam().listed);
  EXPECT_EQ(terminal.textAt(end, 2, 25, 26), GetParam().label + std::string(26 - std::strlen(GetParam().label), ' '));
  // Seven blanks, one digit and " Matches" make the 16 columns, so a case may list at most nine
  // words.
  EXPECT_EQ(terminal.textAt(end, 60, 3, 16), "       " + std::to_string(GetParam().listed.size()) + " Matches");
  EXPECT_EQ(terminal.textAt(end + 1, 1, 3, 14), "Enter Pattern:") << "the next key gives the prompt";
}

// By score: eat and teas 90, sated 75, then ate, tea and east 60, at 40, seat 20. A floor of 60
// drops at and seat; a floor of 75 keeps sated, since an equal score passes. Enter in the empty
// field removes the floor, while ESC throws away the typed 9 and leaves the longest-first view as
// it was.
INSTANTIATE_TEST_SUITE_P(
    Keys, RankedView,
    ::testing::Values(
        // Ties stay in the order the search found them.
        ViewCase{"ScoreOrder", {Key::F5}, {"eat", "teas", "sated", "ate", "tea", "east", "at", "seat"}, "BY SCORE"},
        ViewCase{
            "LongestFirst", {Key::F6}, {"sated", "east", "seat", "teas", "ate", "eat", "tea", "at"}, "LONGEST FIRST"},
        ViewCase{"ScoreOrderTwiceIsTheSearchsOwn",
                 {Key::F5, Key::F5},
                 {"at", "ate", "eat", "tea", "east", "seat", "teas", "sated"},
                 ""},
        ViewCase{"AFloor",
                 {Key::F7, '6', '0', Key::Enter},
                 {"ate", "eat", "tea", "east", "teas", "sated"},
                 "AS FOUND, SCORE 60+"},
        ViewCase{
            "AFloorByScore", {Key::F7, '7', '5', Key::Enter, Key::F5}, {"eat", "teas", "sated"}, "BY SCORE, SCORE 75+"},
        ViewCase{"TheFloorTakenAway",
                 {Key::F7, '7', '5', Key::Enter, Key::F7, Key::Enter},
                 {"at", "ate", "eat", "tea", "east", "seat", "teas", "sated"},
                 ""},
        ViewCase{"TheFloorLeftWithEscape",
                 {Key::F6, Key::F7, '9', Key::Escape},
                 {"sated", "east", "seat", "teas", "ate", "eat", "tea", "at"},
                 "LONGEST FIRST"}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// The dictionary gives eat 90, but the user's list lifts it to 100, level with tee; ate and tea
// follow at 60.
TEST_F(RankedViewsTest, AWordOfTheUserDictionaryScoresAHundred) {
  writeUserDictionary("quandry.usr", {"tee", "eat"});
  const std::size_t end = lastEndAfter("???", {Key::F5});
  // Each word once: eat of the dictionary takes the user's 100.
  EXPECT_EQ(listedAt(end), (std::vector<std::string>{"eat", "tee", "ate", "tea"}));
}

TEST_F(RankedViewsTest, AViewOfMoreThanAPagePausesAndEscapeEndsIt) {
  std::vector<std::pair<std::string, int>> many;
  for (char a = 'a'; a <= 'e'; ++a) {
    // Five times 26 words make 130, more than the 76 of a page. The character code modulo 3 sets
    // the score: a is 97, giving 1 and so 40; b gives 80 and c gives 0.
    for (char b = 'a'; b <= 'z'; ++b) many.push_back({std::string{a, b, 'z'}, b % 3 * 40});
  }
  writeScoredDictionary("master.lex", many);
  typePattern("???");
  // The first listing pauses at its first page, then ends; F5 lists by
  // score, pausing again; ESC at that pause gives the prompt at once.
  terminal.pushKeys({' ', Key::F5, Key::Escape, Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  const std::size_t pause = lastWaitShowing(25, "-Press a Key to Continue-");
  EXPECT_EQ(terminal.textAt(pause, 60, 3, 16), "      76 Matches");
  const std::vector<std::string> listed = listedAt(pause);
  // Nine of the 26 second letters score 80, so 5 x 9 = 45 words come first and 31 of the 40s fill
  // the page. The first of those is aaz, because a is the first letter to score 40.
  ASSERT_EQ(listed.size(), 76u);
  // 45 words score 80, then those of 40 in the order they were found.
  const auto score = [](const std::string& word) { return word[1] % 3 * 40; };
  EXPECT_EQ(score(listed.front()), 80);
  EXPECT_EQ(score(listed[44]), 80);
  EXPECT_EQ(score(listed[45]), 40);
  EXPECT_EQ(listed[45], "aaz");
  EXPECT_EQ(terminal.textAt(pause + 1, 1, 3, 14), "Enter Pattern:");
  // The pause is counted from 0 and the prompt is the one wait after it, so there are pause + 2
  // screens in all.
  EXPECT_EQ(terminal.screens.size(), pause + 2) << "no end message after the stop";
}

// The four single words made of all the letters of seat come first, by score: teas 90, sate 70,
// east 60, seat 20. Two-word phrases such as eat with s rank after them.
TEST_F(RankedViewsTest, PhrasesRankByFewerWordsThenTheirWeakestWord) {
  // Phrases of the Complex Search: every set of words once, fewer words first.
  writeScoredDictionary("master.lex", {{"a", 30},
                                       {"at", 40},
                                       {"eat", 90},
                                       {"tea", 60},
                                       {"ate", 60},
                                       {"east", 60},
                                       {"seat", 20},
                                       {"teas", 90},
                                       {"sate", 70},
                                       {"s", 10}});
  terminal.pushText("!");
  terminal.pushKey(Key::Enter);
  terminal.pushText("seat");
  terminal.pushKeys({Key::Enter, ' ', Key::Enter, Key::F10});
  // F5 asks for the ranked view, x ends the loop at its end message and Escape leaves the screen.
  terminal.pushKeys({Key::F5, 'x', Key::Escape});
  complexSearchScreen(context, "- Complex Search -", SearchMode::PatternSearch);
  const std::size_t end = lastWaitShowing(25, "-Search Completed-");
  std::vector<std::string> phrases;
  for (int row = kFirstListRow; row < kFullPageRow; ++row) {
    // Phrases stand two to a row, so the columns are wider than those of listedAt.
    for (int column : {3, 42}) {
      std::string phrase = terminal.textAt(end, column, row, 35);
      phrase.erase(phrase.find_last_not_of(' ') + 1);
      if (!phrase.empty()) phrases.push_back(phrase);
    }
  }
  // Checked first, because the range of four below must not run past the end of the vector.
  ASSERT_GE(phrases.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(phrases.begin(), phrases.begin() + 4),
            (std::vector<std::string>{"teas", "sate", "east", "seat"}));
  EXPECT_EQ(terminal.textAt(end, 2, 25, 8), "BY SCORE");
}

}  // namespace
}  // namespace quandry

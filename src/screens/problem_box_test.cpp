/*
 * Checks the error boxes by reading the character cells of the screen. The criteria tests either
 * let the key script run out, which throws while the box is still drawn, or push one key and
 * compare the screen before and after. The last test goes through showProblemLines directly and
 * reads the screen the terminal kept while the box waited.
 */
#include "screens/problem_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "screen_text.h"
#include "screens/screen_state.h"
#include "screens/solver_test_support.h"
#include "search/pattern_syntax.h"
#include "search/search_criteria.h"
#include "ui/ui_test_fixture.h"

namespace quandry {
namespace {

using test_support::screenText;

// The pattern and Source as the form leaves them once both entries are done.
void setCriteria(SearchCriteria& c, const char* pattern, const char* source) {
  // Strictly less, because strcpy also writes the terminating zero.
  ASSERT_LT(std::strlen(pattern), sizeof c.pattern);
  ASSERT_LT(std::strlen(source), sizeof c.source);
  std::strcpy(c.pattern, pattern);
  std::strcpy(c.typedPattern, pattern);
  std::strcpy(c.source, source);
  c.multiWord = isMultiWordPattern(pattern);
}

// Runs the check on a bare scripted terminal, with no search screen around it.
class CriteriaMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetScreenState();
    attachTerminal(&terminal);
  }
  // Detached here because the terminal is a member and is destroyed after TearDown.
  void TearDown() override { attachTerminal(nullptr); }
  ScriptedTerminal terminal;
  SearchCriteria criteria;
};

// The pattern needs at least five letters and the Source has nine, so neither the length nor the
// letters are refused.
TEST_F(CriteriaMessageTest, PassingCriteriaShowNothing) {
  setCriteria(criteria, "?????*", "tredfasia");
  const std::vector<Cell> before(screenCells(), screenCells() + kScreenCellCount);
  EXPECT_TRUE(checkSearchCriteria(criteria));
  EXPECT_EQ(std::vector<Cell>(screenCells(), screenCells() + kScreenCellCount), before);
}

// The o of the pattern is not among the letters of tredfasia. Row 10 counts from 0, so the frame
// is on screen row 11 and the five lines are on rows 12 to 16; likewise left 18 puts the frame at
// column 19 and the text at 21.
TEST_F(CriteriaMessageTest, MissingLetterMessageStandsAtRowTenCentred) {
  setCriteria(criteria, "s?o?", "tredfasia");
  // The script ends while the box waits, so the box is still on screen.
  EXPECT_THROW(checkSearchCriteria(criteria), ScriptedTerminal::ScriptEnded);
  // Five lines, the longest 41 wide: interior 43 wide, left (80 - 43) / 2 = 18.
  EXPECT_EQ(cellAt(19, 11).character, 0xD5);
  EXPECT_EQ(screenText(21, 12, 33), "There are letters in your PATTERN");
  EXPECT_EQ(screenText(21, 13, 40), "that are not represented in your SOURCE.");
  EXPECT_EQ(screenText(21, 15, 41), "There can be no successful match for this");
  EXPECT_EQ(screenText(21, 16, 16), "search criteria.");
  EXPECT_EQ(test_support::attributeAt(21, 12), colourSet().errorBox.attribute());
}

// Six letters are asked of a Source of five.
TEST_F(CriteriaMessageTest, LengthMessageStandsAtRowTenCentred) {
  setCriteria(criteria, "??????", "abcde");
  EXPECT_THROW(checkSearchCriteria(criteria), ScriptedTerminal::ScriptEnded);
  EXPECT_EQ(cellAt(19, 11).character, 0xD5);
  EXPECT_EQ(screenText(21, 12, 39), "Your PATTERN length is greater than the");
  EXPECT_EQ(screenText(21, 13, 28), "length of your SOURCE field.");
}

TEST_F(CriteriaMessageTest, RefusalWaitsForAKeyAndPutsTheScreenBack) {
  setCriteria(criteria, "??????", "abcde");
  const std::vector<Cell> before(screenCells(), screenCells() + kScreenCellCount);
  terminal.pushKey('x');
  EXPECT_FALSE(checkSearchCriteria(criteria));
  // No key left shows that the box itself took the x.
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(std::vector<Cell>(screenCells(), screenCells() + kScreenCellCount), before);
}

using PatternMessageTest = test_support::SearchScreenTest;

// With no position given the box is centred both ways: (80 - 36) / 2 = 22 and (25 - 4) / 2 = 10,
// counted from 0.
TEST_F(PatternMessageTest, ShowsCentredInTheErrorBoxColoursAndRestoresTheScreen) {
  terminal.pushKey('x');
  const std::vector<Cell> before(screenCells(), screenCells() + kScreenCellCount);
  showProblemLines(kPatternTooLongLines);
  // 36 wide (longest line 34 + 2) and 4 high: frame corner at (23, 11).
  ASSERT_EQ(terminal.screens.size(), 1u);
  EXPECT_EQ(terminal.textAt(0, 25, 12, 34), "Your Pattern exceeded the maximum ");
  EXPECT_EQ(terminal.textAt(0, 25, 13, 34), "permitted length of 35 characters.");
  EXPECT_EQ(terminal.attributeAt(0, 25, 12), errorAttribute());
  EXPECT_EQ(terminal.attributeAt(0, 23, 11), errorAttribute());
  EXPECT_EQ(std::vector<Cell>(screenCells(), screenCells() + kScreenCellCount), before);
}

}  // namespace
}  // namespace quandry

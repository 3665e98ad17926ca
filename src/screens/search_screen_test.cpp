/*
 * Checks the shared search screen by drawing it and reading characters and attributes back by
 * column and row, both counted from 1. The layout tests call one drawing function after another
 * and compare cells directly. The end-message tests need a scripted key, because showSearchEnd
 * waits for one, and they judge the picture captured at that wait. The outcome reaches the message
 * through the shared lastSearchStatus(), so it is set before the call.
 */
#include "screens/search_screen.h"

#include <cstring>
#include <string>

#include "dictionary/search_status.h"
#include "screens/match_list.h"
#include "screens/solver_test_support.h"

namespace quandry {
namespace {

using test_support::attributeAt;
using test_support::screenRow;
using test_support::screenText;

using SearchScreenLayoutTest = test_support::SearchScreenTest;

TEST_F(SearchScreenLayoutTest, PaintsTheBodyAndTheTwoStatusRows) {
  // Every cell starts as a letter, so one that the paint misses fails the character check below.
  for (int i = 0; i < kScreenCellCount; ++i) screenCells()[i] = Cell{'z', 0x4E};
  drawSearchScreen();
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::uint8_t want = (row == 1 || row == 25) ? statusAttribute() : searchAttribute();
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(cellAt(column, row).character, 0) << column << "," << row;
      ASSERT_EQ(attributeAt(column, row), want) << column << "," << row;
    }
  }
  EXPECT_EQ(currentTextAttribute(), statusAttribute());
}

TEST_F(SearchScreenLayoutTest, TitleBeginsAtColumn31) {
  drawSearchScreen();
  drawScreenTitle("- Anagram Solver -");
  EXPECT_EQ(screenText(1, 1, 48), "[F1-Help]                     - Anagram Solver -");
  EXPECT_EQ(attributeAt(31, 1), statusAttribute());
}

TEST_F(SearchScreenLayoutTest, TheIdleBarHasItsSevenFieldsAndSeparators) {
  EXPECT_EQ(std::strlen(kAltKeysBar), 75u);
  drawSearchScreen();
  drawScreenTitle("- Word Pattern Solver -");
  setCursorShape(CursorShape::SolidCursor);
  drawStatusBar(true);

  const std::string row = screenRow(25);
  // 75 characters of bar and 4 blanks make the 79 cells compared here; column 80 is checked by
  // itself below.
  EXPECT_EQ(row.substr(0, 79),
            std::string(" ALT KEYS \xB3 A-ANAG \xB3 P-PATTN \xB3 C-CMPLX \xB3 N-NEW WD \xB3 F-FILE \xB3 "
                        "NO OUTPUT FILE") +
                std::string(4, ' '));
  for (int column : {11, 20, 30, 40, 51, 60}) {
    EXPECT_EQ(cellAt(column, 25).character, 0xB3) << column;
  }
  EXPECT_EQ(screenText(62, 25, 14), "NO OUTPUT FILE");
  EXPECT_EQ(cellAt(80, 25).character, 0) << "the last cell is never printed";
  EXPECT_EQ(attributeAt(79, 25), statusAttribute());
  // Three blanks follow the 9 characters of "[F1-HELP]" so that they cover all 12 of
  // "[ESC-ESCAPE]" when a busy bar was there before.
  EXPECT_EQ(screenText(1, 1, 12), "[F1-HELP]   ");
  EXPECT_EQ(screenText(31, 1, 23), "- Word Pattern Solver -");
  EXPECT_EQ(cursorShape(), CursorShape::NoCursor);
}

TEST_F(SearchScreenLayoutTest, TheBusyBarIsBlankWithEscapeAtTheTop) {
  drawSearchScreen();
  drawStatusBar(true);
  drawStatusBar(false);
  EXPECT_EQ(screenText(1, 25, 79), std::string(79, ' '));
  EXPECT_EQ(screenText(1, 1, 12), "[ESC-ESCAPE]");
}

TEST_F(SearchScreenLayoutTest, ClearingTheListAreaKeepsColoursAndTheOtherRows) {
  for (int i = 0; i < kScreenCellCount; ++i) {
    // Neighbouring cells get different attributes, so a row that was recoloured, or shifted by a
    // cell, cannot pass for an untouched one.
    screenCells()[i] = Cell{'q', static_cast<std::uint8_t>(i % 200)};
  }
  const std::vector<Cell> before = test_support::screenSnapshot();
  clearListArea();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& was = before[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
      const std::uint8_t want = (row >= 4 && row <= 24) ? ' ' : 'q';
      ASSERT_EQ(cellAt(column, row).character, want) << column << "," << row;
      ASSERT_EQ(cellAt(column, row).attribute, was.attribute);
    }
  }
}

TEST_F(SearchScreenLayoutTest, ErasingTheCounterClearsEvenAMillionMatches) {
  drawSearchScreen();
  setAttribute(searchAttribute());
  moveCursor(1, 3);
  consolePrint("Enter Pattern: a*");
  moveCursor(60, 3);
  // The count is padded to 8 places: 1234567 fills columns 61 to 67 and " Matches" ends at column
  // 75.
  consolePrint("%8ld Matches", 1234567L);
  // Another colour is current when the erase is called, so the search colours checked at columns
  // 60 and 80 must be set by the erase itself.
  setAttribute(0x4E);
  eraseMatchCounter();
  EXPECT_EQ(screenText(1, 3, 17), "Enter Pattern: a*");
  EXPECT_EQ(screenText(18, 3, 63), std::string(63, ' '));
  EXPECT_EQ(attributeAt(60, 3), searchAttribute());
  EXPECT_EQ(attributeAt(80, 3), searchAttribute());
}

TEST_F(SearchScreenLayoutTest, TheBannerBlinksInTheMiddleOfTheStatusLine) {
  drawSearchScreen();
  drawStatusBar(true);
  showSearchingBanner(true);
  EXPECT_EQ(screenText(29, 25, 24), "-Searching Dictionaries-");
  // The 24 characters of the banner fill columns 29 to 52. Adding 0x80 sets the blink bit of a
  // text attribute and leaves its colours alone.
  for (int column = 29; column <= 52; ++column) {
    EXPECT_EQ(attributeAt(column, 25), statusAttribute() + 0x80) << column;
  }
  EXPECT_EQ(attributeAt(28, 25), statusAttribute());
  EXPECT_EQ(attributeAt(53, 25), statusAttribute());
  EXPECT_EQ(screenText(1, 25, 28), std::string(28, ' '));
  EXPECT_EQ(screenText(53, 25, 27), std::string(27, ' '));
  EXPECT_EQ(screenText(1, 1, 12), "[ESC-ESCAPE]");
}

TEST_F(SearchScreenLayoutTest, TurningTheBannerOffTouchesOnlyItsCells) {
  drawSearchScreen();
  showSearchingBanner(true);
  // Text is put on both sides after the banner is shown, in columns 1 to 4 and 60 to 64. Blanking
  // the whole row instead of columns 29 to 52 would lose it.
  moveCursor(1, 25);
  consolePrint("left");
  moveCursor(60, 25);
  consolePrint("right");
  showSearchingBanner(false);
  EXPECT_EQ(screenText(29, 25, 24), std::string(24, ' '));
  EXPECT_EQ(attributeAt(29, 25), statusAttribute());
  EXPECT_EQ(attributeAt(52, 25), statusAttribute());
  EXPECT_EQ(screenText(1, 25, 4), "left");
  EXPECT_EQ(screenText(60, 25, 5), "right");
}

struct EndCase {
  SearchOutcome outcome;
  const char* message;
};

// GoogleTest finds this by its name and prints the message for a failing case instead of raw
// bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.message; }

class SearchEndTest : public test_support::SearchScreenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SearchEndTest, ErasesTheBannerAndShowsTheEndUntilAKey) {
  drawSearchScreen();
  showSearchingBanner(true);
  lastSearchStatus() = GetParam().outcome;
  terminal.pushKey(Key::F1);  // an extended key: both halves are read
  showSearchEnd();
  ASSERT_EQ(terminal.screens.size(), 1u);
  const std::string message = GetParam().message;
  // The message starts at column 33, four cells into the banner's 24, and is padded to the
  // banner's end. "-Search Aborted-" has 16 characters, so 4 blanks follow it; a leftover piece of
  // the banner would show in either gap.
  EXPECT_EQ(terminal.textAt(0, 29, 25, 24), std::string(4, ' ') + message + std::string(20 - message.size(), ' '));
  EXPECT_EQ(terminal.attributeAt(0, 33, 25), statusAttribute());
  EXPECT_EQ(terminal.attributeAt(0, 52, 25), statusAttribute()) << "no blinking cell is left";
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_FALSE(keyWaiting()) << "the second half of the key was taken too";
}

// ListingStopped reads as completed here, although runSolver goes back to its prompt without an
// end message for that outcome.
INSTANTIATE_TEST_SUITE_P(Statuses, SearchEndTest,
                         ::testing::Values(EndCase{SearchOutcome::Aborted, "-Search Aborted-"},
                                           EndCase{SearchOutcome::Completed, "-Search Completed-"},
                                           EndCase{SearchOutcome::ListingStopped, "-Search Completed-"}));

}  // namespace
}  // namespace quandry

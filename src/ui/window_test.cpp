/*
 * Checks windows by reading the screen cells back after each call. Two table-driven suites cover
 * where openWindow places a frame and what drawWindowText writes for each control character; the
 * single tests cover frame, shadow, closing, border styles and colours. Tests that expect cells to
 * survive fill the screen with a pattern and compare snapshots taken before and after. Openings
 * use top and left from 0, while cellAt and attributeAt take column and row from 1, so a frame's
 * corner cell is at left + 1, top + 1.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <string>

#include "screen_text.h"
#include "ui/ui_test_fixture.h"

namespace quandry {
namespace {

using test_support::attributeAt;
using test_support::screenDump;

// UiTest resets the ui before each test, so a test may change the shared colours and border style
// without putting them back.
class WindowTest : public test_support::UiTest {};

// Width comes before height here, the reverse of openWindow's parameters. The final values count
// from 0, as Window's do.
struct PlacementCase {
  const char* name;
  int top, left, width, height;
  int finalTop, finalLeft;
};

// Lets gtest show a failing case by its name; a struct it cannot print would appear as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class WindowPlacementTest : public test_support::UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WindowPlacementTest, PlacesTheFrameCorner) {
  const PlacementCase& c = GetParam();
  Window window;
  ASSERT_TRUE(openWindow(c.top, c.left, c.height, c.width, true, window));
  EXPECT_EQ(window.top, c.finalTop);
  EXPECT_EQ(window.left, c.finalLeft);
  EXPECT_EQ(window.width, c.width);
  EXPECT_EQ(window.height, c.height);
  // Style 3 corners at the 1-based screen cells of the placed frame.
  const int t = c.finalTop + 1, l = c.finalLeft + 1;
  EXPECT_EQ(cellAt(l, t).character, 0xD5) << screenDump();
  EXPECT_EQ(cellAt(l + c.width + 1, t).character, 0xB8);
  EXPECT_EQ(cellAt(l, t + c.height + 1).character, 0xD4);
  EXPECT_EQ(cellAt(l + c.width + 1, t + c.height + 1).character, 0xBE);
  // The saved area is the frame and its shadow: a height of 2 and a width of 24 give 5 * 28 = 140
  // cells.
  EXPECT_EQ(window.savedCells.size(), static_cast<std::size_t>((c.height + 3) * (c.width + 4)));
}

// Each case is traced through the move-up test and then the centring. MovedUpFarBelow has 23 + 10
// + 2 = 35, which is over 24, so its top becomes 22 - 10 = 12. LastRowThatFits has exactly 24 and
// stays. The case names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Placements, WindowPlacementTest,
    ::testing::Values(
        // Corner at column 28, row 11.
        PlacementCase{"CentredSmall", -1, -1, 24, 2, 10, 27},
        // Corner at column 10, row 5.
        PlacementCase{"CentredAcrossOnly", 4, -1, 60, 12, 4, 9},
        // Corner at column 10, row 6.
        PlacementCase{"CentredBoth", -1, -1, 60, 12, 5, 9},
        // Frame rows 19-24, shadow on row 25.
        PlacementCase{"MovedUp", 19, 5, 10, 4, 18, 5}, PlacementCase{"LastRowThatFits", 18, 5, 10, 4, 18, 5},
        PlacementCase{"MovedUpFarBelow", 23, 0, 30, 10, 12, 0}, PlacementCase{"TallestCentred", -1, -1, 20, 22, 0, 29},
        PlacementCase{"CentredDownOnly", -1, 3, 10, 5, 9, 3}, PlacementCase{"AtOrigin", 0, 0, 1, 1, 0, 0},
        // The move-up test sees -1 + 23 + 2 = 24, not the centred top 0.
        PlacementCase{"MoveUpTestedBeforeCentring", -1, -1, 10, 23, 0, 34}),
    [](const auto& info) { return std::string(info.param.name); });

// Centring gives top (23 - 2) / 2 = 10 and left (79 - 24) / 2 = 27; the interior starts two
// further on in both directions when counted from 1.
TEST_F(WindowTest, FirstInteriorCellOfCentredWindow) {
  Window window;
  openWindow(-1, -1, 2, 24, true, window);
  drawWindowText(window, "x");
  EXPECT_EQ(cellAt(29, 12).character, 'x');
}

// Foreground 14 on background 1 makes the attribute 1 * 16 + 14 = 0x1E, expected in the interior
// as well as on the frame.
TEST_F(WindowTest, FrameAndInteriorDrawnInBorderAttribute) {
  setBorderColours(14, 1);
  Window window;
  openWindow(2, 3, 2, 5, false, window);  // frame columns 4-10, rows 3-6
  const std::string expected[] = {
      "\xD5\xCD\xCD\xCD\xCD\xCD\xB8",
      std::string("\xB3") + std::string(5, '\0') + "\xB3",
      std::string("\xB3") + std::string(5, '\0') + "\xB3",
      "\xD4\xCD\xCD\xCD\xCD\xCD\xBE",
  };
  for (int row = 3; row <= 6; ++row) {
    std::string drawn;
    for (int column = 4; column <= 10; ++column) {
      drawn.push_back(static_cast<char>(cellAt(column, row).character));
      EXPECT_EQ(attributeAt(column, row), 0x1E) << column << "," << row;
    }
    EXPECT_EQ(drawn, expected[row - 3]) << "row " << row;
  }
}

TEST_F(WindowTest, ShadowDarkensTheCellsBeneathAndKeepsTheirCharacters) {
  fillScreenWithPattern();
  const std::vector<Cell> before = snapshot();
  Window window;
  openWindow(2, 3, 2, 5, false, window);  // T 3, L 4, H 2, W 5
  // Turns a column and row counted from 1 into an index into the snapshot, which holds the rows of
  // 80 cells one after another.
  auto was = [&](int column, int row) { return before[(row - 1) * 80 + (column - 1)]; };
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // With L 4 and W 5 the right shadow falls on columns 11 and 12, starting one row below the
      // frame's top; the bottom shadow starts two columns in from its left edge.
      const bool frame = column >= 4 && column <= 10 && row >= 3 && row <= 6;
      const bool rightShadow = (column == 11 || column == 12) && row >= 4 && row <= 7;
      const bool bottomShadow = row == 7 && column >= 6 && column <= 12;
      // Frame cells are replaced altogether, so they have nothing to compare with the earlier
      // screen.
      if (frame) continue;
      const Cell cell = cellAt(column, row);
      EXPECT_EQ(cell.character, was(column, row).character) << column << "," << row;
      const std::uint8_t attribute = rightShadow || bottomShadow ? 0x08 : was(column, row).attribute;
      EXPECT_EQ(cell.attribute, attribute) << column << "," << row;
    }
  }
}

TEST_F(WindowTest, CloseRestoresFrameAndShadowExactly) {
  fillScreenWithPattern();
  const std::vector<Cell> before = snapshot();
  Window window;
  ASSERT_TRUE(openWindow(4, 10, 6, 20, true, window));
  drawWindowText(window, "some text\n\vlit\v");
  // Without a visible change here, the comparison after closing would prove nothing.
  ASSERT_NE(snapshot(), before);
  EXPECT_TRUE(closeWindow(window));
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(window.savedCells.empty());
  // The first close released the saved cells, so a second one must report false and leave the
  // screen alone.
  EXPECT_FALSE(closeWindow(window));
  EXPECT_EQ(snapshot(), before);
}

// Top 19 is moved up to 18, which puts the bottom frame on row 24 and the shadow on row 25.
// Restoring must reach that last row too.
TEST_F(WindowTest, MovedUpWindowRestoresTheBottomRow) {
  fillScreenWithPattern();
  const std::vector<Cell> before = snapshot();
  Window window;
  openWindow(19, 5, 4, 10, true, window);
  EXPECT_EQ(attributeAt(9, 25), 0x08);  // bottom shadow on the last row
  EXPECT_EQ(attributeAt(9, 24), windowColours().borderColours.attribute());
  closeWindow(window);
  EXPECT_EQ(snapshot(), before);
}

// The second window's saved cells include part of the first one's frame and shadow, so closing it
// must bring back the screen with the first still drawn. Other border colours make any leftover
// show.
TEST_F(WindowTest, OverlappingWindowsClosedInReverseOrder) {
  fillScreenWithPattern();
  const std::vector<Cell> before = snapshot();
  Window first, second;
  openWindow(3, 3, 10, 30, true, first);
  const std::vector<Cell> withFirst = snapshot();
  setBorderColours(15, 4);
  openWindow(8, 20, 8, 30, true, second);
  closeWindow(second);
  EXPECT_EQ(snapshot(), withFirst);
  closeWindow(first);
  EXPECT_EQ(snapshot(), before);
}

// openWindow still succeeds when told not to save; the empty vector is what makes closeWindow
// refuse.
TEST_F(WindowTest, WindowWithoutSavingCannotBeClosed) {
  Window window;
  EXPECT_TRUE(openWindow(2, 2, 3, 10, false, window));
  EXPECT_TRUE(window.savedCells.empty());
  const std::vector<Cell> drawn = snapshot();
  EXPECT_FALSE(closeWindow(window));
  EXPECT_EQ(snapshot(), drawn);
}

// Height 30 ends up at top -3, and the frame runs from column 71 to 92, so it passes the top,
// bottom and right edges. The save and restore must still line up for the cells that are visible.
TEST_F(WindowTest, WindowThatDoesNotFitStaysInsideTheScreen) {
  fillScreenWithPattern();
  const std::vector<Cell> before = snapshot();
  Window window;
  EXPECT_TRUE(openWindow(0, 70, 30, 20, true, window));
  drawWindowText(window, "a long line of text that runs past the right edge of the screen");
  closeWindow(window);
  EXPECT_EQ(snapshot(), before);
}

// The characters are in the order of WindowColours::borderChars. They are written out again
// because the table in window.cpp is private to that file.
struct StyleCase {
  int style;
  std::uint8_t chars[6];
};

// The horizontal character is checked on the top and bottom edges, and the vertical one on the
// left and right, since each serves two sides.
TEST_F(WindowTest, EachBorderStyleDrawsItsSixCharacters) {
  const StyleCase cases[] = {
      {0, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}}, {1, {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3}},
      {2, {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA}}, {3, {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3}},
      {4, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA}},
  };
  for (const StyleCase& c : cases) {
    resetConsole();
    selectBorderStyle(c.style);
    Window window;
    openWindow(0, 0, 2, 3, false, window);  // frame columns 1-5, rows 1-4
    EXPECT_EQ(cellAt(1, 1).character, c.chars[0]) << "style " << c.style;
    EXPECT_EQ(cellAt(5, 1).character, c.chars[1]) << "style " << c.style;
    EXPECT_EQ(cellAt(1, 4).character, c.chars[2]) << "style " << c.style;
    EXPECT_EQ(cellAt(5, 4).character, c.chars[3]) << "style " << c.style;
    EXPECT_EQ(cellAt(3, 1).character, c.chars[4]) << "style " << c.style;
    EXPECT_EQ(cellAt(3, 4).character, c.chars[4]) << "style " << c.style;
    EXPECT_EQ(cellAt(1, 2).character, c.chars[5]) << "style " << c.style;
    EXPECT_EQ(cellAt(5, 3).character, c.chars[5]) << "style " << c.style;
  }
}

// The cells hold finished characters and attributes, so new settings cannot reach a frame already
// on the screen: it keeps 15 * 16 + 0 = 0xF0 while the stored pair becomes 2 * 16 + 1 = 0x21.
TEST_F(WindowTest, DrawnFramesKeepTheirStyleAndColours) {
  Window window;
  openWindow(0, 0, 2, 3, false, window);
  selectBorderStyle(2);
  setBorderColours(1, 2);
  EXPECT_EQ(cellAt(1, 1).character, 0xD5);
  EXPECT_EQ(attributeAt(1, 1), 0xF0);
  EXPECT_EQ(windowColours().borderChars[0], 0xC9);
  EXPECT_EQ(windowColours().borderColours.attribute(), 0x21);
}

// Style 2 is chosen first because it differs from the start-up style; a fall back to the start-up
// characters would then show. 5 and -1 are the nearest values outside the range.
TEST_F(WindowTest, StyleOutsideTheTableIsIgnored) {
  selectBorderStyle(2);
  selectBorderStyle(5);
  selectBorderStyle(-1);
  EXPECT_EQ(windowColours().borderChars[0], 0xC9);
}

// Each pair gets its own numbers, so a setter that stored into the wrong pair would be noticed.
// The shadow has no setter here and must keep its value.
TEST_F(WindowTest, PairSettersOnlyStore) {
  const std::vector<Cell> before = snapshot();
  setBorderColours(1, 2);
  setTextColours(3, 4);
  setHighlightColours(5, 6);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(windowColours().borderColours.attribute(), 0x21);
  EXPECT_EQ(windowColours().textColours.attribute(), 0x43);
  EXPECT_EQ(windowColours().highlightColours.attribute(), 0x65);
  EXPECT_EQ(windowColours().shadowAttribute, 0x08);
}

// drawWindowText into a 10 x 3 interior whose cells are first set to '#',
// so that cells the text does not reach show.
struct TextCase {
  const char* name;
  std::string text;
  // The expected interior rows, each exactly 10 characters long because whole rows are compared.
  std::string rows[3];
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class WindowTextTest : public test_support::UiTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(WindowTextTest, WritesTheInterior) {
  const TextCase& c = GetParam();
  Window window;
  openWindow(4, 9, 3, 10, false, window);  // interior columns 11-20, rows 6-8
  for (int row = 6; row <= 8; ++row) {
    for (int column = 11; column <= 20; ++column) cellAt(column, row) = Cell{'#', 0x07};
  }
  // Taken after the interior is filled but before the text is written, so the later comparison
  // covers the frame and shadow as well as the rest of the screen.
  const std::vector<Cell> frameBefore = snapshot();
  EXPECT_TRUE(drawWindowText(window, c.text.c_str()));
  for (int row = 6; row <= 8; ++row) {
    std::string drawn;
    for (int column = 11; column <= 20; ++column) {
      drawn.push_back(static_cast<char>(cellAt(column, row).character));
    }
    EXPECT_EQ(drawn, c.rows[row - 6]) << c.name << ", interior row " << row - 5;
  }
  // Nothing outside the interior changes.
  const std::vector<Cell> after = snapshot();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (row >= 6 && row <= 8 && column >= 11 && column <= 20) continue;
      const int i = (row - 1) * 80 + column - 1;
      EXPECT_EQ(after[i], frameBefore[i]) << c.name << " at " << column << "," << row;
    }
  }
}

// A row the text never reaches; its length must match the interior width of 10.
const std::string kUntouched(10, '#');

// In TabBlanksStopAtEdge eight letters leave room for two of the five blanks, and x starts the
// next row. In FullRowThenNewlineLeavesEmptyRow the tenth letter already ends the first row, so
// the newline ends the second and x lands on the third. An escaped control character is drawn as a
// cell of its own, with its backslash before it.
INSTANTIATE_TEST_SUITE_P(
    ControlCharacters, WindowTextTest,
    ::testing::Values(
        TextCase{"Plain", "abc", {"abc#######", kUntouched, kUntouched}},
        TextCase{"Empty", "", {kUntouched, kUntouched, kUntouched}},
        TextCase{"NewlineLeavesRestOfRow", "ab\ncd", {"ab########", "cd########", kUntouched}},
        TextCase{"WrapsAtWidth", "abcdefghijkl", {"abcdefghij", "kl########", kUntouched}},
        TextCase{"FullRowThenNewlineLeavesEmptyRow", "abcdefghij\nx", {"abcdefghij", kUntouched, "x#########"}},
        TextCase{"TabWritesDigitBlanks", "a\t3b", {"a   b#####", kUntouched, kUntouched}},
        TextCase{"TabZeroWritesNothing", "a\t0b", {"ab########", kUntouched, kUntouched}},
        TextCase{"TabBlanksStopAtEdge", "abcdefgh\t5x", {"abcdefgh  ", "x#########", kUntouched}},
        TextCase{"TabWithoutDigit", "a\tb", {"ab########", kUntouched, kUntouched}},
        TextCase{"EscapedNewline", "A\\\nB", {"A\\\nB######", kUntouched, kUntouched}},
        TextCase{"EscapedTabKeepsDigit", "A\\\t3", {"A\\\t3######", kUntouched, kUntouched}},
        TextCase{"EscapedVerticalTab", "A\\\vB", {"A\\\vB######", kUntouched, kUntouched}},
        TextCase{"BackslashBeforeLetter", "a\\b", {"a\\b#######", kUntouched, kUntouched}},
        TextCase{"LeadingNewlineNotEscaped", "\nab", {kUntouched, "ab########", kUntouched}},
        TextCase{"VerticalTabUsesNoCell", "\vabcdefghij\v", {"abcdefghij", kUntouched, kUntouched}},
        TextCase{"StopsAfterLastRow", "1\n2\n3\n4", {"1#########", "2#########", "3#########"}},
        TextCase{"LongTextStopsAfterLastRow",
                 std::string(35, 'z'),
                 {std::string(10, 'z'), std::string(10, 'z'), std::string(10, 'z')}},
        TextCase{"HighCharactersUnchanged", "\xC4\xFF\x01", {"\xC4\xFF\x01#######", kUntouched, kUntouched}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pairs give 7 * 16 + 0 = 0x70 for plain text and 7 * 16 + 15 = 0x7F for the highlight. The
// third switch comes before g and is never undone, so h on the next row is lit too.
TEST_F(WindowTest, VerticalTabsSwitchToTheHighlightPair) {
  setTextColours(0, 7);
  setHighlightColours(15, 7);
  Window window;
  openWindow(0, 0, 3, 10, false, window);  // interior from column 2, row 2
  drawWindowText(window, "ab\vcd\vef\n\vg\nh");
  const std::uint8_t text = 0x70, lit = 0x7F;
  const std::uint8_t expectedRow2[] = {text, text, lit, lit, text, text};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(attributeAt(2 + i, 2), expectedRow2[i]) << i;
  // An odd number of switches leaves the highlight on, across rows.
  EXPECT_EQ(attributeAt(2, 3), lit);
  EXPECT_EQ(attributeAt(2, 4), lit);
}

// Six newlines skip six interior rows without touching their cells, so NEW lands on the seventh,
// screen row 8, and replaces only the three letters of "old".
TEST_F(WindowTest, TextThatBeginsWithNewlinesUpdatesOneRow) {
  Window window;
  openWindow(0, 0, 8, 20, false, window);
  drawWindowText(window, "row one\nrow two\nrow three\n\n\n\nold seventh row");
  drawWindowText(window, "\n\n\n\n\n\nNEW");
  EXPECT_EQ(test_support::screenText(2, 8, 15), "NEW seventh row");
  EXPECT_EQ(test_support::screenText(2, 2, 7), "row one");
}

// Window text goes straight to the cells with its own colour pair, so the console's cursor and its
// attribute 0x4E must neither change nor show in the window.
TEST_F(WindowTest, TextLeavesConsoleCursorAndAttributeAlone) {
  setAttribute(0x4E);
  moveCursor(70, 20);
  Window window;
  openWindow(0, 0, 3, 10, false, window);
  drawWindowText(window, "hello\nthere");
  EXPECT_EQ(cursorColumn(), 70);
  EXPECT_EQ(cursorRow(), 20);
  EXPECT_EQ(currentTextAttribute(), 0x4E);
  EXPECT_EQ(attributeAt(2, 2), windowColours().textColours.attribute());
}

}  // namespace
}  // namespace quandry

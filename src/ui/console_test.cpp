/*
 * Checks the console's output, cursor, clearing, key reading and bell through its public
 * functions. Output is read back from the cells as text and attributes, while keys are pushed into
 * the fixture's scripted terminal and read again. The tests use the screen's edges and the two
 * halves of extended keys, where the rules are easiest to break.
 */
#include "ui/console.h"

#include <gtest/gtest.h>

#include "screen_text.h"
#include "ui/ui_test_fixture.h"

namespace quandry {
namespace {

using test_support::attributeAt;
using test_support::screenText;

class ConsoleTest : public test_support::UiTest {};

struct PrintCase {
  const char* name;
  void (*print)();
  std::string expected;
};

TEST_F(ConsoleTest, PrintFormatsAsPrintfDoes) {
  const PrintCase cases[] = {
      {"left-justified to a width", [] { consolePrint("%-*s|", 8, "ab"); }, "ab      |"},
      {"match counter", [] { consolePrint("%8ld Matches", 123L); }, "     123 Matches"},
      {"right-justified", [] { consolePrint("%15s", "right"); }, "          right"},
      {"cut and padded", [] { consolePrint("%-*.*s|", 5, 3, "abcdef"); }, "abc  |"},
      {"percent in the argument kept", [] { consolePrint("%s", "100%d"); }, "100%d"},
  };
  for (const PrintCase& c : cases) {
    // A fresh console for each case, so that what a longer text left behind cannot be read after a
    // shorter one.
    resetConsole();
    moveCursor(3, 2);
    c.print();
    // Reads one cell more than the expected text, which must be blank: this shows that nothing was
    // printed past the end.
    EXPECT_EQ(screenText(3, 2, static_cast<int>(c.expected.size()) + 1), c.expected + " ") << c.name;
  }
}

TEST_F(ConsoleTest, PrintUsesCurrentAttributeAndLeavesCursorAfterText) {
  setAttribute(0x1E);
  moveCursor(5, 7);
  consolePrint("%s", "word");
  EXPECT_EQ(screenText(5, 7, 4), "word");
  // The word fills columns 5 to 8; column 9 still has the start-up attribute 0x07.
  for (int column = 5; column < 9; ++column) EXPECT_EQ(attributeAt(column, 7), 0x1E);
  EXPECT_EQ(attributeAt(9, 7), 0x07);
  EXPECT_EQ(cursorColumn(), 9);
  EXPECT_EQ(cursorRow(), 7);
}

TEST_F(ConsoleTest, PrintWrapsAtColumnEighty) {
  // Two letters fit in columns 79 and 80, the other two go to columns 1 and 2 of row 4, and the
  // cursor ends at column 3.
  moveCursor(79, 3);
  consolePrint("%s", "abcd");
  EXPECT_EQ(screenText(79, 3, 2), "ab");
  EXPECT_EQ(screenText(1, 4, 2), "cd");
  EXPECT_EQ(cursorColumn(), 3);
  EXPECT_EQ(cursorRow(), 4);
}

TEST_F(ConsoleTest, PrintNeverWritesTheLastCell) {
  // A marker in the last cell would show a write there; the 'z' of "xyz" has to be dropped.
  cellAt(80, 25) = Cell{'#', 0x42};
  moveCursor(78, 25);
  consolePrint("%s", "xyz");
  EXPECT_EQ(screenText(78, 25, 2), "xy");
  EXPECT_EQ(cellAt(80, 25), (Cell{'#', 0x42}));
  EXPECT_EQ(cursorRow(), 25);
}

TEST_F(ConsoleTest, ClearScreenBlanksInCurrentAttributeAndHomesCursor) {
  moveCursor(40, 12);
  consolePrint("%s", "text");
  // The colours change after the text is printed, so the blanks must take the attribute in force
  // at the clearing: 1 in the high half, 14 in the low, 0x1E.
  setForeground(14);
  setBackground(1);
  EXPECT_EQ(currentTextAttribute(), 0x1E);
  clearScreen();
  for (int i = 0; i < kScreenCellCount; ++i) {
    ASSERT_EQ(screenCells()[i], (Cell{0x20, 0x1E})) << "cell " << i;
  }
  EXPECT_EQ(cursorColumn(), 1);
  EXPECT_EQ(cursorRow(), 1);
}

TEST_F(ConsoleTest, ReadRawKeyGivesExtendedKeysInTwoCalls) {
  terminal.pushKeys({Key::F1, 'a', Key::CtrlDown});
  EXPECT_EQ(readRawKey(), 0);
  EXPECT_TRUE(keyWaiting());
  EXPECT_EQ(readRawKey(), 59);
  EXPECT_EQ(readRawKey(), 'a');
  EXPECT_EQ(readRawKey(), 0);
  EXPECT_EQ(readRawKey(), 145);
  // The script is used up and no half is pending, so this read reaches the terminal, which throws.
  EXPECT_THROW(readRawKey(), ScriptedTerminal::ScriptEnded);
}

TEST_F(ConsoleTest, WholeKeyReadsJoinExtendedKeys) {
  for (KeyCode (*read)() : {readKey, biosTakeKey}) {
    terminal.pushKeys({Key::F1, 'a', Key::CtrlDelete, Key::Enter});
    // Whole keys are 300 plus the scan code: F1 is 300 + 59 and Ctrl-Delete 300 + 147.
    EXPECT_EQ(read(), 359);
    EXPECT_EQ(read(), 'a');
    EXPECT_EQ(read(), 447);
    EXPECT_EQ(read(), 13);
    EXPECT_FALSE(keyWaiting()) << "no half of a key is left behind";
  }
}

TEST_F(ConsoleTest, MoveCursorStaysOnScreen) {
  moveCursor(0, 0);
  EXPECT_EQ(cursorColumn(), 1);
  EXPECT_EQ(cursorRow(), 1);
  moveCursor(81, 26);
  EXPECT_EQ(cursorColumn(), 80);
  EXPECT_EQ(cursorRow(), 25);
}

TEST_F(ConsoleTest, BeepRingsTheTerminalBell) {
  beep();
  beep();
  EXPECT_EQ(terminal.bells(), 2);
}

}  // namespace
}  // namespace quandry

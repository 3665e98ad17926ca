/*
 * Checks the message and help boxes cell by cell: size, place, colours, closing keys and what is
 * restored afterwards. Layout tests let the key script run dry, so that the exception leaves the
 * box on the screen to be read; key and restore tests queue a closing key and look at the result.
 * Box positions passed in count from 0 while screen cells count from 1, so a box at top 11, left
 * 23 has its corner at column 24, row 12.
 */
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "screen_text.h"
#include "ui/ui_test_fixture.h"

namespace quandry {
namespace {

using test_support::attributeAt;
using test_support::screenDump;
using test_support::screenText;

// 33 characters with the blank at each end, which belong to the prompt and count in the widths
// below.
const std::string kDefaultPrompt = " ***Press Any Key to Continue*** ";

class MessageBoxTest : public test_support::UiTest {
 protected:
  /// Shows the box and stops while it waits for its first key, so the test
  /// can read the box itself.
  void showAndStop(int top, int left, TextLines lines, const char* prompt = "") {
    // With no key queued, the first read throws before the window is closed. A box that returned
    // without waiting would fail here.
    EXPECT_THROW(messageBox(top, left, &ColourSet::dialogBox, lines, prompt), ScriptedTerminal::ScriptEnded);
  }
};

TEST_F(MessageBoxTest, OneLineCentredBox) {
  static const char* const lines[] = {"Word not found"};
  showAndStop(-1, -1, lines);
  // W 34, H 3: top 11, left 23.
  EXPECT_EQ(cellAt(24, 12).character, 0xD5) << screenDump();
  // The right edge is the inner width plus one from the left edge: 24 + 34 + 1 = 59.
  EXPECT_EQ(cellAt(24 + 35, 12).character, 0xB8);
  // Three inner rows (line, blank, prompt) put the bottom edge four rows below the top one.
  EXPECT_EQ(cellAt(24, 16).character, 0xD4);
  EXPECT_EQ(screenText(26, 13, 14), "Word not found");
  EXPECT_EQ(screenText(25, 14, 34), std::string(34, ' '));
  EXPECT_EQ(screenText(25, 15, 33), kDefaultPrompt);
  EXPECT_EQ(attributeAt(26, 13), 0x70);
  EXPECT_EQ(attributeAt(25, 15), 0x70);
  // The cursor is hidden while the box waits.
  EXPECT_EQ(cursorShape(), CursorShape::NoCursor);
}

TEST_F(MessageBoxTest, BoxWithoutLinesHasTwoRows) {
  showAndStop(-1, -1, {});
  // H 2: top 11, frame rows 12 to 15, the prompt on row 14.
  EXPECT_EQ(cellAt(24, 12).character, 0xD5) << screenDump();
  // With no line to show, the blank row above the prompt is still there.
  EXPECT_EQ(screenText(25, 13, 34), std::string(34, ' '));
  EXPECT_EQ(screenText(25, 14, 33), kDefaultPrompt);
  EXPECT_EQ(cellAt(24, 15).character, 0xD4);
}

TEST_F(MessageBoxTest, WideLinesSetTheWidthAndCentreThePrompt) {
  // The empty string counts as a line and takes a row, unlike a null entry: three lines give a
  // height of 5, with the prompt on row 8.
  static const char* const lines[] = {"short", "a line that is longer than the prompt!!", ""};
  showAndStop(2, 5, lines);
  // M 39: W 41, H 5; frame corner (6, 3), prompt at 6 + (41 - 33 + 2) / 2 = 11.
  EXPECT_EQ(cellAt(6, 3).character, 0xD5) << screenDump();
  EXPECT_EQ(cellAt(6 + 42, 3).character, 0xB8);
  EXPECT_EQ(screenText(8, 4, 5), "short");
  EXPECT_EQ(screenText(8, 5, 39), lines[1]);
  EXPECT_EQ(screenText(11, 8, 33), kDefaultPrompt);
  EXPECT_EQ(cellAt(6, 9).character, 0xD4);
}

TEST_F(MessageBoxTest, LineAsLongAsThePromptGetsTwoColumnsMore) {
  // The boundary case: a line equal to the prompt's length counts as the wider one, so the box
  // gets 33 + 2 columns and not 33 + 1.
  const std::string line(33, 'w');
  const char* const lines[] = {line.c_str()};
  showAndStop(0, 0, lines);
  // M 33 = P: W 35, so the prompt stands at 1 + (35 - 33 + 2) / 2 = 3.
  EXPECT_EQ(cellAt(1 + 36, 1).character, 0xB8) << screenDump();
  EXPECT_EQ(screenText(3, 2, 33), line);
  EXPECT_EQ(screenText(3, 4, 33), kDefaultPrompt);
}

TEST_F(MessageBoxTest, ShortQuestionPromptSetsTheWidth) {
  static const char* const lines[] = {"File exists"};
  showAndStop(-1, -1, lines, "Overwrite (Y/N)");
  // P 15 > M 11: W 16; left (80 - 16) / 2 = 32, prompt at 33 + (16 - 15 + 2) / 2 = 34.
  EXPECT_EQ(cellAt(33, 12).character, 0xD5) << screenDump();
  EXPECT_EQ(cellAt(33 + 17, 12).character, 0xB8);
  // Lines keep their fixed indent of two columns from the frame; only the prompt is centred, so
  // here it starts one column further left.
  EXPECT_EQ(screenText(35, 13, 11), "File exists");
  // The sixteenth cell is the inner column left over to the right of the prompt.
  EXPECT_EQ(screenText(34, 15, 16), "Overwrite (Y/N) ");
}

TEST_F(MessageBoxTest, LongPromptIsCutTo33Characters) {
  const std::string prompt = "Do you really want to overwrite it (Y/N)";
  showAndStop(-1, -1, {}, prompt.c_str());
  // P 33: W 34, left 23; the prompt at 24 + (34 - 33 + 2) / 2 = 25.
  EXPECT_EQ(screenText(25, 14, 34), prompt.substr(0, 33) + " ") << screenDump();
  // The right edge stands where the default prompt would put it, so the cut text did not widen the
  // box.
  EXPECT_EQ(cellAt(24 + 35, 14).character, 0xB3);
}

TEST_F(MessageBoxTest, LinesArePrintedWithoutFormatting) {
  // The line holds conversion signs and must come out unchanged: it is passed as an argument of
  // the print call, not as its format.
  static const char* const lines[] = {"100%d %s done"};
  showAndStop(0, 0, lines);
  EXPECT_EQ(screenText(3, 2, 13), "100%d %s done");
}

TEST_F(MessageBoxTest, NullEntryEndsTheLines) {
  // The null comes before the end of the array and hides the entry after it, which then counts
  // neither for the height nor for the width.
  static const char* const lines[] = {"first", nullptr, "never shown"};
  showAndStop(0, 0, lines);
  EXPECT_EQ(screenText(3, 2, 5), "first");
  // n 1: the prompt on the third interior row.
  EXPECT_EQ(screenText(2, 4, 33), kDefaultPrompt) << screenDump();
  EXPECT_FALSE(test_support::rowContains(3, "never"));
}

TEST_F(MessageBoxTest, BoxLowOnTheScreenMovesUpAndLinesFollow) {
  static const char* const lines[] = {"one", "two", "three"};
  // The window may be placed higher than asked. Lines and prompt are laid out from where it really
  // opened, so they move with the frame.
  showAndStop(20, 0, lines);
  // H 5: 20 + 7 > 24, so top 17: frame rows 18 to 24, shadow on 25.
  EXPECT_EQ(cellAt(1, 18).character, 0xD5) << screenDump();
  EXPECT_EQ(screenText(3, 19, 3), "one");
  EXPECT_EQ(screenText(3, 21, 5), "three");
  EXPECT_EQ(screenText(2, 23, 33), kDefaultPrompt);
  EXPECT_EQ(attributeAt(5, 25), 0x08);
}

// One box and the keys typed at it; the last key in the list is the one that must close it.
struct KeyCase {
  const char* name;
  // Null or empty gives the default prompt, which any key closes; other text asks for y or n.
  const char* prompt;
  std::vector<KeyCode> keys;
  KeyCode result;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxKeyTest : public test_support::UiTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeyTest, ReturnsTheClosingKey) {
  const KeyCase& c = GetParam();
  for (KeyCode key : c.keys) terminal.pushKey(key);
  terminal.pushKey('z');  // must be left unread
  static const char* const lines[] = {"A question"};
  EXPECT_EQ(messageBox(-1, -1, &ColourSet::dialogBox, lines, c.prompt), c.result);
  // Just the extra 'z' is left: the box read the whole script, including the keys a question
  // ignores, and nothing beyond it.
  EXPECT_EQ(terminal.keysLeft(), 1u);
}

// A letter comes back in lower case, so callers can compare with 'y' or 'n' alone; an extended key
// such as F1 comes back as it is.
INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxKeyTest,
                         ::testing::Values(KeyCase{"AnyKeyClosesDefault", "", {Key::Escape}, Key::Escape},
                                           KeyCase{"LetterLowerCased", "", {'Q'}, 'q'},
                                           KeyCase{"ExtendedKeyAsKeyCode", "", {Key::F1}, Key::F1},
                                           KeyCase{"NullPromptIsDefault", nullptr, {Key::Enter}, Key::Enter},
                                           KeyCase{"QuestionIgnoresOtherKeys",
                                                   "Overwrite (Y/N)",
                                                   {Key::Enter, Key::Escape, Key::Up, Key::Left, 'x', 'Y'},
                                                   'y'},
                                           KeyCase{"QuestionTakesLowerY", "Overwrite (Y/N)", {'y'}, 'y'},
                                           KeyCase{"QuestionTakesUpperN", "Overwrite (Y/N)", {Key::Down, 'N'}, 'n'},
                                           KeyCase{"QuestionTakesLowerN", "Overwrite (Y/N)", {'n'}, 'n'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, RestoresScreenCursorAndAttribute) {
  // A patterned screen shows up any cell that is not put back, which an empty one could hide.
  fillScreenWithPattern();
  const std::vector<Cell> before = snapshot();
  setAttribute(0x1E);
  moveCursor(7, 9);
  // Set to a shape other than the one expected below: position and attribute are restored, but the
  // cursor shape becomes solid.
  setCursorShape(CursorShape::NormalCursor);
  terminal.pushKey('k');
  static const char* const lines[] = {"Line one", "Line two is longer"};
  messageBox(-1, -1, &ColourSet::errorBox, lines);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(cursorColumn(), 7);
  EXPECT_EQ(cursorRow(), 9);
  EXPECT_EQ(currentTextAttribute(), 0x1E);
  EXPECT_EQ(cursorShape(), CursorShape::SolidCursor);
}

// A side effect that outlives the box: code that opens a window afterwards without setting colours
// finds those of the last box.
TEST_F(MessageBoxTest, LeavesWindowPairsAtTheBoxColours) {
  terminal.pushKey(' ');
  messageBox(-1, -1, &ColourSet::errorBox, {});
  EXPECT_EQ(windowColours().borderColours.attribute(), 0x47);
  EXPECT_EQ(windowColours().textColours.attribute(), 0x47);
}

TEST_F(MessageBoxTest, BoxIsDrawnInItsColours) {
  static const char* const lines[] = {"Error"};
  EXPECT_THROW(messageBox(-1, -1, &ColourSet::errorBox, lines), ScriptedTerminal::ScriptEnded);
  EXPECT_EQ(attributeAt(24, 12), 0x47);  // frame
  EXPECT_EQ(attributeAt(26, 13), 0x47);  // line
  EXPECT_EQ(attributeAt(40, 14), 0x47);  // blank row between line and prompt
}

TEST_F(MessageBoxTest, HelpContextStartsCentredWithNoLines) {
  // Moves each value away from its default first, so that the reset has something to undo.
  helpContext().helpTop = 3;
  helpContext().helpLeft = 4;
  static const char* const lines[] = {"x"};
  helpContext().helpLines = lines;
  resetHelpContext();
  EXPECT_EQ(helpContext().helpTop, -1);
  EXPECT_EQ(helpContext().helpLeft, -1);
  EXPECT_TRUE(helpContext().helpLines.empty());
}

TEST_F(MessageBoxTest, ShowHelpUsesTheHelpContextInBlackOnGrey) {
  static const char* const lines[] = {"Source letters:", "type the letters you hold"};
  helpContext().helpLines = lines;
  // Counted from 0, so the frame's corner appears at column 18, row 11.
  helpContext().helpTop = 10;
  helpContext().helpLeft = 17;
  EXPECT_THROW(showHelp(), ScriptedTerminal::ScriptEnded);
  EXPECT_EQ(cellAt(18, 11).character, 0xD5) << screenDump();
  EXPECT_EQ(screenText(20, 12, 15), "Source letters:");
  EXPECT_EQ(screenText(20, 13, 25), "type the letters you hold");
  // Two lines on rows 12 and 13, a blank row, then the prompt on row 15.
  EXPECT_TRUE(test_support::rowContains(15, kDefaultPrompt));
  EXPECT_EQ(attributeAt(20, 12), 0x70);
}

TEST_F(MessageBoxTest, ShowHelpClosesOnAnyKeyAndRestores) {
  static const char* const lines[] = {"Help"};
  helpContext().helpLines = lines;
  fillScreenWithPattern();
  const std::vector<Cell> before = snapshot();
  terminal.pushKey(Key::Escape);
  showHelp();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(MessageBoxTest, AHelpWithASecondPageSaysSoInItsFrameAndF1OpensIt) {
  static const char* const lines[] = {"Word not found"};
  static const char* const more[] = {"More wild cards:", "@ - A vowel"};
  // In order: first page, its top and left, second page.
  helpContext() = HelpContext{lines, 2, 5, more};
  terminal.pushKey(Key::F1);
  // F1 closes the first page; the script then runs dry in the second, which stays on the screen.
  EXPECT_THROW(showHelp(), ScriptedTerminal::ScriptEnded);
  // W 34, H 4: centred at top 10, left 23, whatever place the first page had.
  EXPECT_EQ(screenText(26, 12, 16), "More wild cards:") << screenDump();
  EXPECT_EQ(screenText(26, 13, 11), "@ - A vowel");
  EXPECT_EQ(attributeAt(26, 12), 0x70);
}

TEST_F(MessageBoxTest, TheFirstPageOfAHelpWithMoreCarriesTheNote) {
  static const char* const lines[] = {"Word not found"};
  static const char* const more[] = {"More"};
  helpContext() = HelpContext{lines, -1, -1, more};
  // No key is queued, so the first page stays open. The note's nine characters start at 24 + 34 -
  // 9 = 49 and end at 57.
  EXPECT_THROW(showHelp(), ScriptedTerminal::ScriptEnded);
  // W 34, H 3: the frame from column 24 to 59, its bottom edge on row 16.
  EXPECT_EQ(screenText(49, 16, 9), " F1-More ") << screenDump();
  // One frame character stands between the note and the corner at 59; the edge also goes on to the
  // left of the note.
  EXPECT_EQ(cellAt(58, 16).character, 0xCD);
  EXPECT_EQ(cellAt(48, 16).character, 0xCD);
  EXPECT_EQ(attributeAt(49, 16), 0x70);
}

TEST_F(MessageBoxTest, AnyOtherKeyClosesAHelpWithMoreAndBothPagesRestore) {
  static const char* const lines[] = {"Help"};
  static const char* const more[] = {"More"};
  fillScreenWithPattern();
  const std::vector<Cell> before = snapshot();
  // Neither key opens the second page: if one did, that page would find no key and throw.
  for (KeyCode key : {KeyCode{'x'}, Key::Escape}) {
    helpContext() = HelpContext{lines, -1, -1, more};
    terminal.pushKey(key);
    showHelp();
    EXPECT_EQ(snapshot(), before);
  }
  helpContext() = HelpContext{lines, -1, -1, more};
  // F1 is used up by the first page and 'x' by the second. Each page restores what it covered
  // before the next step, so the pattern is whole again at the end.
  terminal.pushKeys({Key::F1, 'x'});
  showHelp();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(MessageBoxTest, F1InAHelpWithoutASecondPageOnlyClosesIt) {
  static const char* const lines[] = {"Help"};
  helpContext() = HelpContext{lines, -1, -1};
  // Only one key is queued, so a second box would run out of keys and throw.
  terminal.pushKey(Key::F1);
  showHelp();
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

}  // namespace
}  // namespace quandry

/*
 * Drives the menu with scripted keys and checks the cells, the pending result, the bell and the
 * files left behind. A pass takes its keys from the script, and a read past the script's end
 * throws ScriptEnded; tests use that to stop inside a screen or box and look at what it shows. The
 * end of the program arrives as a ProgramEnded exception, so the exit can be checked without
 * leaving the test. The first fixture starts with the menu drawn, and the dispatch fixture adds a
 * way to run until the script ends.
 */
#include "app/main_menu.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/app_test_fixture.h"
#include "app/startup.h"
#include "output/output_file.h"
#include "screen_text.h"
#include "screens/screen_state.h"
#include "temp_dir.h"

namespace quandry::test_support {
namespace {

class MainMenuTest : public AppTest {
 protected:
  // The colour set comes before the drawing, because drawMainMenu copies the colours into the
  // cells.
  void SetUp() override {
    AppTest::SetUp();
    applyColourSet(DisplayMode::Colour);
    drawMainMenu();
  }

  // Carried from pass to pass like the loop's own. Tests that run several screens set it back to
  // 0, since a leftover jump key would be dispatched in place of the scripted key.
  int pending = 0;
};

// One menu line, with the cell of its first character. The highlight column is counted on the
// screen, not in the text: in "3.  WORD PATTERNS" the P follows 9 characters, so from column 30 it
// stands at 39.
struct MenuText {
  int row;
  int column;
  const char* text;
  int highlightColumn;  // 0: nothing highlighted
};

TEST_F(MainMenuTest, DrawsMenuLinesAtTheirCellsWithHighlightLetters) {
  const MenuText lines[] = {
      {4, 35, "- MAIN MENU -", 0},       {6, 30, "1.  COMPLEX SEARCH", 34}, {8, 30, "2.  ANAGRAMS", 34},
      {10, 30, "3.  WORD PATTERNS", 39}, {12, 30, "4.  ADD NEW WORD", 38},  {14, 30, "5.  EXIT", 35},
      {21, 35, "SELECT OPTION", 0},
  };
  const std::uint8_t text = colourSet().menuWindow.attribute();
  const std::uint8_t highlight = colourSet().menuHighlight.attribute();
  for (const MenuText& line : lines) {
    SCOPED_TRACE(line.text);
    EXPECT_EQ(screenText(line.column, line.row, static_cast<int>(std::strlen(line.text))), line.text);
    for (int i = 0; line.text[i] != '\0'; ++i) {
      int column = line.column + i;
      // Every cell of the line is checked, so a highlight that spreads beyond its one letter fails
      // as well.
      EXPECT_EQ(attributeAt(column, line.row), column == line.highlightColumn ? highlight : text)
          << "column " << column;
    }
  }
}

TEST_F(MainMenuTest, DrawsBackdropFramesDividerAndShadow) {
  const std::uint8_t backdrop = colourSet().menuBackdrop.attribute();
  EXPECT_EQ(cellAt(80, 25), (Cell{0xB1, backdrop}));
  EXPECT_EQ(cellAt(20, 12), (Cell{0xB1, backdrop}));
  // Menu frame rows 3-17, columns 28-54; prompt frame rows 20-22.
  EXPECT_EQ(cellAt(28, 3).character, 0xD5);
  EXPECT_EQ(cellAt(54, 3).character, 0xB8);
  EXPECT_EQ(cellAt(28, 17).character, 0xD4);
  EXPECT_EQ(cellAt(54, 17).character, 0xBE);
  EXPECT_EQ(cellAt(28, 20).character, 0xD5);
  EXPECT_EQ(cellAt(54, 22).character, 0xBE);
  EXPECT_EQ(attributeAt(28, 3), colourSet().menuWindow.attribute());
  // The divider joins the frame's sides under the heading, keeping the window's colours.
  EXPECT_EQ(cellAt(28, 5), (Cell{0xC3, colourSet().menuWindow.attribute()}));
  EXPECT_EQ(cellAt(40, 5).character, 0xC4);
  EXPECT_EQ(cellAt(54, 5).character, 0xB4);
  // The shadow darkens the backdrop without replacing its characters.
  EXPECT_EQ(cellAt(55, 4), (Cell{0xB1, 0x08}));
  EXPECT_EQ(cellAt(56, 18), (Cell{0xB1, 0x08}));
  EXPECT_EQ(cellAt(30, 18), (Cell{0xB1, 0x08}));
  // The frame ends at column 54 and its shadow covers columns 55 and 56, so column 57 must show
  // the plain backdrop again.
  EXPECT_EQ(cellAt(57, 18), (Cell{0xB1, backdrop}));
}

TEST_F(MainMenuTest, DrawsTitlePanelAndHelpLabelOnTheBackdropColour) {
  // The background takes the high four bits of an attribute, so multiplying by 16 leaves
  // foreground 0, black: a background of 3 would give 0x30.
  const std::uint8_t title = static_cast<std::uint8_t>(colourSet().menuBackdrop.background * 16);
  EXPECT_EQ(screenText(64, 6, 9), " Quandry ");
  EXPECT_EQ(screenText(67, 8, 2), "by");
  int creditLength = static_cast<int>(std::strlen(kCreditLine));
  // The same centring as in the drawing code: the credit line has 18 characters, so it starts at
  // 68 - 9 = 59.
  EXPECT_EQ(screenText(68 - creditLength / 2, 10, creditLength), kCreditLine);
  EXPECT_EQ(attributeAt(64, 6), title);
  EXPECT_EQ(cellAt(66, 7).character, 0xB1);  // empty lines let the backdrop show
  EXPECT_EQ(screenText(1, 1, 9), "[F1-HELP]");
  EXPECT_EQ(attributeAt(1, 1), title);
}

TEST_F(MainMenuTest, MonoTitleIsLightGrey) {
  applyColourSet(DisplayMode::Mono);
  // The cells take their colours while the menu is drawn, so the new set needs a fresh drawing.
  drawMainMenu();
  EXPECT_EQ(attributeAt(64, 6), 0x07);
  EXPECT_EQ(attributeAt(1, 1), 0x07);
}

// drawMainMenu switches to the menu's window colours and puts the default back as its last step.
// 0xF0 is foreground 0 on background 15.
TEST_F(MainMenuTest, LeavesWindowColoursBlackOnWhite) {
  EXPECT_EQ(windowColours().borderColours.attribute(), 0xF0);
  EXPECT_EQ(windowColours().textColours.attribute(), 0xF0);
}

TEST_F(MainMenuTest, KeysThatSelectNothingRingTheBellAndChangeNothing) {
  std::vector<Cell> before = snapshot();
  // '6' is the first digit past the menu's entries. None of these keys has a case of its own, so
  // all of them reach the default branch and ring once each.
  for (KeyCode key : {KeyCode{'z'}, KeyCode{'6'}, Key::AltF, Key::F2, Key::Enter, Key::Tab}) {
    terminal.pushKey(key);
    runMainLoopPass(context, pending);
  }
  EXPECT_EQ(terminal.bells(), 6);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(pending, 0);
}

TEST_F(MainMenuTest, F1ShowsSwitchHelpAndAnyKeyRestoresTheMenu) {
  std::vector<Cell> before = snapshot();
  terminal.pushKey(Key::F1);
  // Only F1 is scripted, so the box finds no key to close it; the exception leaves it on the
  // screen for the checks below.
  EXPECT_THROW(runMainLoopPass(context, pending), ScriptedTerminal::ScriptEnded);
  EXPECT_TRUE(rowContains(7, "Quandry accepts the following command line switches")) << screenDump();
  EXPECT_TRUE(rowContains(20, "***Press Any Key to Continue***")) << screenDump();

  resetScreenState();  // the screen as at start-up once more
  applyColourSet(DisplayMode::Colour);
  drawMainMenu();
  // The 'q' has to be taken by the box within the same pass. Left for the menu, it would still be
  // in the script at the end.
  terminal.pushKeys({Key::F1, 'q'});
  runMainLoopPass(context, pending);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(MainMenuTest, ExitKeysEndWithStatusZeroAfterClearingTheTerminal) {
  for (KeyCode key : {Key::Escape, KeyCode{'5'}, KeyCode{'X'}, KeyCode{'x'}}) {
    // Each key is a separate end of the program, so the state left by the previous exit must not
    // carry over.
    resetAbnormalTermination();
    int clearsBefore = terminal.terminalClears();
    terminal.pushKey(key);
    try {
      runMainLoopPass(context, pending);
      // Reached only if the pass returns, which an exit key must not let it do.
      ADD_FAILURE() << "key " << key << " did not end the program";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 0) << "key " << key;
    }
    EXPECT_EQ(terminal.terminalClears(), clearsBefore + 1);
    EXPECT_EQ(cursorShape(), CursorShape::NormalCursor);
  }
}

TEST_F(MainMenuTest, ExitRemovesSubsetFilesOnlyWhenMasterSubsetExists) {
  namespace fs = std::filesystem;
  // With master.{} present the other two .{} files are deleted too; without it they stay. The .lex
  // and .txt files survive both rounds.
  for (bool withMaster : {true, false}) {
    SCOPED_TRACE(withMaster ? "with master.{}" : "without master.{}");
    ScopedTempDir dir;
    resetAbnormalTermination();
    if (withMaster) writeFile("master.{}", "x");
    writeFile("extra.{}", "x");
    writeFile("MORE.{}", "x");
    writeFile("master.lex", "x");
    writeFile("notes.txt", "x");
    terminal.pushKey('5');
    EXPECT_THROW(runMainLoopPass(context, pending), ProgramEnded);
    // Absent in both rounds: deleted in the first, never written in the second.
    EXPECT_EQ(fs::exists("master.{}"), false);
    EXPECT_EQ(fs::exists("extra.{}"), !withMaster);
    EXPECT_EQ(fs::exists("MORE.{}"), !withMaster);
    EXPECT_TRUE(fs::exists("master.lex"));
    EXPECT_TRUE(fs::exists("notes.txt"));
  }
}

}  // namespace
}  // namespace quandry::test_support

namespace quandry::test_support {
namespace {

// A key and the text expected after it. The test of the second help pages puts a line of the help
// in `title`, not a screen's title.
struct ScreenKey {
  KeyCode key;
  const char* title;
};

class MenuDispatchTest : public MainMenuTest {
 protected:
  /// Runs loop passes until the script runs out inside a screen.
  void runUntilScriptEnds() {
    // The limit of ten passes keeps a failure finite: if no pass runs out of script, the loop ends
    // and the missing exception is reported.
    EXPECT_THROW(for (int pass = 0; pass < 10; ++pass) runMainLoopPass(context, pending),
                 ScriptedTerminal::ScriptEnded);
  }
};

TEST_F(MenuDispatchTest, MenuKeysOpenTheirScreens) {
  const ScreenKey cases[] = {
      {'1', "- Complex Search -"},
      {'C', "- Complex Search -"},
      {'c', "- Complex Search -"},
      {Key::AltC, "- Complex Search -"},
      {'2', "- Anagram Solver -"},
      {'A', "- Anagram Solver -"},
      {'a', "- Anagram Solver -"},
      {Key::AltA, "- Anagram Solver -"},
      {'3', "- Word Pattern Solver -"},
      {'P', "- Word Pattern Solver -"},
      {'p', "- Word Pattern Solver -"},
      {'W', "- Word Pattern Solver -"},
      {'w', "- Word Pattern Solver -"},
      {Key::AltP, "- Word Pattern Solver -"},
      {Key::AltW, "- Word Pattern Solver -"},
  };
  for (const ScreenKey& screen : cases) {
    SCOPED_TRACE(screen.key);
    pending = 0;
    terminal.pushKey(screen.key);
    runUntilScriptEnds();
    EXPECT_EQ(screenText(31, 1, static_cast<int>(std::strlen(screen.title))), screen.title);
    // Either prompt is accepted, so that one check serves both the complex search and the solvers.
    EXPECT_TRUE(rowContains(3, "Enter Pattern:") || rowContains(6, "SEARCH DATA:")) << screenDump();
  }
  // A key missing from the switch would have reached the default branch and rung the bell.
  EXPECT_EQ(terminal.bells(), 0);
}

TEST_F(MenuDispatchTest, EscapeInAScreenRedrawsTheMenuAndKeepsTheOutputFile) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("words.out"));
  // The pass reads '3' and the solver reads ESC, so one pass opens and leaves the screen. The
  // result is 0, which redraws the menu and does not close the output.
  terminal.pushKeys({'3', Key::Escape});
  runMainLoopPass(context, pending);
  EXPECT_EQ(pending, 0);
  EXPECT_TRUE(rowContains(4, "- MAIN MENU -"));
  EXPECT_TRUE(screenState().output.isOpen());
}

TEST_F(MenuDispatchTest, AJumpKeyOpensTheNextScreenWithItsHelpAndClosesTheOutputFile) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("words.out"));
  // The solver returns Alt-A as its result. handleScreenResult keeps it in `pending` and closes
  // the output file, but starts nothing yet; the next pass does that.
  terminal.pushKeys({'3', Key::AltA});
  runMainLoopPass(context, pending);
  EXPECT_EQ(pending, Key::AltA);
  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_FALSE(rowContains(4, "- MAIN MENU -"));  // no menu between the screens

  // The next pass takes Alt-A from `pending`, so this F1 is read by the anagram screen and shows
  // its help, not the menu's.
  terminal.pushKey(Key::F1);
  runUntilScriptEnds();
  EXPECT_EQ(screenText(31, 1, 18), "- Anagram Solver -");
  EXPECT_TRUE(rowContains(9, "Enter the Pattern for the Anagram")) << screenDump();
}

TEST_F(MenuDispatchTest, F1InASolversHelpOpensTheSecondPageOfItsPatterns) {
  const auto shows = [](const std::vector<Cell>& screen, const char* text) {
    for (int row = 1; row <= 25; ++row) {
      if (rowContains(screen, row, text)) return true;
    }
    return false;
  };
  const ScreenKey cases[] = {{'3', "[bc]at would match 'bat', 'cat'"}, {'2', "The Pattern 'dang@r' would find:"}};
  for (const ScreenKey& screen : cases) {
    SCOPED_TRACE(screen.key);
    pending = 0;
    // The first key opens the solver, the first F1 its help, and the second F1 the further page,
    // where the script ends.
    terminal.pushKeys({screen.key, Key::F1, Key::F1});
    runUntilScriptEnds();
    EXPECT_TRUE(shows(terminal.screens.back(), screen.title)) << screenDump(terminal.screens.back());
  }
  // The Add New Word help that comes next has no second page.
  drawMainMenu();
  pending = 0;
  // The solvers above have just filled in a second page, so this fails if the add-word case does
  // not empty it.
  terminal.pushKeys({'4', Key::F1, Key::F1});
  runUntilScriptEnds();
  const std::vector<Cell>& dialog = terminal.screens.back();
  EXPECT_TRUE(rowContains(dialog, 7, "- Update User Dictionary -")) << screenDump(dialog);
  EXPECT_FALSE(shows(dialog, "More wild cards")) << screenDump(dialog);
}

TEST_F(MenuDispatchTest, AddWordOpensTheDialogOverTheMenuAndLeavesItAsItWas) {
  terminal.pushKeys({'4', Key::F1});
  runUntilScriptEnds();
  const std::vector<Cell>& help = terminal.screens.back();
  EXPECT_TRUE(rowContains(help, 7, "- Update User Dictionary -")) << screenDump(help);
  EXPECT_TRUE(rowContains(help, 10, "Enter the word to be added")) << screenDump(help);

  // The exception left the dialog and its help on the screen, so the menu is drawn again before
  // the snapshot.
  drawMainMenu();
  std::vector<Cell> before = snapshot();
  for (KeyCode key : {KeyCode{'4'}, KeyCode{'N'}, KeyCode{'n'}, Key::AltN}) {
    // ESC closes the dialog within the same pass. Comparing the whole screen then shows that the
    // dialog put back all it had covered.
    terminal.pushKeys({key, Key::Escape});
    runMainLoopPass(context, pending);
    EXPECT_EQ(snapshot(), before) << "key " << key;
  }
  EXPECT_EQ(pending, 0);
}

}  // namespace
}  // namespace quandry::test_support

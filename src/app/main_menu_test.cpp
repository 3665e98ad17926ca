#include "app/main_menu.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/app_test_fixture.h"
#include "app/startup.h"
#include "screen_text.h"
#include "temp_dir.h"

namespace quandry::testing {
namespace {

class MainMenuTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    applyColourSet(DisplayMode::Colour);
    drawMainMenu();
  }

  int pending = 0;
};

struct MenuText {
  int row;
  int column;
  const char* text;
  int highlightColumn;  // 0: nothing highlighted
};

TEST_F(MainMenuTest, DrawsMenuLinesAtTheirCellsWithHighlightLetters) {
  const MenuText lines[] = {
      {4, 35, "- MAIN MENU -", 0},       {6, 30, "1.  COMPLEX SEARCH", 34},
      {8, 30, "2.  ANAGRAMS", 34},         {10, 30, "3.  WORD PATTERNS", 39},
      {12, 30, "4.  ADD NEW WORD", 38},   {14, 30, "5.  EXIT", 35},
      {21, 35, "SELECT OPTION", 0},
  };
  const std::uint8_t text = colourSet().menuWindow.attribute();
  const std::uint8_t highlight = colourSet().menuHighlight.attribute();
  for (const MenuText& line : lines) {
    SCOPED_TRACE(line.text);
    EXPECT_EQ(screenText(line.column, line.row, static_cast<int>(std::strlen(line.text))), line.text);
    for (int i = 0; line.text[i] != '\0'; ++i) {
      int column = line.column + i;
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
  EXPECT_EQ(cellAt(57, 18), (Cell{0xB1, backdrop}));
}

TEST_F(MainMenuTest, DrawsTitlePanelAndHelpLabelOnTheBackdropColour) {
  const std::uint8_t title = static_cast<std::uint8_t>(colourSet().menuBackdrop.background * 16);
  EXPECT_EQ(screenText(64, 6, 9), " Quandry ");
  EXPECT_EQ(screenText(67, 8, 2), "by");
  int creditLength = static_cast<int>(std::strlen(kCreditLine));
  EXPECT_EQ(screenText(68 - creditLength / 2, 10, creditLength), kCreditLine);
  EXPECT_EQ(attributeAt(64, 6), title);
  EXPECT_EQ(cellAt(66, 7).character, 0xB1);  // empty lines let the backdrop show
  EXPECT_EQ(screenText(1, 1, 9), "[F1-HELP]");
  EXPECT_EQ(attributeAt(1, 1), title);
}

TEST_F(MainMenuTest, MonoTitleIsLightGrey) {
  applyColourSet(DisplayMode::Mono);
  drawMainMenu();
  EXPECT_EQ(attributeAt(64, 6), 0x07);
  EXPECT_EQ(attributeAt(1, 1), 0x07);
}

TEST_F(MainMenuTest, LeavesWindowColoursBlackOnWhite) {
  EXPECT_EQ(windowColours().borderColours.attribute(), 0xF0);
  EXPECT_EQ(windowColours().textColours.attribute(), 0xF0);
}

TEST_F(MainMenuTest, KeysThatSelectNothingRingTheBellAndChangeNothing) {
  std::vector<Cell> before = snapshot();
  for (KeyCode key : {KeyCode{'z'}, KeyCode{'6'}, Key::AltF, Key::F2, Key::Enter, Key::Tab}) {
    terminal.pushKey(key);
    runMainLoopPass(pending);
  }
  EXPECT_EQ(terminal.bells(), 6);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(pending, 0);
}

TEST_F(MainMenuTest, F1ShowsSwitchHelpAndAnyKeyRestoresTheMenu) {
  std::vector<Cell> before = snapshot();
  terminal.pushKey(Key::F1);
  EXPECT_THROW(runMainLoopPass(pending), ScriptedTerminal::ScriptEnded);
  EXPECT_TRUE(rowContains(7, "Quandry accepts the following command line switches"))
      << screenDump();
  EXPECT_TRUE(rowContains(20, "***Press Any Key to Continue***")) << screenDump();

  resetConsole();
  resetWindowColours();
  applyColourSet(DisplayMode::Colour);
  drawMainMenu();
  terminal.pushKeys({Key::F1, 'q'});
  runMainLoopPass(pending);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(MainMenuTest, ExitKeysEndWithStatusZeroAfterClearingTheTerminal) {
  for (KeyCode key : {Key::Escape, KeyCode{'5'}, KeyCode{'X'}, KeyCode{'x'}}) {
    resetAbnormalTermination();
    int clearsBefore = terminal.terminalClears();
    terminal.pushKey(key);
    try {
      runMainLoopPass(pending);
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
    EXPECT_THROW(runMainLoopPass(pending), ProgramEnded);
    EXPECT_EQ(fs::exists("master.{}"), false);
    EXPECT_EQ(fs::exists("extra.{}"), !withMaster);
    EXPECT_EQ(fs::exists("MORE.{}"), !withMaster);
    EXPECT_TRUE(fs::exists("master.lex"));
    EXPECT_TRUE(fs::exists("notes.txt"));
  }
}

}  // namespace
}  // namespace quandry::testing

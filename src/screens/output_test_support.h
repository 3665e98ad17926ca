#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/output_file.h"
#include "platform/scripted_terminal.h"
#include "screen_text.h"
#include "screens/redirect_dialog.h"
#include "screens/screen_state.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/ui_test_fixture.h"
#include "ui/window.h"

namespace quandry::test_support {

/// A scripted terminal with ways to read the screens it kept at each wait.
class CapturingTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;

  /// The characters of part of a row on the screen of the n-th wait.
  std::string textAt(std::size_t wait, int column, int row, int length) const {
    return screenText(screens.at(wait), column, row, length);
  }
  std::uint8_t attributeAt(std::size_t wait, int column, int row) const { return cell(wait, column, row).attribute; }
  const Cell& cell(std::size_t wait, int column, int row) const {
    return screens.at(wait).at(static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1));
  }
  /// True when some row of the n-th wait's screen holds the text.
  bool showed(std::size_t wait, const std::string& text) const {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (rowContains(screens.at(wait), row, text)) return true;
    }
    return false;
  }
  /// Where the text first shows (column, row) on the n-th wait's screen; (0, 0) when nowhere.
  std::pair<int, int> find(std::size_t wait, const std::string& text) const {
    for (int row = 1; row <= kScreenRows; ++row) {
      const std::size_t column = screenText(screens.at(wait), 1, row, kScreenColumns).find(text);
      if (column != std::string::npos) return {static_cast<int>(column) + 1, row};
    }
    return {0, 0};
  }
};

/// Every cell of the screen, for before-and-after comparisons.
inline std::vector<Cell> screenSnapshot() { return std::vector<Cell>(screenCells(), screenCells() + kScreenCellCount); }

/// Tests of the screens: the screens and the ui at their start-up state, the
/// colour colour set, a capturing terminal.
class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetScreenState();
    applyColourSet(DisplayMode::Colour);
    attachTerminal(&terminal);
  }
  void TearDown() override {
    resetScreenState();
    setFieldDialogs(nullptr, nullptr);
    attachTerminal(nullptr);
  }

  std::uint8_t searchAttribute() const { return colourSet().searchScreen.attribute(); }
  std::uint8_t statusAttribute() const { return colourSet().statusLine.attribute(); }
  std::uint8_t errorAttribute() const { return colourSet().errorBox.attribute(); }

  CapturingTerminal terminal;
};

/// Tests of a dialog opened from a field: a filled screen, the caller's
/// cursor, colours and help, all of which come back when it closes.
class DialogTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    for (int i = 0; i < kScreenCellCount; ++i) {
      screenCells()[i] = Cell{static_cast<std::uint8_t>('a' + i % 26), 0x17};
    }
    drawBeneath();
    moveCursor(16, 3);
    setAttribute(0x17);
    helpContext() = HelpContext{kFieldHelp, 2, 5};
  }
  /// What else the screen shows beneath the dialog.
  virtual void drawBeneath() {}
  /// The dialog's own flag, clear once it has closed.
  virtual bool dialogOpen() const = 0;

  void expectCallerStateBack() const {
    EXPECT_EQ(cursorColumn(), 16);
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(currentTextAttribute(), 0x17);
    EXPECT_EQ(helpContext().helpLines.data(), kFieldHelp);
    EXPECT_EQ(helpContext().helpTop, 2);
    EXPECT_EQ(helpContext().helpLeft, 5);
    EXPECT_FALSE(dialogOpen());
  }

  static constexpr const char* kFieldHelp[1] = {"field help"};
};

}  // namespace quandry::test_support

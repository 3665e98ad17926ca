#pragma once

#include <gtest/gtest.h>

#include "platform/scripted_terminal.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

namespace quandry {

/// An edit result prints as how the edit ended.
inline void PrintTo(const EditResult& result, std::ostream* os) {
  if (result.isCancelled()) {
    *os << "cancelled";
  } else if (result.isAccepted()) {
    *os << "accepted";
  } else {
    *os << "ended by key " << result.key();
  }
}

}  // namespace quandry

namespace quandry::test_support {

/// Screen tests start from the start-up state of every ui module, with a
/// scripted terminal attached for keys and bells.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetUi();
    attachTerminal(&terminal);
  }
  void TearDown() override { attachTerminal(nullptr); }

  /// Every cell of the screen, for before-and-after comparisons.
  static std::vector<Cell> snapshot() { return std::vector<Cell>(screenCells(), screenCells() + kScreenCellCount); }

  /// Fills the screen with a pattern of characters and attributes, so that a
  /// restore that misses a cell shows.
  static void fillScreenWithPattern() {
    for (int i = 0; i < kScreenCellCount; ++i) {
      screenCells()[i] = Cell{static_cast<std::uint8_t>('A' + i % 26), static_cast<std::uint8_t>(0x10 + i % 7)};
    }
  }

  ScriptedTerminal terminal;
};

}  // namespace quandry::test_support

/*
 * The scripted terminal is tested alone here, because a mistake in its key order or poll counting
 * would mislead the tests that rely on it. Keys are pushed, then taken with waitKey or polled with
 * keyReady, and the counters are compared.
 */
#include "platform/scripted_terminal.h"

#include <gtest/gtest.h>

#include <string>

namespace quandry {
namespace {

TEST(ScriptedTerminalTest, KeysComeInScriptOrder) {
  ScriptedTerminal terminal{Key::F1, 'a'};
  terminal.pushText("b/");
  terminal.pushKeys({Key::AltC, Key::Enter});
  // The braces give the letters the same type as the named keys, which a braced list in a
  // range-for needs.
  for (KeyCode key : {Key::F1, KeyCode{'a'}, KeyCode{'b'}, KeyCode{'/'}, Key::AltC, Key::Enter}) {
    EXPECT_EQ(terminal.waitKey(), key);
  }
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST(ScriptedTerminalTest, WaitingPastTheScriptFailsWithTheKeyNumber) {
  ScriptedTerminal terminal{Key::Escape};
  terminal.waitKey();
  try {
    terminal.waitKey();
    FAIL() << "no exception";
  } catch (const ScriptedTerminal::ScriptEnded& ended) {
    // One key was taken, so the failing wait is number 2.
    EXPECT_NE(std::string(ended.what()).find("key number 2"), std::string::npos) << ended.what();
  }
}

TEST(ScriptedTerminalTest, OrdinaryKeysAreNeverSeenByAPoll) {
  ScriptedTerminal terminal{Key::Escape};
  // These keys carry -1 as their poll count, which keyReady refuses however many polls are made.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(terminal.keyReady());
  EXPECT_EQ(terminal.polls(), 5);
  EXPECT_EQ(terminal.waitKey(), Key::Escape);
}

TEST(ScriptedTerminalTest, TypeAheadShowsAfterItsPolls) {
  ScriptedTerminal terminal;
  // The stored count is 2 and a poll must exceed it: polls 1 and 2 fail, poll 3 succeeds.
  terminal.pushTypeAhead(Key::Escape, 2);
  EXPECT_FALSE(terminal.keyReady());
  EXPECT_FALSE(terminal.keyReady());
  EXPECT_TRUE(terminal.keyReady());
  EXPECT_EQ(terminal.waitKey(), Key::Escape);
  // The key has been taken, so the queue is empty.
  EXPECT_FALSE(terminal.keyReady());
}

TEST(ScriptedTerminalTest, BellsPresentsAndClearsAreCounted) {
  ScriptedTerminal terminal;
  terminal.bell();
  terminal.bell();
  Cell cells[kScreenCellCount];
  terminal.present(ScreenImage{cells});
  terminal.clearTerminal();
  EXPECT_EQ(terminal.bells(), 2);
  EXPECT_EQ(terminal.presents(), 1);
  EXPECT_EQ(terminal.terminalClears(), 1);
  EXPECT_TRUE(terminal.hasColour());
  terminal.setColour(false);
  EXPECT_FALSE(terminal.hasColour());
}

}  // namespace
}  // namespace quandry

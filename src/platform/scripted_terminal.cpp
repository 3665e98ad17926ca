/*
 * Feeds a program scripted keys and records what it shows. present keeps only the latest image,
 * and waitKey files that image before it takes a key, so screens and cursors gain one entry per
 * wait. keyReady counts polls and takes nothing from the queue.
 */
#include "platform/scripted_terminal.h"

#include <string>

namespace quandry {

ScriptedTerminal::ScriptedTerminal(std::initializer_list<KeyCode> keys) { pushKeys(keys); }

void ScriptedTerminal::pushKey(KeyCode key) { keys_.push_back({key, -1}); }

void ScriptedTerminal::pushKeys(std::initializer_list<KeyCode> keys) {
  for (KeyCode key : keys) pushKey(key);
}

void ScriptedTerminal::pushText(std::string_view text) {
  // Without the cast a character above 0x7F would become a negative key where char is signed.
  for (char c : text) pushKey(static_cast<unsigned char>(c));
}

// The threshold counts from the polls already made: after 3 polls, polls = 2 stores 5, and the
// sixth poll is the first to see the key.
void ScriptedTerminal::pushTypeAhead(KeyCode key, int polls) { keys_.push_back({key, polls_ + polls}); }

void ScriptedTerminal::present(const ScreenImage& image) {
  ++presents_;
  presented_.assign(image.cells, image.cells + kScreenCellCount);
  presentedCursor_ = {image.cursorColumn, image.cursorRow};
}

KeyCode ScriptedTerminal::waitKey() {
  screens.push_back(presented_);
  cursors.push_back(presentedCursor_);
  if (keys_.empty()) {
    throw ScriptEnded("scripted terminal: the program waited for key number " + std::to_string(keysTaken_ + 1) +
                      " but the script holds only " + std::to_string(keysTaken_));
  }
  KeyCode key = keys_.front().key;
  keys_.pop_front();
  ++keysTaken_;
  return key;
}

bool ScriptedTerminal::keyReady() {
  ++polls_;
  if (keys_.empty()) return false;
  const ScriptedKey& next = keys_.front();
  // Only the front key counts, so a plain key (-1) hides type-ahead queued behind it.
  return next.readyAfterPolls >= 0 && polls_ > next.readyAfterPolls;
}

}  // namespace quandry

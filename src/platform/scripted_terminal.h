#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal.h"

namespace quandry {

/// A terminal for tests: keys come from a script, presenting only records the
/// image, and the test reads cells back from the console.
class ScriptedTerminal : public Terminal {
 public:
  /// Thrown when the program waits for a key the script does not hold, so a
  /// test never hangs.
  struct ScriptEnded : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  /// A scripted key. By default it is only seen when the program waits for a
  /// key; with readyAfterPolls >= 0 it also shows as waiting (keyReady) once
  /// that many polls have been made, as a key typed during a search.
  struct ScriptedKey {
    KeyCode key;
    int readyAfterPolls = -1;
  };

  ScriptedTerminal() = default;
  explicit ScriptedTerminal(std::initializer_list<KeyCode> keys);

  void pushKey(KeyCode key);
  void pushKeys(std::initializer_list<KeyCode> keys);
  /// Each character of the text as a key.
  void pushText(std::string_view text);
  /// A key that a keyboard poll sees after `polls` polls.
  void pushTypeAhead(KeyCode key, int polls = 0);

  std::size_t keysLeft() const { return keys_.size(); }
  /// The screen and the cursor (column, row) as they were presented each time
  /// the program waited for a key, in order; the last wait is there even when
  /// the script ran out. A test may clear them to look at later waits only.
  std::vector<std::vector<Cell>> screens;
  std::vector<std::pair<int, int>> cursors;
  int bells() const { return bells_; }
  int presents() const { return presents_; }
  int terminalClears() const { return terminalClears_; }
  int polls() const { return polls_; }
  void setColour(bool hasColour) { hasColour_ = hasColour; }

  void present(const ScreenImage& image) override;
  KeyCode waitKey() override;
  bool keyReady() override;
  void bell() override { ++bells_; }
  bool hasColour() override { return hasColour_; }
  void forceColour() override { colourForced_ = true; }
  void clearTerminal() override { ++terminalClears_; }
  /// True once forceColour was called.
  bool colourForced() const { return colourForced_; }

 private:
  std::deque<ScriptedKey> keys_;
  std::vector<Cell> presented_;
  std::pair<int, int> presentedCursor_{1, 1};
  int keysTaken_ = 0;
  int bells_ = 0;
  int presents_ = 0;
  int terminalClears_ = 0;
  int polls_ = 0;
  bool hasColour_ = true;
  bool colourForced_ = false;
};

}  // namespace quandry

#pragma once

#include <functional>

#include "platform/key_codes.h"

/// The single-line editor of every text field, and its key filters.
namespace quandry {

/// Tells the editor whether a field takes a key.
using KeyFilter = bool (*)(KeyCode key);

bool acceptPatternKey(KeyCode key);
/// The Anagram Solver's: a pattern's keys but those of "<...>", '&' and a length prefix.
bool acceptAnagramKey(KeyCode key);
bool acceptSearchPatternKey(KeyCode key);
bool acceptLetterKey(KeyCode key);
bool acceptWordKey(KeyCode key);
bool acceptFileNameKey(KeyCode key);

/// How an edit ended: cancelled with ESC, accepted with Enter, or ended by
/// another key (a jump key, or an extended key the field's filter takes).
class EditResult {
 public:
  static constexpr EditResult cancelled() { return EditResult(Ending::Cancelled, 0); }
  static constexpr EditResult accepted() { return EditResult(Ending::Accepted, 0); }
  static constexpr EditResult endedBy(KeyCode key) { return EditResult(Ending::Key, key); }

  constexpr bool isCancelled() const { return ending_ == Ending::Cancelled; }
  constexpr bool isAccepted() const { return ending_ == Ending::Accepted; }
  /// True when this key ended the edit.
  constexpr bool endedWith(KeyCode key) const { return ending_ == Ending::Key && key_ == key; }
  /// The key that ended the edit; 0 when ESC or Enter did.
  constexpr KeyCode key() const { return key_; }

  constexpr bool operator==(const EditResult&) const = default;

 private:
  enum class Ending { Cancelled, Accepted, Key };
  constexpr EditResult(Ending ending, KeyCode key) : ending_(ending), key_(key) {}
  Ending ending_;
  KeyCode key_;
};

/// Edits text in place in a field of `width` cells from the cursor, until
/// ESC, Enter or another key ends it. `text` has room for width characters
/// and the terminator.
EditResult editLine(int width, char* text, KeyFilter filter);

/// Shared by every field: insert (true) or overwrite mode.
bool& insertMode();
/// The last non-empty entry that ended a field; recalled by Ctrl-Down.
const char* previousEntry();
/// Back to the start-up state (resetUi calls this).
void resetLineEditor();

/// The dialogs that Alt-F and Alt-N open from inside any field; the program
/// installs them at start-up (nullptr: the key does nothing).
void setFieldDialogs(std::function<int()> redirectOutput, std::function<int()> addUserWord);
/// Opens the installed dialog, if any.
void openRedirectDialog();
void openAddWordDialog();

/// The keys every field and switch handles the same way: F1 shows the help
/// of the input in use, Alt-F and Alt-N open their dialogs. True when the key
/// was one of them and has been handled.
bool handleFieldKey(KeyCode key);

}  // namespace quandry

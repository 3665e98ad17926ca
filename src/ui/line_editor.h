#pragma once

#include "platform/key_codes.h"

/// The single-line editor of every text field, and its key filters.
namespace quandry {

/// Tells the editor whether a field takes a key.
using KeyFilter = bool (*)(KeyCode key);

bool acceptPatternKey(KeyCode key);
bool acceptSearchPatternKey(KeyCode key);
bool acceptLetterKey(KeyCode key);
bool acceptWordKey(KeyCode key);
bool acceptFileNameKey(KeyCode key);

/// Edits text in place in a field of `width` cells from the cursor. Returns
/// 0 for ESC, 1 for Enter, otherwise the KeyCode that ended editing. `text`
/// has room for width characters and the terminator.
int editLine(int width, char* text, KeyFilter filter);

/// Shared by every field: insert (true) or overwrite mode.
bool& insertMode();
/// The last non-empty entry that ended a field; recalled by Ctrl-Down.
const char* previousEntry();
/// Back to the start-up state (tests call this).
void resetLineEditor();

/// The dialogs that Alt-F and Alt-N open from inside any field; the program
/// installs them at start-up (nullptr: the key does nothing).
void setFieldDialogs(int (*redirectOutput)(), int (*addUserWord)());
/// Opens the installed dialog, if any.
void openRedirectDialog();
void openAddWordDialog();

}  // namespace quandry

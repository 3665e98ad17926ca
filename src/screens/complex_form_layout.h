#pragma once

#include "platform/key_codes.h"
#include "ui/line_editor.h"

/// Where the Complex Search form's window stands, and the small pieces its
/// drawing, its field editors and its navigation share.
namespace quandry::form {

/// The form window's first interior row and column, and its last row (the keys' line).
inline constexpr int kInteriorRow = 6;
inline constexpr int kInteriorColumn = 11;
inline constexpr int kKeysRow = 17;
/// Text labels are padded to the longest ("Pattern", "Include", "Exclude").
inline constexpr int kTextLabelWidth = 7;
// The stretch of a mode row cleared before it is redrawn.
inline constexpr int kModeRowColumn = 12;
inline constexpr int kModeRowWidth = 35;

/// The form window's colours for its frame and text; the entries' highlight.
void useFormWindowColours();
void useHighlightAttribute();

/// Prints the text from (column, row), padded with blanks to `width`.
void printPadded(int column, int row, int width, const char* text);
/// An entry shown again as it is kept after its edit.
void reprintEntry(int column, int row, int width, const char* text);
/// "X" for a switch that is on, a blank for one that is off.
const char* switchMark(bool on);

/// Alt-A, Alt-C, Alt-W and Alt-P: another function of the program.
bool isJumpKey(KeyCode key);
/// An edit that leaves the form: ESC or a jump key.
bool leavesForm(EditResult result);
/// The keys with which an entry hands on to another entry or asks for a search.
bool isFormMoveKey(KeyCode key);
/// What an entry hands back once its text is taken: the move key that ended
/// it, or accepted for the next entry.
EditResult entryEnding(EditResult result);

}  // namespace quandry::form

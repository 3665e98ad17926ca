#pragma once

#include "platform/key_codes.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/window.h"

/// The Complex Search form: four entries and two switches in a window over
/// the search screen, kept in step with the typed pattern, and the moves
/// between them until a search, ESC or a jump key.
namespace quandry {

/// The entries of the form, in the order Enter visits them.
enum class FormEntry { Pattern, Source, Include, Exclude, UseAllSource, NoPermutations };

/// The help of an entry and where its box goes (top and left from 0, -1 centres).
struct EntryHelp {
  TextLines lines;
  int top;
  int left;
};
EntryHelp entryHelp(FormEntry entry);

/// The form window, open from drawSearchForm until the form or the screen closes it.
Window& searchFormWindow();
/// Forgets the form window (tests call this).
void resetSearchForm();

/// Opens the form window over the search screen and draws the form for the
/// current criteria, switch rows included.
void drawSearchForm();

/// Moves between the entries until F10 with criteria that can match
/// (accepted, the window left open), ESC (cancelled) or a jump key (ended by
/// it); on those two the window is closed here.
EditResult runSearchForm(Window& window = searchFormWindow());

/// Where Down or Enter, and Up, lead from an entry in the present mode.
FormEntry entryBelow(FormEntry from);
FormEntry entryAbove(FormEntry from);

/// The editors of the entries. Each ends cancelled (ESC), accepted (next
/// entry), or by F3, F10, Up, Down or a jump key.
EditResult editPatternField();
EditResult editSourceField();
/// Include or Exclude.
EditResult editLetterField(FormEntry entry);
/// Use All Source or No Permutations: any key but the form's own toggles it.
EditResult editSwitch(FormEntry entry);

/// Flip a switch and print its mark ("X" or a blank) at the cursor.
void toggleUseAllSource();
void toggleNoPermutations();

/// Brings the mode rows in step with the typed pattern; with force the
/// switch rows are drawn even when the mode has not changed.
void showSearchSwitches(bool force);
/// Puts back empty Include and Exclude rows and turns both switches off.
void showIncludeExclude();
/// Prints every entry's text and the switch marks.
void redrawSearchFields();
/// Clear All: every entry empty, single-word mode.
void clearSearchForm();

}  // namespace quandry

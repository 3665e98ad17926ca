#pragma once

#include "ui/window.h"

/// The Complex Search form's window and its drawing: four entries and two
/// switches over the search screen, the mode rows kept in step with the
/// typed pattern. The editors, the navigation and the help sit beside it.
namespace quandry {

struct PatternModeChange;

/// The entries of the form, in the order Enter visits them.
enum class FormEntry { Pattern, Source, Include, Exclude, UseAllSource, NoPermutations };

/// The form window, open from drawSearchForm until the form or the screen closes it.
Window& searchFormWindow();
/// Forgets the form window (tests call this).
void resetSearchForm();

/// Opens the form window over the search screen and draws the form for the
/// current criteria, switch rows included.
void drawSearchForm();

/// Brings the mode in step with the typed pattern and draws its rows; with
/// force the switch rows are drawn even when the mode has not changed.
void showSearchSwitches(bool force);
/// Draws the mode rows after takePatternMode made that change.
void drawModeRows(const PatternModeChange& change, bool force);
/// Draws the empty Include and Exclude rows.
void drawIncludeExclude();
/// Prints every entry's text and the switch marks.
void redrawSearchFields();
/// Clear All: every entry empty, single-word mode, and the form drawn so.
void clearSearchForm();

}  // namespace quandry

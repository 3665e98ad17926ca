#pragma once

#include "search/search_criteria.h"
#include "ui/window.h"

/// The Complex Search form's window and its drawing: four entries and two
/// switches over the search screen, the mode rows kept in step with the
/// typed pattern. The editors, the navigation and the help sit beside it.
namespace quandry {

/// The entries of the form, in the order Enter visits them.
enum class FormEntry { Pattern, Source, Include, Exclude, UseAllSource, NoPermutations };

/// One Complex Search form: the criteria its entries edit, the window it is
/// drawn in (open from drawSearchForm until the form or the screen closes
/// it), and whether it shows the No Permutations row.
struct ComplexForm {
  SearchCriteria criteria;
  Window window;
  bool noPermutationsShown = false;
};

/// Opens the form window over the search screen and draws the form for its
/// criteria, switch rows included.
void drawSearchForm(ComplexForm& form);

/// Brings the mode in step with the typed pattern and draws its rows; with
/// force the switch rows are drawn even when the mode has not changed.
void showSearchSwitches(ComplexForm& form, bool force);
/// Draws the empty Include and Exclude rows.
void drawIncludeExclude();
/// Prints every entry's text and the switch marks.
void redrawSearchFields(ComplexForm& form);
/// Clear All: every entry empty, single-word mode, and the form drawn so.
void clearSearchForm(ComplexForm& form);

}  // namespace quandry

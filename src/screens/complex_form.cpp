#include "screens/complex_form.h"

#include "screens/complex_form_layout.h"
#include "search/criteria_entries.h"
#include "ui/colour_set.h"
#include "ui/console.h"

namespace quandry {

using namespace form;

namespace {

constexpr const char* kFormText =
    " SEARCH DATA:\n"
    "\n"
    "  Pattern [\v                                   \v]\n"
    "\n"
    "  Source  [\v\t9\t9\t9\t9    \v]\n"
    "\n"
    "  Include [\v\t9      \v]\n"
    "\n"
    "  Exclude [\v\t9      \v]\n"
    "\n"
    "\n"
    " RETURN-Next Field\t3F3-Clear All\t3F10-Search\t3ESC-Exit";

// Each rewrites one row of the form window's interior.
constexpr const char* kUseAllSourceRow = "\n\n\n\n\n\n  Use All Source: [\v \v]";
constexpr const char* kNoPermutationsRow = "\n\n\n\n\n\n\n\n  No Permutations: [\v \v]";

/// Draws the mode rows for the mode the criteria are in now, after the one
/// they were in: multi-word or not, No Permutations shown or not.
void drawModeRows(ComplexForm& form, bool wasMultiWord, bool wasNoPermutationsShown, bool force) {
  setCursorShape(CursorShape::NoCursor);
  if (!force && !form.criteria.multiWord) {
    if (wasMultiWord) drawIncludeExclude();
    setCursorShape(CursorShape::SolidCursor);
    return;
  }
  if (force || !wasMultiWord) {
    printPadded(kModeRowColumn, kIncludeRow, kModeRowWidth, "");
    useFormWindowColours();
    drawWindowText(form.window, kUseAllSourceRow);
  }
  if (form.noPermutationsShown) {
    if (force || !wasNoPermutationsShown) {
      printPadded(kModeRowColumn, kExcludeRow, kModeRowWidth, "");
      useFormWindowColours();
      drawWindowText(form.window, kNoPermutationsRow);
    }
  } else {
    printPadded(kModeRowColumn, kExcludeRow, kModeRowWidth, "");
  }
  setCursorShape(CursorShape::SolidCursor);
}

}  // namespace

void drawSearchForm(ComplexForm& form) {
  useFormWindowColours();
  useHighlightAttribute();
  openWindow(4, -1, 12, 60, true, form.window);
  drawWindowText(form.window, kFormText);
  // After a phrase search the switch rows go back over the fresh Include and Exclude rows.
  showSearchSwitches(form, form.criteria.multiWord);
}

void showSearchSwitches(ComplexForm& form, bool force) {
  const bool wasNoPermutationsShown = form.noPermutationsShown;
  const bool wasMultiWord = takePatternMode(form.criteria, force);
  form.noPermutationsShown = noPermutationsOffered(form.criteria);
  drawModeRows(form, wasMultiWord, wasNoPermutationsShown, force);
}

void drawIncludeExclude() {
  setCursorShape(CursorShape::NoCursor);
  setAttribute(colourSet().formWindow.attribute());
  printPadded(13, kIncludeRow, 25, "Include [               ]");
  printPadded(13, kExcludeRow, 25, "Exclude [               ]");
  useHighlightAttribute();
  setCursorShape(CursorShape::SolidCursor);
}

void redrawSearchFields(const ComplexForm& form) {
  const SearchCriteria& criteria = form.criteria;
  setCursorShape(CursorShape::NoCursor);
  printPadded(kEntryColumn, kPatternRow, kMaxPatternLength, criteria.typedPattern);
  printPadded(kEntryColumn, kSourceRow, kMaxSourceLength, criteria.source);
  if (!criteria.multiWord) {
    printPadded(kEntryColumn, kIncludeRow, kMaxLetterListLength, criteria.include);
    printPadded(kEntryColumn, kExcludeRow, kMaxLetterListLength, criteria.exclude);
  } else {
    moveCursor(kUseAllSourceColumn, kIncludeRow);
    consolePrint("%-1s", criteria.useAllSource ? "X" : "");
    if (criteria.noPermutations) {
      moveCursor(kNoPermutationsColumn, kExcludeRow);
      consolePrint("X");
    }
  }
  setCursorShape(CursorShape::SolidCursor);
}

void clearSearchForm(ComplexForm& form) {
  clearEntries(form.criteria);
  form.noPermutationsShown = false;
  drawIncludeExclude();
  redrawSearchFields(form);
}

}  // namespace quandry

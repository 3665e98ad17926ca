#include "screens/complex_form.h"

#include "screens/complex_form_layout.h"
#include "search/criteria_entries.h"
#include "ui/colour_set.h"
#include "ui/console.h"

namespace quandry {

using namespace form;

namespace {

Window formWindow;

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

}  // namespace

Window& searchFormWindow() { return formWindow; }

void resetSearchForm() { formWindow = Window{}; }

void drawSearchForm() {
  useFormWindowColours();
  useHighlightAttribute();
  openWindow(4, -1, 12, 60, true, formWindow);
  drawWindowText(formWindow, kFormText);
  // After a phrase search the switch rows go back over the fresh Include and Exclude rows.
  showSearchSwitches(searchCriteria().multiWord);
}

void showSearchSwitches(bool force) { drawModeRows(takePatternMode(searchCriteria(), force), force); }

void drawModeRows(const PatternModeChange& change, bool force) {
  const SearchCriteria& criteria = searchCriteria();
  setCursorShape(CursorShape::NoCursor);
  if (!force && !criteria.multiWord) {
    if (change.wasMultiWord) drawIncludeExclude();
    setCursorShape(CursorShape::SolidCursor);
    return;
  }
  if (force || !change.wasMultiWord) {
    printPadded(kModeRowColumn, kIncludeRow, kModeRowWidth, "");
    useFormWindowColours();
    drawWindowText(formWindow, kUseAllSourceRow);
  }
  if (criteria.noPermutationsShown) {
    if (force || !change.wasNoPermutationsShown) {
      printPadded(kModeRowColumn, kExcludeRow, kModeRowWidth, "");
      useFormWindowColours();
      drawWindowText(formWindow, kNoPermutationsRow);
    }
  } else {
    printPadded(kModeRowColumn, kExcludeRow, kModeRowWidth, "");
  }
  setCursorShape(CursorShape::SolidCursor);
}

void drawIncludeExclude() {
  setCursorShape(CursorShape::NoCursor);
  setAttribute(colourSet().formWindow.attribute());
  printPadded(13, kIncludeRow, 25, "Include [               ]");
  printPadded(13, kExcludeRow, 25, "Exclude [               ]");
  useHighlightAttribute();
  setCursorShape(CursorShape::SolidCursor);
}

void redrawSearchFields() {
  const SearchCriteria& criteria = searchCriteria();
  setCursorShape(CursorShape::NoCursor);
  printPadded(kEntryColumn, kPatternRow, kSearchPatternWidth, criteria.typedPattern);
  printPadded(kEntryColumn, kSourceRow, kSourceWidth, criteria.source);
  if (!criteria.multiWord) {
    printPadded(kEntryColumn, kIncludeRow, kLetterFieldWidth, criteria.include);
    printPadded(kEntryColumn, kExcludeRow, kLetterFieldWidth, criteria.exclude);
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

void clearSearchForm() {
  clearEntries(searchCriteria());
  drawIncludeExclude();
  redrawSearchFields();
}

}  // namespace quandry

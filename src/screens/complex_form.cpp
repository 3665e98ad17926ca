#include "screens/complex_form.h"

#include <string>

#include "screens/complex_form_fields.h"
#include "screens/complex_form_layout.h"
#include "search/criteria_entries.h"
#include "ui/colour_set.h"
#include "ui/console.h"

namespace quandry {

using namespace form;

namespace {

constexpr const char* kTitleLine = " SEARCH DATA:";
constexpr const char* kKeysLine = " RETURN-Next Field\t3F3-Clear All\t3F10-Search\t3ESC-Exit";

/// A text field's row as the window text draws it: its label, and the field
/// between brackets, highlighted when `highlight` (the \v toggles).
std::string textFieldLine(const FormField& field, bool highlight) {
  std::string label(field.label);
  label.resize(form::kTextLabelWidth, ' ');
  const char* toggle = highlight ? "\v" : "";
  return "  " + label + " [" + toggle + std::string(static_cast<std::size_t>(field.width), ' ') + toggle + "]";
}

/// The window text of the form in one-word mode: every text field on its row.
std::string formText() {
  std::string text = kTitleLine;
  int row = form::kInteriorRow;
  for (const FormField& field : formFields()) {
    if (field.isSwitch()) continue;
    for (; row < field.row; ++row) text += '\n';
    text += textFieldLine(field, true);
  }
  for (; row < form::kKeysRow; ++row) text += '\n';
  return text + kKeysLine;
}

/// The window text that draws a switch's row over what stands there.
std::string switchRowText(const FormField& field) {
  return std::string(static_cast<std::size_t>(field.row - form::kInteriorRow), '\n') + "  " + field.label + ": [\v \v]";
}

/// Blanks the stretch of a mode row.
void clearModeRow(FormEntry entry) { printPadded(kModeRowColumn, formField(entry).row, kModeRowWidth, ""); }

/// Draws a switch's row afresh over what stood on its mode row.
void drawSwitchRow(ComplexForm& form, FormEntry entry) {
  clearModeRow(entry);
  useFormWindowColours();
  drawWindowText(form.window, switchRowText(formField(entry)).c_str());
}

/// Draws the mode rows for the mode the criteria are in now, after the one
/// they were in: multi-word or not, No Permutations shown or not.
void drawModeRows(ComplexForm& form, bool wasMultiWord, bool wasNoPermutationsShown, bool force) {
  setCursorShape(CursorShape::NoCursor);
  if (!force && !form.criteria.multiWord) {
    if (wasMultiWord) drawIncludeExclude();
    setCursorShape(CursorShape::SolidCursor);
    return;
  }
  if (force || !wasMultiWord) drawSwitchRow(form, FormEntry::UseAllSource);
  if (!form.noPermutationsShown) {
    clearModeRow(FormEntry::NoPermutations);
  } else if (force || !wasNoPermutationsShown) {
    drawSwitchRow(form, FormEntry::NoPermutations);
  }
  setCursorShape(CursorShape::SolidCursor);
}

}  // namespace

void drawSearchForm(ComplexForm& form) {
  useFormWindowColours();
  useHighlightAttribute();
  openWindow(4, -1, 12, 60, true, form.window);
  drawWindowText(form.window, formText().c_str());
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
  for (const FormEntry entry : {FormEntry::Include, FormEntry::Exclude}) {
    const FormField& field = formField(entry);
    const std::string line = textFieldLine(field, false).substr(2);  // from the label on
    printPadded(kInteriorColumn + 2, field.row, static_cast<int>(line.size()), line.c_str());
  }
  useHighlightAttribute();
  setCursorShape(CursorShape::SolidCursor);
}

void redrawSearchFields(ComplexForm& form) {
  setCursorShape(CursorShape::NoCursor);
  for (const FormField& field : formFields()) {
    if (!field.shown(form)) continue;
    if (field.isSwitch()) {
      moveCursor(fieldColumn(field), field.row);
      consolePrint("%1s", switchMark(form.criteria.*field.flag));
    } else {
      printPadded(fieldColumn(field), field.row, field.width, field.text(form.criteria));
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

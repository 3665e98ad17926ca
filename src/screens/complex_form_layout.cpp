/*
 * Sets the form's colours from the shared colour set, prints entries at fixed widths and sorts the
 * keys that end an edit into jumps, moves and plain endings, which runSearchForm then acts on.
 */
#include "screens/complex_form_layout.h"

#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/window.h"

namespace quandry::form {

void useFormWindowColours() {
  const ColourSet& colours = colourSet();
  setHighlightColours(colours.formHighlight.foreground, colours.formHighlight.background);
  setBorderColours(colours.formWindow.foreground, colours.formWindow.background);
  setTextColours(colours.formWindow.foreground, colours.formWindow.background);
}

void useHighlightAttribute() { setAttribute(colourSet().formHighlight.attribute()); }

// The width pads but does not cut, so longer text runs on past its place.
void printPadded(int column, int row, int width, const char* text) {
  moveCursor(column, row);
  consolePrint("%-*s", width, text);
}

void reprintEntry(int column, int row, int width, const char* text) {
  setCursorShape(CursorShape::NoCursor);
  printPadded(column, row, width, text);
  setCursorShape(CursorShape::SolidCursor);
}

const char* switchMark(bool on) { return on ? "X" : " "; }

bool isJumpKey(KeyCode key) { return key == Key::AltA || key == Key::AltC || key == Key::AltW || key == Key::AltP; }

bool leavesForm(EditResult result) { return result.isCancelled() || isJumpKey(result.key()); }

bool isFormMoveKey(KeyCode key) { return key == Key::F10 || key == Key::Up || key == Key::Down; }

// F10, Up and Down pass through; another ending becomes accepted, which runSearchForm takes as a
// step down.
EditResult entryEnding(EditResult result) { return isFormMoveKey(result.key()) ? result : EditResult::accepted(); }

}  // namespace quandry::form

/*
 * Opens a dialog window for as long as the object lives. The constructor saves the attribute and
 * help in its initialiser list, before its body replaces both, and the destructor closes the
 * window first and then puts the saved state back.
 */
#include "ui/field_dialog.h"

#include "ui/console.h"

namespace quandry {

FieldDialog::FieldDialog(bool& openFlag, int top, int left, int height, int width, ColourRole role, const char* text,
                         TextLines help)
    : openFlag_(openFlag), savedAttribute_(currentTextAttribute()), savedHelp_(helpContext()) {
  openFlag_ = true;
  helpContext() = HelpContext{help, -1, -1};
  useWindowColours(role);
  setAttribute((colourSet().*role).attribute());
  openWindow(top, left, height, width, true, window_);
  drawWindowText(window_, text);
  savedColumn_ = cursorColumn();
  savedRow_ = cursorRow();
}

FieldDialog::~FieldDialog() {
  closeWindow(window_);
  moveCursor(savedColumn_, savedRow_);
  setAttribute(savedAttribute_);
  openFlag_ = false;
  helpContext() = savedHelp_;
}

}  // namespace quandry

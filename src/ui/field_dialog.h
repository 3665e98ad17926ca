#pragma once

#include <cstdint>

#include "ui/colour_set.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace quandry {

/// A dialog that opens over any screen or field: a window in the role's
/// colours with its own centred help, which puts the caller's attribute,
/// cursor and help back when it closes. `openFlag` is set while it is open.
class FieldDialog {
 public:
  FieldDialog(bool& openFlag, int top, int left, int height, int width, ColourRole role, const char* text,
              TextLines help);
  ~FieldDialog();
  FieldDialog(const FieldDialog&) = delete;
  FieldDialog& operator=(const FieldDialog&) = delete;

 private:
  bool& openFlag_;
  Window window_;
  std::uint8_t savedAttribute_;
  HelpContext savedHelp_;
  int savedColumn_;
  int savedRow_;
};

}  // namespace quandry

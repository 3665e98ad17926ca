/*
 * Calls one module's own reset after another; a ui module that gains state needs its reset added.
 */
#include "ui/ui_state.h"

#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace quandry {

void resetUi() {
  resetConsole();
  resetWindowColours();
  resetHelpContext();
  resetLineEditor();
  resetColourSet();
}

}  // namespace quandry

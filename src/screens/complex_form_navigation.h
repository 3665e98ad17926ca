#pragma once

#include "screens/complex_form.h"
#include "ui/line_editor.h"
#include "ui/window.h"

/// Moving between the Complex Search entries: which entry Enter, Down and Up
/// lead to, and the run of the form until a search, ESC or a jump key.
namespace quandry {

/// Moves between the entries until F10 with criteria that can match
/// (accepted, the window left open), ESC (cancelled) or a jump key (ended by
/// it); on those two the window is closed here.
EditResult runSearchForm(ComplexForm& form);

/// Where Down or Enter, and Up, lead from an entry in the form's present mode.
FormEntry entryBelow(const ComplexForm& form, FormEntry from);
FormEntry entryAbove(const ComplexForm& form, FormEntry from);

}  // namespace quandry

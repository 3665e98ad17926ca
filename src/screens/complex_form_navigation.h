#pragma once

#include "screens/complex_form.h"
#include "ui/line_editor.h"

/// The run of the Complex Search form: from field to field until a search,
/// ESC or a jump key.
namespace quandry {

/// Moves between the fields until F10 with criteria that can match
/// (accepted, the window left open), ESC (cancelled) or a jump key (ended by
/// it); on those two the form's window is closed here.
EditResult runSearchForm(ComplexForm& form);

}  // namespace quandry

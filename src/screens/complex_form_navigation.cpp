/*
 * Loops over the form's entries: it sets the help of the current one, lets that field's own edit
 * function run, and picks the next entry from how the edit ended. ESC, a jump key or an F10 whose
 * criteria pass the check ends the loop.
 */
#include "screens/complex_form_navigation.h"

#include "screens/complex_form_editors.h"
#include "screens/complex_form_fields.h"
#include "screens/complex_form_layout.h"
#include "screens/problem_box.h"
#include "search/search_criteria.h"
#include "ui/console.h"
#include "ui/message_box.h"

namespace quandry {

using form::leavesForm;
using form::useHighlightAttribute;

EditResult runSearchForm(ComplexForm& form) {
  useHighlightAttribute();
  redrawSearchFields(form);
  useHighlightAttribute();
  FormEntry entry = FormEntry::Pattern;
  for (;;) {
    const FormField& field = formField(entry);
    HelpContext& context = helpContext();
    context.helpLines = field.help.lines;
    context.helpTop = field.help.top;
    context.helpLeft = field.help.left;
    context.moreLines = field.help.more;

    const EditResult result = field.edit(form, field);

    // Help opened outside an entry is centred again; its lines stay those of the entry just left.
    context.helpTop = -1;
    context.helpLeft = -1;
    if (field.isSwitch()) setCursorShape(CursorShape::SolidCursor);

    if (leavesForm(result)) {
      closeWindow(form.window);
      return result;
    }
    if (result.isAccepted() || result.endedWith(Key::Down)) {
      entry = entryBelow(form, entry);
    } else if (result.endedWith(Key::Up)) {
      entry = entryAbove(form, entry);
    } else if (result.endedWith(Key::F3)) {
      entry = FormEntry::Pattern;  // the entries were cleared, the No Permutations row with them
    } else if (result.endedWith(Key::F10) && checkSearchCriteria(form.criteria)) {
      // When the check refuses, entry keeps its value and the same field is edited again.
      return EditResult::accepted();
    }
  }
}

}  // namespace quandry

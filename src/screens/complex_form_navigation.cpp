#include "screens/complex_form_navigation.h"

#include "screens/complex_form_editors.h"
#include "screens/complex_form_help.h"
#include "screens/complex_form_layout.h"
#include "screens/problem_box.h"
#include "search/search_criteria.h"
#include "ui/console.h"
#include "ui/message_box.h"

namespace quandry {

using form::leavesForm;
using form::useHighlightAttribute;

FormEntry entryBelow(const ComplexForm& form, FormEntry from) {
  const SearchCriteria& criteria = form.criteria;
  switch (from) {
    case FormEntry::Pattern:
      return FormEntry::Source;
    case FormEntry::Source:
      return criteria.multiWord ? FormEntry::UseAllSource : FormEntry::Include;
    case FormEntry::Include:
      return FormEntry::Exclude;
    case FormEntry::UseAllSource:
      return form.noPermutationsShown ? FormEntry::NoPermutations : FormEntry::Pattern;
    case FormEntry::Exclude:
    case FormEntry::NoPermutations:
      break;
  }
  return FormEntry::Pattern;
}

FormEntry entryAbove(const ComplexForm& form, FormEntry from) {
  const SearchCriteria& criteria = form.criteria;
  switch (from) {
    case FormEntry::Pattern:
      if (!criteria.multiWord) return FormEntry::Exclude;
      return form.noPermutationsShown ? FormEntry::NoPermutations : FormEntry::UseAllSource;
    case FormEntry::Source:
      return FormEntry::Pattern;
    case FormEntry::Include:
      return FormEntry::Source;
    case FormEntry::Exclude:
      return FormEntry::Include;
    case FormEntry::UseAllSource:
      return FormEntry::Source;
    case FormEntry::NoPermutations:
      break;
  }
  return FormEntry::UseAllSource;
}

EditResult runSearchForm(ComplexForm& form) {
  useHighlightAttribute();
  redrawSearchFields(form);
  useHighlightAttribute();
  FormEntry entry = FormEntry::Pattern;
  for (;;) {
    const EntryHelp help = entryHelp(entry);
    HelpContext& context = helpContext();
    context.helpLines = help.lines;
    context.helpTop = help.top;
    context.helpLeft = help.left;
    context.moreLines = help.more;

    EditResult result = EditResult::cancelled();
    switch (entry) {
      case FormEntry::Pattern:
        result = editPatternField(form);
        break;
      case FormEntry::Source:
        result = editSourceField(form);
        break;
      case FormEntry::Include:
      case FormEntry::Exclude:
        result = editLetterField(form, entry);
        break;
      case FormEntry::UseAllSource:
      case FormEntry::NoPermutations:
        result = editSwitch(form, entry);
        break;
    }

    context.helpTop = -1;
    context.helpLeft = -1;
    if (entry == FormEntry::UseAllSource || entry == FormEntry::NoPermutations) {
      setCursorShape(CursorShape::SolidCursor);
    }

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
      return EditResult::accepted();
    }
  }
}

}  // namespace quandry

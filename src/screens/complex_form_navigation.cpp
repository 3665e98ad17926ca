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

FormEntry entryBelow(FormEntry from) {
  const SearchCriteria& criteria = searchCriteria();
  switch (from) {
    case FormEntry::Pattern:
      return FormEntry::Source;
    case FormEntry::Source:
      return criteria.multiWord ? FormEntry::UseAllSource : FormEntry::Include;
    case FormEntry::Include:
      return FormEntry::Exclude;
    case FormEntry::UseAllSource:
      return criteria.noPermutationsShown ? FormEntry::NoPermutations : FormEntry::Pattern;
    case FormEntry::Exclude:
    case FormEntry::NoPermutations:
      break;
  }
  return FormEntry::Pattern;
}

FormEntry entryAbove(FormEntry from) {
  const SearchCriteria& criteria = searchCriteria();
  switch (from) {
    case FormEntry::Pattern:
      if (!criteria.multiWord) return FormEntry::Exclude;
      return criteria.noPermutationsShown ? FormEntry::NoPermutations : FormEntry::UseAllSource;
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

EditResult runSearchForm(Window& window) {
  useHighlightAttribute();
  redrawSearchFields();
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
        result = editPatternField();
        break;
      case FormEntry::Source:
        result = editSourceField();
        break;
      case FormEntry::Include:
      case FormEntry::Exclude:
        result = editLetterField(entry);
        break;
      case FormEntry::UseAllSource:
      case FormEntry::NoPermutations:
        result = editSwitch(entry);
        break;
    }

    context.helpTop = -1;
    context.helpLeft = -1;
    if (entry == FormEntry::UseAllSource || entry == FormEntry::NoPermutations) {
      setCursorShape(CursorShape::SolidCursor);
    }

    if (leavesForm(result)) {
      closeWindow(window);
      return result;
    }
    if (result.isAccepted() || result.endedWith(Key::Down)) {
      entry = entryBelow(entry);
    } else if (result.endedWith(Key::Up)) {
      entry = entryAbove(entry);
    } else if (result.endedWith(Key::F3)) {
      searchCriteria().noPermutationsShown = false;
      entry = FormEntry::Pattern;
    } else if (result.endedWith(Key::F10) && checkSearchCriteria(searchCriteria())) {
      return EditResult::accepted();
    }
  }
}

}  // namespace quandry

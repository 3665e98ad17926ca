/*
 * Edits one field of the form at a time and reports the key that ended the edit. Text goes from
 * the line editor straight into the criteria, and the keys that leave or clear the form are tested
 * before an entry is checked. A refused pattern or letter list brings up a problem box and the
 * same field is edited again, so the caller sees an ordinary ending only for an entry that passed.
 */
#include "screens/complex_form_editors.h"

#include "platform/ascii_case.h"
#include "screens/complex_form_fields.h"
#include "screens/complex_form_layout.h"
#include "screens/problem_box.h"
#include "search/criteria_entries.h"
#include "search/pattern_syntax.h"
#include "ui/console.h"

namespace quandry {

using namespace form;

namespace {

/// Edits the field's text in place from its column.
EditResult editText(ComplexForm& form, const FormField& field) {
  useHighlightAttribute();
  moveCursor(fieldColumn(field), field.row);
  return editLine(field.width, field.text(form.criteria), field.filter);
}

}  // namespace

EditResult editPatternField(ComplexForm& form, const FormField& field) {
  SearchCriteria& criteria = form.criteria;
  for (;;) {
    const EditResult key = editText(form, field);
    tidyTypedPattern(criteria.typedPattern);
    // The field shows what is kept, not what was typed past a '!'.
    reprintEntry(fieldColumn(field), field.row, field.width, criteria.typedPattern);
    // Done ahead of the exits below, so the rows under the pattern match its mode whichever key
    // ended the edit.
    showSearchSwitches(form, false);

    if (leavesForm(key)) return key;
    if (key.endedWith(Key::F3)) {
      clearSearchForm(form);
      continue;
    }
    PatternProblem fault;
    if (const EntryProblem problem = expandPatternEntry(criteria, &fault); problem != EntryProblem::None) {
      if (problem == EntryProblem::PatternMalformed) {
        showProblemLines(PatternProblemLines(criteria.typedPattern, fault).lines());
      } else {
        showProblemLines(entryProblemLines(problem));
      }
      continue;
    }
    return entryEnding(key);
  }
}

EditResult editSourceField(ComplexForm& form, const FormField& field) {
  const EditResult key = editText(form, field);
  if (leavesForm(key)) return key;
  if (key.endedWith(Key::F3)) {
    clearSearchForm(form);
    return key;
  }
  takeSourceEntry(form.criteria);
  return entryEnding(key);
}

EditResult editLetterField(ComplexForm& form, const FormField& field) {
  char* text = field.text(form.criteria);
  for (;;) {
    const EditResult key = editText(form, field);
    if (key.isCancelled()) return key;
    lowerAsciiText(text);
    reprintEntry(fieldColumn(field), field.row, field.width, text);
    if (key.endedWith(Key::F3)) {
      clearSearchForm(form);
      return key;
    }
    // A jump key leaves without the check, so Include ab and Exclude bc can stand for now although
    // they share b; Enter is held here until one of them changes.
    if (isJumpKey(key.key())) return key;
    if (const EntryProblem problem = checkLetterEntries(form.criteria); problem != EntryProblem::None) {
      showProblemLines(entryProblemLines(problem), -1, 32);
      continue;
    }
    return entryEnding(key);
  }
}

EditResult editSwitch(ComplexForm& form, const FormField& field) {
  // Refers to the criteria's own flag, so a flip counts at once and ESC does not undo it.
  bool& on = form.criteria.*field.flag;
  useHighlightAttribute();
  setCursorShape(CursorShape::NormalCursor);
  for (;;) {
    setCursorShape(CursorShape::NormalCursor);
    // Printing the mark moves the cursor on, so it is put back before the next key is read.
    moveCursor(fieldColumn(field), field.row);
    const KeyCode key = readKey();
    if (handleFieldKey(key)) continue;
    switch (key) {
      case Key::Escape:
        return EditResult::cancelled();
      case Key::Enter:
        return EditResult::accepted();
      case Key::F3:
        // Clearing returns the form to single-word mode, where no switch is shown, so the edit
        // ends here instead of going on as it does in the pattern field.
        clearSearchForm(form);
        return EditResult::endedBy(key);
      case Key::F10:
      case Key::Up:
      case Key::Down:
        return EditResult::endedBy(key);
      default:
        on = !on;
        consolePrint("%1s", switchMark(on));
        break;
    }
  }
}

}  // namespace quandry

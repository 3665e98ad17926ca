#include "screens/complex_form_editors.h"

#include "screens/complex_form_layout.h"
#include "screens/problem_box.h"
#include "search/criteria_entries.h"
#include "search/pattern_syntax.h"
#include "ui/console.h"

namespace quandry {

using namespace form;

EditResult editPatternField(ComplexForm& form) {
  SearchCriteria& criteria = form.criteria;
  for (;;) {
    useHighlightAttribute();
    moveCursor(kEntryColumn, kPatternRow);
    const EditResult key = editLine(kMaxPatternLength, criteria.typedPattern, acceptSearchPatternKey);
    tidyTypedPattern(criteria.typedPattern);
    // The field shows what is kept, not what was typed past a '!'.
    reprintEntry(kPatternRow, kMaxPatternLength, criteria.typedPattern);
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

EditResult editSourceField(ComplexForm& form) {
  SearchCriteria& criteria = form.criteria;
  useHighlightAttribute();
  moveCursor(kEntryColumn, kSourceRow);
  const EditResult key = editLine(kMaxSourceLength, criteria.source, acceptLetterKey);
  if (leavesForm(key)) return key;
  if (key.endedWith(Key::F3)) {
    clearSearchForm(form);
    return key;
  }
  takeSourceEntry(criteria);
  return entryEnding(key);
}

EditResult editLetterField(ComplexForm& form, FormEntry entry) {
  SearchCriteria& criteria = form.criteria;
  const bool include = entry == FormEntry::Include;
  char* text = include ? criteria.include : criteria.exclude;
  const int row = include ? kIncludeRow : kExcludeRow;
  for (;;) {
    useHighlightAttribute();
    moveCursor(kEntryColumn, row);
    const EditResult key = editLine(kMaxLetterListLength, text, acceptLetterKey);
    if (key.isCancelled()) return key;
    lowerCaseText(text);
    reprintEntry(row, kMaxLetterListLength, text);
    if (key.endedWith(Key::F3)) {
      clearSearchForm(form);
      return key;
    }
    if (isJumpKey(key.key())) return key;
    if (const EntryProblem problem = checkLetterEntries(criteria); problem != EntryProblem::None) {
      showProblemLines(entryProblemLines(problem), -1, 32);
      continue;
    }
    return entryEnding(key);
  }
}

EditResult editSwitch(ComplexForm& form, FormEntry entry) {
  const bool useAll = entry == FormEntry::UseAllSource;
  const int column = useAll ? kUseAllSourceColumn : kNoPermutationsColumn;
  const int row = useAll ? kIncludeRow : kExcludeRow;
  useHighlightAttribute();
  setCursorShape(CursorShape::NormalCursor);
  for (;;) {
    setCursorShape(CursorShape::NormalCursor);
    moveCursor(column, row);
    const KeyCode key = readKey();
    if (handleFieldKey(key)) continue;
    switch (key) {
      case Key::Escape:
        return EditResult::cancelled();
      case Key::Enter:
        return EditResult::accepted();
      case Key::F3:
        clearSearchForm(form);
        return EditResult::endedBy(key);
      case Key::F10:
      case Key::Up:
      case Key::Down:
        return EditResult::endedBy(key);
      default:
        if (useAll) {
          toggleUseAllSource(form);
        } else {
          toggleNoPermutations(form);
        }
        break;
    }
  }
}

void toggleUseAllSource(ComplexForm& form) {
  SearchCriteria& criteria = form.criteria;
  criteria.useAllSource = !criteria.useAllSource;
  consolePrint("%1s", switchMark(criteria.useAllSource));
}

void toggleNoPermutations(ComplexForm& form) {
  SearchCriteria& criteria = form.criteria;
  criteria.noPermutations = !criteria.noPermutations;
  consolePrint("%1s", switchMark(criteria.noPermutations));
}

}  // namespace quandry

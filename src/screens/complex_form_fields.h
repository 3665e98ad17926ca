#pragma once

#include <span>

#include "platform/text_lines.h"
#include "screens/complex_form.h"
#include "ui/line_editor.h"

/// The fields of the Complex Search form, one row of a table each: the
/// form's drawing, its editors, the moves between fields and the F1 help
/// all read it. A new field is one more row and the editor of its own kind.
namespace quandry {

/// The F1 help of a field and where its box goes (top and left from 0, -1 centres).
struct EntryHelp {
  TextLines lines;
  int top;
  int left;
  TextLines more = {};  // the second page F1 in the box opens
};

/// One field of the form.
struct FormField {
  FormEntry entry;
  const char* label;                        // what the form shows before the field's bracket
  int row;                                  // the screen row it stands on
  int width;                                // the characters it holds; 1 for a switch
  KeyFilter filter;                         // the keys a text field takes; nullptr for a switch
  char* (*text)(SearchCriteria& criteria);  // the criteria text a text field edits, or nullptr
  bool SearchCriteria::*flag;               // the switch a switch field flips, or nullptr
  EntryHelp help;
  /// True when the form shows the field in its present mode.
  bool (*shown)(const ComplexForm& form);
  /// Edits the field until a key leaves it; what the field does with its
  /// entry on the way out (ESC, Enter, F3, F10, Up, Down or a jump key).
  EditResult (*edit)(ComplexForm& form, const FormField& field);

  bool isSwitch() const { return flag != nullptr; }
};

/// Every field, in the order Enter visits them.
std::span<const FormField> formFields();
/// The field of an entry.
const FormField& formField(FormEntry entry);

/// The screen column where a field's text (or a switch's mark) begins.
int fieldColumn(const FormField& field);

/// Where Down or Enter, and Up, lead from a field: the next field the form
/// shows in its present mode, and the one before, going round.
FormEntry entryBelow(const ComplexForm& form, FormEntry from);
FormEntry entryAbove(const ComplexForm& form, FormEntry from);

}  // namespace quandry

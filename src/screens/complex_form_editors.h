#pragma once

#include "screens/complex_form.h"
#include "ui/line_editor.h"

/// The editors of the Complex Search entries: each edits one entry, takes
/// what was typed into the criteria, and says how the edit ended.
namespace quandry {

/// Each ends cancelled (ESC), accepted (next entry), or by F3, F10, Up, Down
/// or a jump key.
EditResult editPatternField(ComplexForm& form);
EditResult editSourceField(ComplexForm& form);
/// Include or Exclude.
EditResult editLetterField(ComplexForm& form, FormEntry entry);
/// Use All Source or No Permutations: any key but the form's own toggles it.
EditResult editSwitch(ComplexForm& form, FormEntry entry);

/// Flip a switch and print its mark ("X" or a blank) at the cursor.
void toggleUseAllSource(ComplexForm& form);
void toggleNoPermutations(ComplexForm& form);

}  // namespace quandry

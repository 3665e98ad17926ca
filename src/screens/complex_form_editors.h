#pragma once

#include "screens/complex_form.h"
#include "ui/line_editor.h"

/// The editors of the Complex Search fields, one for each kind of field:
/// each edits its field (a row of formFields), takes what was typed into the
/// form's criteria, and says how the edit ended: cancelled (ESC), accepted
/// (next field), or by F3, F10, Up, Down or a jump key.
namespace quandry {

struct FormField;

/// The pattern: tidied, expanded and refused when it cannot be searched;
/// F3 clears the form and goes on editing.
EditResult editPatternField(ComplexForm& form, const FormField& field);
/// The Source, with its vowels-first copy.
EditResult editSourceField(ComplexForm& form, const FormField& field);
/// Include or Exclude, lower-cased, refused when the two share a letter.
EditResult editLetterField(ComplexForm& form, const FormField& field);
/// A switch: any key but the form's own flips it and shows its mark.
EditResult editSwitch(ComplexForm& form, const FormField& field);

}  // namespace quandry

/*
 * Holds the table that describes the form's six fields and answers questions from it: which field
 * belongs to an entry, where its text begins on the screen, and which field comes next. Each row
 * joins a field's place and width to the functions that reach its value, decide whether it is
 * shown and edit it. Moves between fields ask the shown functions afresh each time, so they follow
 * the mode the criteria are in at that moment.
 */
#include "screens/complex_form_fields.h"

#include <array>
#include <cstring>

#include "screens/complex_form_editors.h"
#include "screens/complex_form_layout.h"
#include "screens/pattern_help.h"

namespace quandry {
namespace {

// The one help text here with a second page behind it; its box is centred both ways. In its last
// pattern example the space makes two words: one of exactly six letters, then one of three or
// more.
const char* const kPatternHelp[] = {
    "Enter the Word Pattern.",
    "",
    "The following wild cards are permitted:",
    "    ? - A single unknown letter",
    "    * - Zero or more unknown letters",
    "",
    "eg. s?o? would match 'shoe', 'shod', 'slow' etc",
    "    *a*e*i*o*u*  would list words that contain the",
    "    vowels in alphabetic order.",
    "",
    "You can enter a multiple word pattern by separating",
    "each pattern with a space, eg ?????? *???",
    "",
    "Entering a ! tells Quandry to break the supplied SOURCE into",
    "all the possible combinations of words it can find. This option",
    "can be amusing when applied to a friend's name.",
};

// In the example the five question marks demand five letters and the star adds zero or more, hence
// "5 or more".
const char* const kSourceHelp[] = {
    "Source:",
    "",
    "You can specify a series of letters from which",
    "matched patterns must be comprised.",
    "",
    "A PATTERN of [?????*] and a SOURCE of [tredfasia]",
    "would list words of 5 or more letters that could be",
    "made from the given Source. Ideal for playing Countdown.",
};

// The rule about shared letters is enforced when the field is left with Enter, through
// checkLetterEntries in editLetterField.
const char* const kIncludeHelp[] = {
    "Include:",
    "",
    "Letters that must be contained in any matched words.",
    "",
    "You cannot include and exclude the same letter(s),",
    "This would result in no words being matched.",
};

const char* const kExcludeHelp[] = {
    "Exclude:",
    "",
    "Letters that must NOT be contained in any matched",
    "words.",
    "",
    "You cannot include and exclude the same letter(s),",
    "This would result in no words being matched.",
};

const char* const kUseAllSourceHelp[] = {
    "Press a Key to toggle this switch.",
    "",
    "When marked with an X it instructs",
    "Quandry that ALL the letters provided",
    "in the SOURCE field must be used to",
    "make a successful match.",
    "",
    "This switch is only needed if the length",
    "of the PATTERN is variable (ie You are",
    "using the '*' wildcard).",
};

// Three words can be ordered in six ways, so without the switch one solution may come back as six.
const char* const kNoPermutationsHelp[] = {
    "Press a Key to toggle this switch.",
    "",
    "When marked Quandry will suppress most permutations of",
    "multiple word searches.",
    "",
    "If your search returns a solution of:",
    "",
    "   'one two three'",
    "",
    "then it will also return:",
    "",
    "   'one three two'  'three one two'  'three two one' etc.",
    "",
    "Selecting this switch will suppress these permutations",
    "speeding up the search and greatly reducing the number",
    "of solutions found.",
};

bool always(const ComplexForm&) { return true; }
bool inOneWordMode(const ComplexForm& form) { return !form.criteria.multiWord; }
bool inPhraseMode(const ComplexForm& form) { return form.criteria.multiWord; }
// Tests the mode as well as the flag because the row is shared with Exclude: in one-word mode only
// Exclude may be shown on row 14.
bool withNoPermutationsRow(const ComplexForm& form) { return form.criteria.multiWord && form.noPermutationsShown; }

// These four hand out the criteria's own text, not a copy, so the line editor changes the criteria
// directly.
char* typedPattern(SearchCriteria& c) { return c.typedPattern; }
char* source(SearchCriteria& c) { return c.source; }
char* include(SearchCriteria& c) { return c.include; }
char* exclude(SearchCriteria& c) { return c.exclude; }

// Include and Exclude share their rows with the two switches: the mode says which are shown.
const std::array<FormField, 6> kFields = {{
    {FormEntry::Pattern,
     "Pattern",
     8,
     kMaxPatternLength,
     acceptSearchPatternKey,
     typedPattern,
     nullptr,
     {kPatternHelp, -1, -1, kSearchPatternMoreHelp},
     always,
     editPatternField},
    {FormEntry::Source,
     "Source",
     10,
     kMaxSourceLength,
     acceptLetterKey,
     source,
     nullptr,
     {kSourceHelp, 10, 17},
     always,
     editSourceField},
    {FormEntry::Include,
     "Include",
     12,
     kMaxLetterListLength,
     acceptLetterKey,
     include,
     nullptr,
     {kIncludeHelp, 12, 19},
     inOneWordMode,
     editLetterField},
    {FormEntry::Exclude,
     "Exclude",
     14,
     kMaxLetterListLength,
     acceptLetterKey,
     exclude,
     nullptr,
     {kExcludeHelp, 2, 19},
     inOneWordMode,
     editLetterField},
    {FormEntry::UseAllSource,
     "Use All Source",
     12,
     1,
     nullptr,
     nullptr,
     &SearchCriteria::useAllSource,
     {kUseAllSourceHelp, 2, 33},
     inPhraseMode,
     editSwitch},
    {FormEntry::NoPermutations,
     "No Permutations",
     14,
     1,
     nullptr,
     nullptr,
     &SearchCriteria::noPermutations,
     {kNoPermutationsHelp, 2, 5},
     withNoPermutationsRow,
     editSwitch},
}};

// The enum value is the index into kFields, so the rows must stay in the order of FormEntry; a row
// out of place would give an entry another field's label, help and editor.
std::size_t placeOf(FormEntry entry) { return static_cast<std::size_t>(entry); }

/// The first field the form shows after `from` (or before it), going round; `from` when none is.
FormEntry nextShownEntry(const ComplexForm& form, FormEntry from, bool down) {
  const std::size_t count = kFields.size();
  // Going up adds count - step instead of subtracting, which keeps the unsigned index from
  // wrapping below zero. In one-word mode, down from Exclude (3) tries 4 and 5, which are hidden,
  // then reaches Pattern (0); up from Pattern tries 5 and 4, then stops at Exclude. Steps run from
  // 1 to 5, so the starting field itself is not tested.
  for (std::size_t step = 1; step < count; ++step) {
    const FormField& field = kFields[(placeOf(from) + (down ? step : count - step)) % count];
    if (field.shown(form)) return field.entry;
  }
  return from;
}

}  // namespace

// The span and the references from formField point into a constant table that lives as long as the
// program, so callers may keep them.
std::span<const FormField> formFields() { return kFields; }

const FormField& formField(FormEntry entry) { return kFields[placeOf(entry)]; }

int fieldColumn(const FormField& field) {
  // "  Label [" for a text, its label padded to the longest; "  Label: [" for a switch.
  const int label = field.isSwitch() ? static_cast<int>(std::strlen(field.label)) + 1 : form::kTextLabelWidth;
  // "Use All Source" is 14 characters, 15 with its colon, so its mark stands 19 columns right of
  // the interior's first column; "No Permutations" is one longer and its mark stands at 20.
  return form::kInteriorColumn + 2 + label + 2;
}

FormEntry entryBelow(const ComplexForm& form, FormEntry from) { return nextShownEntry(form, from, true); }

FormEntry entryAbove(const ComplexForm& form, FormEntry from) { return nextShownEntry(form, from, false); }

}  // namespace quandry

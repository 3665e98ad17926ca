/*
 * Maps each entry of the form to its F1 help: the lines to show, where their box goes and, for the
 * pattern, a second page. The texts are constant arrays, and entryHelp pairs one of them with its
 * position on each call.
 */
#include "screens/complex_form_help.h"

#include "screens/pattern_help.h"

namespace quandry {
namespace {

// In s?o? each question mark stands for exactly one letter, so only four-letter words with s first
// and o third match. An empty string in these arrays is a blank line in the box.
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

// The square brackets only set the sample entries off from the sentence; they are not part of what
// is typed.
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

// Describes a switch that the form shows only in multi-word mode, where it takes the row of
// Include.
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

}  // namespace

// Top and left count from 0, and -1 centres the box in that direction, as for the pattern. The
// other entries leave the second page at its empty default.
EntryHelp entryHelp(FormEntry entry) {
  switch (entry) {
    case FormEntry::Pattern:
      return {kPatternHelp, -1, -1, kSearchPatternMoreHelp};
    case FormEntry::Source:
      return {kSourceHelp, 10, 17};
    case FormEntry::Include:
      return {kIncludeHelp, 12, 19};
    case FormEntry::Exclude:
      return {kExcludeHelp, 2, 19};
    case FormEntry::UseAllSource:
      return {kUseAllSourceHelp, 2, 33};
    case FormEntry::NoPermutations:
      // Leaves the switch for the return below it, so the function returns a value on every path,
      // even for a value outside the enumerators.
      break;
  }
  return {kNoPermutationsHelp, 2, 5};
}

}  // namespace quandry

/*
 * Holds the wording of the second help pages as fixed arrays of lines, one for each kind of
 * pattern field, and publishes each array as a TextLines. The arrays are private to this source;
 * other code reaches them through the constants at the end.
 */
#include "screens/pattern_help.h"

namespace quandry {
namespace {

const char* const kWordPatternMore[] = {
    "More wild cards:",
    "",
    "      @ - A vowel (a e i o u)    # - A consonant",
    "   [sz] - One of these letters",
    "  [l-p] - One of a range of letters",
    "  [!sz] - Any letter but these (or [^sz])",
    "  <tra> - These letters in any order (? for any one)",
    "   3-5: - First in a pattern: 3 to 5 letters (5-: 5 or more)",
    "      & - Between two patterns: words that fit both",
    "      3 - A number: that many ?",
    "",
    "eg. [bc]at would match 'bat', 'cat'",
    "    s<tra>*  would list words that start with s",
    "    and then t, r and a in any order.",
    "    *q*&8  would list the words of eight letters with a q.",
};

// In the dang@r example the @ is e in danger, gander, garden and ranged, i in daring and o in
// dragon; the other five letters are used in each.
const char* const kAnagramMore[] = {
    "More wild cards, each for one letter:",
    "",
    "      @ - A vowel (a e i o u)",
    "      # - A consonant (y among them)",
    "   [sz] - One of these letters",
    "  [l-p] - One of a range of letters",
    "  [!sz] - Any letter but these (or [^sz])",
    "      3 - A number: that many ?",
    "",
    "The Pattern 'dang@r' would find:",
    "    danger, daring, dragon, gander, garden, ranged.",
};

// Here a length such as 3-5: applies to one word, where on the word page it applies to the whole
// pattern.
const char* const kSearchPatternMore[] = {
    "More wild cards, in every word of the pattern:",
    "",
    "      @ - A vowel (a e i o u)    # - A consonant",
    "   [sz] - One of these letters",
    "  [l-p] - One of a range of letters",
    "  [!sz] - Any letter but these (or [^sz])",
    "  <tra> - These letters in any order (? for any one)",
    "   3-5: - First in a word: 3 to 5 letters (5-: 5 or more)",
    "      & - Between two patterns: words that fit both",
    "      3 - A number: that many ?",
    "",
    "eg. s<tra>*  would list words that start with s",
    "    and then t, r and a in any order.",
    "    *q*&8  would list the words of eight letters with a q.",
    "",
    "The SOURCE must hold the letters in < >, not those in [ ];",
    "a ! in [ ] means none of these, not the break into words.",
};

}  // namespace

// The header's extern declarations give these const objects external linkage, so without the
// include other sources could not link to them.
const TextLines kWordPatternMoreHelp = kWordPatternMore;
const TextLines kAnagramMoreHelp = kAnagramMore;
const TextLines kSearchPatternMoreHelp = kSearchPatternMore;

}  // namespace quandry

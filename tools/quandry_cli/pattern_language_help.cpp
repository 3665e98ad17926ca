/*
 * Prints the syntax help of the searches from fixed tables of text. Each print function passes its
 * tables to printLines, which sends one array element per line to standardOutput, so the layout is
 * done by hand and nothing is wrapped here. The pattern and complex helps share kPatternLines and
 * add their own table after it, while the anagram help has one table to itself. Each table starts
 * with an empty line, which sets it off from what was printed before.
 */
#include "pattern_language_help.h"

#include <span>

#include "cli_output.h"

namespace quandry::cli {
namespace {

// The limits told here, such as the 35 characters, are plain text and have to be kept in step with
// the pattern code by hand. By the rule in the last lines, [sz]<tra> counts 1 + 3 = 4. Mind the
// commas: without one, two neighbouring literals join into a single line.
const char* const kPatternLines[] = {
    "",
    "Patterns:",
    "  a letter     itself; upper and lower case are the same",
    "  ? or /       one unknown letter",
    "  *            any number of unknown letters, none included",
    "  3            a run of digits: that many ?, so s3 is s??? and 12 twelve ?",
    "  @            a vowel (a e i o u)",
    "  #            a consonant (the other 21 letters, y among them)",
    "  [sz]         one of these letters; a-e inside is a range: [l-p], [a-cx]",
    "  [!sz] [^sz]  one letter that is none of these",
    "  <tra>        these letters, each once, in any order, at this place; a ?",
    "               inside is any one letter: s<tra>* starts with s, then t, r, a",
    "  3-5:         first in a pattern: words of 3 to 5 letters that fit the rest;",
    "               5-: asks for 5 letters or more",
    "  &            between two patterns: a word that fits both (one & at most)",
    "The expanded pattern counts at most 35 characters, a [...] as one and a <...>",
    "as the letters it places. A pattern with a fault is refused on one line that",
    "says what is wrong and where, with exit status 2.",
};

// The quotes matter because a shell would expand ?, * and [...] itself and act on <, > and &. The
// words on the right are fixed text, not the result of a search.
const char* const kPatternExamples[] = {
    "",
    "Examples (quote the pattern for the shell):",
    "  quandry-cli pattern 's?o?'          scow, shod, shoe, ...",
    "  quandry-cli pattern '[bc]at'        bat, cat",
    "  quandry-cli pattern 's<tra>*'       star, stare, stark, ...",
    "  quandry-cli pattern '3-4:*x'        box, cox, fax, ...",
    "  quandry-cli pattern '*q*&8'         the words of eight letters with a q",
};

// In 'dang@r' the six tiles ask for six letters: dragon fits because d, a, n, g and r take their
// own letters and @ takes the o.
const char* const kTileLines[] = {
    "",
    "Tiles, each standing for one letter of the word:",
    "  a letter     that letter; upper and lower case are the same",
    "  ? or /       any letter",
    "  *            any number of letters more",
    "  3            a run of digits: that many ?",
    "  @            a vowel (a e i o u)",
    "  #            a consonant (the other 21 letters, y among them)",
    "  [sz] [l-p]   one of these letters, a-e inside being a range",
    "  [!sz] [^sz]  one letter that is none of these",
    "A word fits when every tile takes a letter of its own and, without a *, no",
    "letter is left over. <...>, & and a length prefix mean nothing here.",
    "",
    "Examples:",
    "  quandry-cli anagram nerdag          danger, gander, garden, ranged",
    "  quandry-cli anagram 'dang@r'        danger, daring, dragon, ...",
    "  quandry-cli anagram 'ing*'          every word that holds an i, an n and a g",
};

const char* const kComplexLines[] = {
    "",
    "In a Complex Search pattern, besides:",
    "  a blank      separates the word patterns of a phrase: '?????? *??\?' is a",
    "               word of six letters followed by one of three or more",
    "  !            the Source letters left over make any number of further",
    "               words; what is typed after it is dropped (inside brackets",
    "               a ! means none of these)",
    "",
    "Letters:",
    "  -s SOURCE    the letters a word is made from, each used at most as often",
    "               as the Source holds it; a capital letter may be used any",
    "               number of times (a one-word pattern; a phrase takes every",
    "               letter once). The letters a pattern names outside brackets",
    "               must be in the Source. At most 40 letters.",
    "  -i INCLUDE   letters every word must hold, each as often as given",
    "  -e EXCLUDE   letters no word may hold, none of them also in Include",
    "               (Include and Exclude: one-word patterns only)",
    "  --use-all    a phrase must use every Source letter",
    "  --no-permutations",
    "               a phrase of *, blanks and ! is listed once, its words in",
    "               order of length and first letter, not in every order",
    "",
    "Examples:",
    "  quandry-cli complex '??\???*' -s tredfasia     a letters-game round",
    "  quandry-cli complex '[!s]???\?' -s sTEAm       T, E and A may come again",
    "  quandry-cli complex '* *' -s tomriddle --use-all",
    "  quandry-cli complex '!' -s tomriddle --no-permutations",
};

void printLines(std::span<const char* const> lines) {
  for (const char* line : lines) standardOutput().line(line);
}

}  // namespace

void printPatternHelp() {
  printLines(kPatternLines);
  printLines(kPatternExamples);
}

void printAnagramHelp() { printLines(kTileLines); }

// The shared table has to come first, since the complex one opens with "besides" and tells only
// what is added.
void printComplexHelp() {
  printLines(kPatternLines);
  printLines(kComplexLines);
}

}  // namespace quandry::cli

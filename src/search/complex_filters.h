#pragma once

#include <cstddef>

#include "platform/text_lines.h"

/// The letter rules of the Complex Search, applied to the criteria they are
/// given: which single words are listed, which criteria are refused, and what
/// the phrase search is handed.
namespace quandry {

struct SearchCriteria;

/// What becomes of a word that a single-word search found.
enum class FilterResult {
  Reject = 0,   // not listed
  Accept = 1,   // listed
  TooLong = 2,  // longer than a Source without capitals: the rest of the file is too
};

/// Tests a lower-case word against the Source (a lower-case letter serves
/// once, an upper-case one any number of times), Include (each letter as often
/// as given) and Exclude (none of its letters).
FilterResult filterMatch(const SearchCriteria& criteria, const char* word);

/// True when the Source holds an upper-case letter.
bool sourceHasCapital(const SearchCriteria& criteria);

/// True when a letter of Exclude is also in Include.
bool includeExcludeOverlap(const SearchCriteria& criteria);
/// The message shown when Include and Exclude share a letter.
extern const char* const kIncludeExcludeOverlapLines[4];

/// Why criteria can have no match.
enum class CriteriaProblem {
  None,
  LetterNotInSource,        // a pattern letter the Source lacks
  PatternLongerThanSource,  // the pattern needs more letters than the Source has
};

/// The check made when a search is asked for; nothing is shown.
CriteriaProblem findCriteriaProblem(const SearchCriteria& criteria);
/// The message lines for a problem (empty for None).
TextLines criteriaProblemLines(CriteriaProblem problem);

/// Room for the letters handed to the phrase search, terminator included.
inline constexpr std::size_t kRemainingLettersRoom = 41;
/// Fills `destination` (kRemainingLettersRoom bytes) with the vowels-first
/// Source letters less one occurrence of each letter the pattern names.
void removePatternLetters(const SearchCriteria& criteria, char* destination);

}  // namespace quandry

#pragma once

#include <string_view>

#include "dictionary/pattern_parse.h"
#include "platform/text_lines.h"
#include "search/search_criteria.h"

/// The one way from the Complex Search's entries, as typed, to the criteria a
/// search runs with: the pattern cut after its '!', lower-cased, trimmed and
/// expanded, the vowels-first copy of the Source, the multi-word test, and
/// every refusal as a problem value.
namespace quandry {

/// The entries and switches as the user gave them.
struct RawEntries {
  std::string_view pattern = {};
  std::string_view source = {};
  std::string_view include = {};
  std::string_view exclude = {};
  bool useAllSource = false;
  bool noPermutations = false;
};

/// Why entries cannot be searched, in the order they are checked.
enum class EntryProblem {
  None,
  PatternMalformed,         // a fault in the pattern's syntax
  PatternTooLong,           // more than 35 characters, typed or expanded
  PatternMandatory,         // nothing left to search for
  SourceNotLetters,         // more than 40 characters, or not all letters
  LettersNotLetters,        // Include or Exclude past 15 characters, or not all letters
  LettersInPhrase,          // Include or Exclude with a multi-word pattern
  UseAllInSingleWord,       // Use All Source with a one-word pattern
  NoPermutationsNotShown,   // No Permutations where the form does not offer it
  IncludeExcludeOverlap,    // a letter both included and excluded
  LetterNotInSource,        // a pattern letter the Source lacks
  PatternLongerThanSource,  // the pattern needs more letters than the Source has
};

/// The message lines of a problem; none for None, for a malformed pattern
/// (PatternProblemLines words it), and for the problems the form's keys
/// cannot cause, which the command line words itself.
TextLines entryProblemLines(EntryProblem problem);

/// The criteria made from the entries and the first problem found; on a
/// problem the criteria hold what was taken up to it.
struct EntriesOutcome {
  SearchCriteria criteria;
  EntryProblem problem = EntryProblem::None;
  PatternProblem patternProblem;  // what and where, for PatternMalformed
};
EntriesOutcome criteriaFromEntries(const RawEntries& entries);

/// The steps criteriaFromEntries is made of, which the form takes one entry
/// at a time as the user leaves it.
/// Cuts the typed pattern after its first '!', lower-cases and trims it.
void tidyTypedPattern(char* typed);
/// Sets the multi-word flag from the typed pattern.
void setPatternMode(SearchCriteria& criteria);
/// Expands the typed pattern into `pattern`: PatternMalformed (the fault in
/// `fault` when given), PatternTooLong or PatternMandatory when it cannot be searched.
EntryProblem expandPatternEntry(SearchCriteria& criteria, PatternProblem* fault = nullptr);
/// Makes the vowels-first lower-case copy of the Source.
void takeSourceEntry(SearchCriteria& criteria);
/// IncludeExcludeOverlap when the two share a letter.
EntryProblem checkLetterEntries(const SearchCriteria& criteria);

/// Sets the mode from the typed pattern and drops what it no longer offers:
/// in phrase mode (or with `showSwitches`) Include and Exclude, and No
/// Permutations where it is not offered; back in single-word mode, both
/// switches. True when the criteria were multi-word before.
bool takePatternMode(SearchCriteria& criteria, bool showSwitches);
/// Both switches off.
void turnSwitchesOff(SearchCriteria& criteria);
/// Clear All: every entry empty, single-word mode, both switches off.
void clearEntries(SearchCriteria& criteria);

}  // namespace quandry

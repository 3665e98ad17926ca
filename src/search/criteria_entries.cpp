/*
 * Turns typed or passed entries into SearchCriteria and names the first problem found. The small
 * steps tidy the pattern, expand it, set the word or phrase mode and derive the Source letters,
 * each working on criteria in place. criteriaFromEntries runs them in one fixed order for entries
 * that arrive together. The order matters: the mode decides which entries are allowed, and the
 * final check needs the pattern, the mode and the Source all in place.
 */
#include "search/criteria_entries.h"

#include <cstring>
#include <string>

#include "platform/ascii_case.h"
#include "platform/pattern_characters.h"
#include "search/complex_filters.h"
#include "search/letter_pool.h"
#include "search/pattern_syntax.h"

namespace quandry {
namespace {

static_assert(kExpandedSearchPatternRoom >= kExpandedPatternRoom);

EntryProblem fromCriteriaProblem(CriteriaProblem problem) {
  switch (problem) {
    case CriteriaProblem::LetterNotInSource:
      return EntryProblem::LetterNotInSource;
    case CriteriaProblem::PatternLongerThanSource:
      return EntryProblem::PatternLongerThanSource;
    case CriteriaProblem::None:
      break;
  }
  return EntryProblem::None;
}

// The width counts letters without the terminator.
bool fitsLetterEntry(std::string_view letters, int width) {
  return letters.size() <= static_cast<std::size_t>(width) && allEntryLetters(letters);
}

// Copies an entry already known to fit into its field.
void copyEntry(char* field, std::string_view text) { field[text.copy(field, text.size())] = '\0'; }

}  // namespace

TextLines entryProblemLines(EntryProblem problem) {
  switch (problem) {
    case EntryProblem::PatternTooLong:
      return kPatternTooLongLines;
    case EntryProblem::PatternMandatory:
      return kPatternMandatoryLines;
    case EntryProblem::IncludeExcludeOverlap:
      return kIncludeExcludeOverlapLines;
    case EntryProblem::LetterNotInSource:
      return criteriaProblemLines(CriteriaProblem::LetterNotInSource);
    case EntryProblem::PatternLongerThanSource:
      return criteriaProblemLines(CriteriaProblem::PatternLongerThanSource);
    // These have no fixed lines and give an empty result. With no default label, compilers that
    // warn about unhandled enumerators will point here when a problem is added.
    case EntryProblem::None:
    case EntryProblem::PatternMalformed:
    case EntryProblem::SourceNotLetters:
    case EntryProblem::LettersNotLetters:
    case EntryProblem::LettersInPhrase:
    case EntryProblem::UseAllInSingleWord:
    case EntryProblem::NoPermutationsNotShown:
      break;
  }
  return {};
}

void tidyTypedPattern(char* typed) {
  // Text behind the first '!' is dropped, so "AB!cd" ends up as "ab!". The result is read at once,
  // so findBang must point at a zero byte when there is no '!'.
  if (char* bang = findBang(typed); *bang != '\0') bang[1] = '\0';
  lowerAsciiText(typed);
  trimSpaces(typed);
}

// Reads the typed pattern, not the expanded one, so it can be called before expansion.
void setPatternMode(SearchCriteria& criteria) { criteria.multiWord = isMultiWordPattern(criteria.typedPattern); }

EntryProblem expandPatternEntry(SearchCriteria& criteria, PatternProblem* fault) {
  if (const PatternProblem found = findPatternProblem(criteria.typedPattern, PatternField::ComplexSearch);
      found.found()) {
    // Written for a malformed pattern alone; a caller that does not want the details passes null.
    if (fault != nullptr) *fault = found;
    return EntryProblem::PatternMalformed;
  }
  if (!expandPattern(criteria.typedPattern, criteria.pattern)) return EntryProblem::PatternTooLong;
  // Checked after expansion, so it also catches an entry that tidying left empty.
  if (criteria.pattern[0] == '\0') return EntryProblem::PatternMandatory;
  return EntryProblem::None;
}

void takeSourceEntry(SearchCriteria& criteria) {
  // Copied before lowering, because source must keep its capitals: they mark the letters a single
  // word may reuse. For "Tab", source stays as typed and sourceLetters is made from "tab".
  std::memcpy(criteria.sourceLetters, criteria.source, kSourceRoom);
  lowerAsciiText(criteria.sourceLetters);
  vowelsFirst(criteria.sourceLetters);
}

EntryProblem checkLetterEntries(const SearchCriteria& criteria) {
  // The comparison is exact, so both lists must already be in lower case; "A" and "a" would not
  // count as shared.
  return includeExcludeOverlap(criteria) ? EntryProblem::IncludeExcludeOverlap : EntryProblem::None;
}

bool takePatternMode(SearchCriteria& criteria, bool showSwitches) {
  // Read before setPatternMode overwrites it, since the old mode is both tested below and
  // returned.
  const bool wasMultiWord = criteria.multiWord;
  setPatternMode(criteria);
  // A phrase, or a form showing the switches, drops Include and Exclude. Otherwise the pattern is
  // a single word, and the switches are turned off only if it was a phrase before; a word that
  // stays a word changes nothing.
  if (showSwitches || criteria.multiWord) {
    criteria.include[0] = '\0';
    criteria.exclude[0] = '\0';
    if (!noPermutationsOffered(criteria)) criteria.noPermutations = false;
  } else if (wasMultiWord) {
    turnSwitchesOff(criteria);
  }
  return wasMultiWord;
}

void turnSwitchesOff(SearchCriteria& criteria) {
  criteria.useAllSource = false;
  criteria.noPermutations = false;
}

// Empties each text by its first byte; what lies behind it stays but is no longer read as text.
// subsetsBuilt is left alone.
void clearEntries(SearchCriteria& criteria) {
  criteria.typedPattern[0] = '\0';
  criteria.pattern[0] = '\0';
  criteria.source[0] = '\0';
  criteria.sourceLetters[0] = '\0';
  criteria.include[0] = '\0';
  criteria.exclude[0] = '\0';
  criteria.multiWord = false;
  turnSwitchesOff(criteria);
}

EntriesOutcome criteriaFromEntries(const RawEntries& entries) {
  EntriesOutcome outcome;
  SearchCriteria& criteria = outcome.criteria;
  // Returns a copy of the outcome as it stands, so after a problem the criteria hold just what was
  // taken up to that step.
  auto finish = [&outcome](EntryProblem problem) {
    outcome.problem = problem;
    return outcome;
  };

  // Tidied before its length is judged, as the entry does it.
  std::string typed(entries.pattern);
  tidyTypedPattern(typed.data());
  // Tidying works inside the string's buffer and does not change its size, so the length is
  // brought back in line before it is judged.
  typed.resize(std::strlen(typed.c_str()));
  if (typed.size() > static_cast<std::size_t>(kMaxPatternLength)) return finish(EntryProblem::PatternTooLong);
  copyEntry(criteria.typedPattern, typed);
  if (const EntryProblem problem = expandPatternEntry(criteria, &outcome.patternProblem);
      problem != EntryProblem::None) {
    return finish(problem);
  }
  // Must come before the checks below, which allow Include and Exclude for single words only and
  // useAllSource for phrases only.
  setPatternMode(criteria);

  // Length and letters are checked before copyEntry, which has no bounds check of its own.
  if (!fitsLetterEntry(entries.source, kMaxSourceLength)) return finish(EntryProblem::SourceNotLetters);
  if (!fitsLetterEntry(entries.include, kMaxLetterListLength) ||
      !fitsLetterEntry(entries.exclude, kMaxLetterListLength)) {
    return finish(EntryProblem::LettersNotLetters);
  }
  if (criteria.multiWord && (!entries.include.empty() || !entries.exclude.empty())) {
    return finish(EntryProblem::LettersInPhrase);
  }
  if (!criteria.multiWord && entries.useAllSource) return finish(EntryProblem::UseAllInSingleWord);
  if (entries.noPermutations && !noPermutationsOffered(criteria)) return finish(EntryProblem::NoPermutationsNotShown);

  copyEntry(criteria.source, entries.source);
  takeSourceEntry(criteria);
  copyEntry(criteria.include, entries.include);
  // Lowered before checkLetterEntries, which would otherwise miss a letter given in different
  // cases.
  lowerAsciiText(criteria.include);
  copyEntry(criteria.exclude, entries.exclude);
  lowerAsciiText(criteria.exclude);
  if (const EntryProblem problem = checkLetterEntries(criteria); problem != EntryProblem::None) {
    return finish(problem);
  }
  criteria.useAllSource = entries.useAllSource;
  criteria.noPermutations = entries.noPermutations;
  // Runs last because it compares the expanded pattern with the Source: "s?o?" against "tredfasia"
  // finds the s but no o, giving LetterNotInSource.
  return finish(fromCriteriaProblem(findCriteriaProblem(criteria)));
}

}  // namespace quandry

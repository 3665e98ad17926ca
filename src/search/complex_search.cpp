/*
 * Joins the letter filters to the two searches of the Complex Search. For single words,
 * searchWordLists walks the lists and each match passes through filterMatch, whose answer decides
 * whether the walk goes on, leaves the file or asks the caller. For phrases, preparePhraseSearch
 * must run before runPhraseSearch, which searches with the letters it left over.
 */
#include "search/complex_search.h"

#include <cstring>

#include "platform/ascii_case.h"
#include "platform/data_folder_location.h"
#include "platform/subset_folder.h"
#include "search/complex_filters.h"
#include "search/search_criteria.h"

namespace quandry {

const char* const kSubsetNotCreatedLines[4] = {
    "Unable to create file for Dictionary Subset",
    "",
    "Please check that files of type '.{}' have not",
    "been set to 'READ ONLY'",
};

// Built afresh at each call, because the folder and the system's reason come from the problem
// privateFolderProblem reports.
std::vector<std::string> subsetFolderProblemLines() {
  const PrivateFolderProblem problem = privateFolderProblem();
  return {"Quandry was unable to make a folder for the", "Dictionary Subsets in",
          shortenedPath(problem.base, kBoxTextLimit), std::string("(") + std::strerror(problem.error) + ")"};
}

SearchOutcome searchComplexWords(const DataFolder& folder, SearchContext& context, const SearchCriteria& criteria,
                                 SearchMode mode, const WordLister& listWord) {
  return searchComplexWords(folder, findWordLists(folder, context.host), context, criteria, mode, listWord);
}

namespace {

/// A word must hold every Include letter, so shorter words need not be read.
int shortestWord(const SearchCriteria& criteria) { return static_cast<int>(std::strlen(criteria.include)); }

/// What the walk does with a match: `accept`'s answer for one the letter filters pass.
template <typename Accept>
MatchAction filtered(const SearchCriteria& criteria, std::string_view match, const Accept& accept) {
  // filterMatch reads up to a terminating zero, so the view must be followed by one.
  switch (filterMatch(criteria, match.data())) {
    case FilterResult::TooLong:
      // Skipping the rest is right only while the words of a file never get shorter as the walk
      // goes on.
      return MatchAction::SkipFile;
    case FilterResult::Accept:
      return accept();
    case FilterResult::Reject:
      break;
  }
  return MatchAction::Continue;
}

}  // namespace

SearchOutcome searchComplexWords(const DataFolder& folder, const WordLists& lists, SearchContext& context,
                                 const SearchCriteria& criteria, SearchMode mode, const WordLister& listWord) {
  // A false from listWord ends the whole search, not just the current file.
  return searchWordLists(
      folder, lists, context, mode, criteria.pattern, shortestWord(criteria), [&](std::string_view match) {
        return filtered(criteria, match,
                        [&] { return listWord(match.data()) ? MatchAction::Continue : MatchAction::StopSearch; });
      });
}

SearchOutcome searchComplexWords(const DataFolder& folder, const WordLists& lists, SearchContext& context,
                                 const SearchCriteria& criteria, SearchMode mode, const PlacedMatchHandler& take) {
  // Here `take` chooses the action itself, so it can also skip a file.
  return searchWordLists(folder, lists, context, mode, criteria.pattern, shortestWord(criteria),
                         [&](std::string_view match, const WordPlace& place) {
                           return filtered(criteria, match, [&] { return take(match, place); });
                         });
}

// Changes the caller's criteria: the capitals of the Source are lost, so any check that depends on
// them must come first. With sourceLetters "eab" and the pattern "e?", `remaining` becomes "ab".
void preparePhraseSearch(SearchCriteria& criteria, char* remaining) {
  lowerAsciiText(criteria.source);
  removePatternLetters(criteria, remaining);
}

// Without a Source there are no letters to build subsets from.
bool phraseSearchNeedsSubsets(const SearchCriteria& criteria) { return criteria.source[0] != '\0'; }

SearchOutcome runPhraseSearch(const DataFolder& folder, SearchContext& context, const SearchCriteria& criteria,
                              const char* remaining, PhraseSink& sink) {
  return searchPhrases(folder, context, PhraseRequest{criteria.pattern, remaining, phraseOptionsFromCriteria(criteria)},
                       sink);
}

}  // namespace quandry

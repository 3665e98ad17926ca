#include "search/complex_search.h"

#include <cstring>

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

std::vector<std::string> subsetFolderProblemLines() {
  const PrivateFolderProblem problem = privateFolderProblem();
  return {"Quandry was unable to make a folder for the", "Dictionary Subsets in",
          shortenedPath(problem.base, kBoxTextLimit), std::string("(") + std::strerror(problem.error) + ")"};
}

SearchOutcome searchComplexWords(const DataFolder& folder, SearchContext& context, const SearchCriteria& criteria,
                                 SearchMode mode, const WordLister& listWord) {
  return searchComplexWords(folder, findWordLists(folder, context.host), context, criteria, mode, listWord);
}

SearchOutcome searchComplexWords(const DataFolder& folder, const WordLists& lists, SearchContext& context,
                                 const SearchCriteria& criteria, SearchMode mode, const WordLister& listWord) {
  // A word must hold every Include letter, so shorter words need not be read.
  const int minimumLength = static_cast<int>(std::strlen(criteria.include));
  return searchWordLists(folder, lists, context, mode, criteria.pattern, minimumLength, [&](std::string_view match) {
    const char* word = match.data();
    switch (filterMatch(criteria, word)) {
      case FilterResult::TooLong:
        return MatchAction::SkipFile;
      case FilterResult::Accept:
        return listWord(word) ? MatchAction::Continue : MatchAction::StopSearch;
      case FilterResult::Reject:
        break;
    }
    return MatchAction::Continue;
  });
}

void preparePhraseSearch(SearchCriteria& criteria, char* remaining) {
  lowerCaseText(criteria.source);
  removePatternLetters(criteria, remaining);
}

bool phraseSearchNeedsSubsets(const SearchCriteria& criteria) { return criteria.source[0] != '\0'; }

SearchOutcome runPhraseSearch(const DataFolder& folder, SearchContext& context, const SearchCriteria& criteria,
                              const char* remaining, PhraseSink& sink) {
  return searchPhrases(folder, context, PhraseRequest{criteria.pattern, remaining, phraseOptionsFromCriteria(criteria)},
                       sink);
}

}  // namespace quandry

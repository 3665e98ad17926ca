#pragma once

#include <functional>
#include <string>
#include <vector>

#include "search/phrase_search.h"
#include "search/search_criteria.h"
#include "search/word_list_search.h"

/// The two searches of the Complex Search over the criteria they are given,
/// apart from any screen, so that the screen and the command line find the same
/// words and phrases in the same order.
namespace quandry {

/// The message shown when a subset file cannot be created.
extern const char* const kSubsetNotCreatedLines[4];

/// The message shown when the private folder for the subsets cannot be
/// made: where, and why.
std::vector<std::string> subsetFolderProblemLines();

/// Takes one word that passed the letter filters; false ends the search.
using WordLister = std::function<bool(const char* word)>;

/// The single-word search: every word list of the folder searched for the pattern in the
/// mode, each match tested against Source, Include and Exclude.
SearchOutcome searchComplexWords(const DataFolder& folder, SearchContext& context, const SearchCriteria& criteria,
                                 SearchMode mode, const WordLister& listWord);
/// The same over the word lists already found in the folder.
SearchOutcome searchComplexWords(const DataFolder& folder, const WordLists& lists, SearchContext& context,
                                 const SearchCriteria& criteria, SearchMode mode, const WordLister& listWord);
/// The same, handing each word that passed on to `take` with its place in its file.
SearchOutcome searchComplexWords(const DataFolder& folder, const WordLists& lists, SearchContext& context,
                                 const SearchCriteria& criteria, SearchMode mode, const PlacedMatchHandler& take);

/// Gets the criteria ready for a phrase search: the Source in lower case, and in `remaining` (kRemainingLettersRoom
/// bytes) the Source letters the pattern does not name.
void preparePhraseSearch(SearchCriteria& criteria, char* remaining);

/// True when the phrase search needs the dictionary subsets of the Source.
bool phraseSearchNeedsSubsets(const SearchCriteria& criteria);

/// Runs the phrase search for the criteria on the letters that
/// preparePhraseSearch left.
SearchOutcome runPhraseSearch(const DataFolder& folder, SearchContext& context, const SearchCriteria& criteria,
                              const char* remaining, PhraseSink& sink);

}  // namespace quandry

#pragma once

#include "search/phrase_search.h"
#include "search/word_list_search.h"

/// How a whole search ended, one type for the solvers' word-list walk and
/// the Complex Search's two searches, as the end-of-search line tells it.
namespace quandry {

enum class SearchOutcome {
  Completed,       // every word list was read
  Aborted,         // ESC was pressed while a list was read
  ListingStopped,  // the user ended the listing at a full page
};

/// The outcome of a word-list walk.
SearchOutcome searchOutcome(const WordListOutcome& outcome);
/// The outcome of a phrase search from its top level's result.
SearchOutcome searchOutcome(PhraseResult result);

}  // namespace quandry

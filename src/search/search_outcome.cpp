/*
 * Folds the results of both kinds of search into one three-way outcome.
 */
#include "search/search_outcome.h"

namespace quandry {

SearchOutcome searchOutcome(const WordListOutcome& outcome) {
  // Tested first because a walk the handler stopped may also carry the status Aborted.
  if (outcome.stopped) return SearchOutcome::ListingStopped;
  return outcome.status == SearchStatus::Aborted ? SearchOutcome::Aborted : SearchOutcome::Completed;
}

SearchOutcome searchOutcome(PhraseResult result) {
  switch (result) {
    case PhraseResult::Aborted:
      return SearchOutcome::Aborted;
    case PhraseResult::ListingStopped:
      return SearchOutcome::ListingStopped;
    default:
      break;
  }
  return SearchOutcome::Completed;
}

}  // namespace quandry

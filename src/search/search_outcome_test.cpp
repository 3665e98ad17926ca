/*
 * Pins how the results of a word-list walk and of a phrase search translate into one
 * SearchOutcome. Both tests pass hand-built values to searchOutcome, so they need no dictionary.
 * The phrase table also ties in stopsPhraseSearch: in its rows a result stops the search exactly
 * when its outcome is not Completed.
 */
#include "search/search_outcome.h"

#include <gtest/gtest.h>

namespace quandry {
namespace {

TEST(SearchOutcome, AWordListWalkEndsAsItsLastStepOrItsHandlerSays) {
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::NoMoreWords, false}), SearchOutcome::Completed);
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::Found, false}), SearchOutcome::Completed);
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::NotDictionary, false}), SearchOutcome::Completed);
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::Aborted, false}), SearchOutcome::Aborted);
  // Same status as the line before: the true flag takes precedence, so an end asked for by the
  // handler is not reported as an abort.
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::Aborted, true}), SearchOutcome::ListingStopped);
}

TEST(SearchOutcome, OnlyThePhraseResultsThatStopASearchAreNotCompleted) {
  const struct {
    PhraseResult result;
    SearchOutcome outcome;
    bool stops;
  } cases[] = {
      {PhraseResult::Done, SearchOutcome::Completed, false},
      {PhraseResult::NoFile, SearchOutcome::Completed, false},
      {PhraseResult::NoMoreWords, SearchOutcome::Completed, false},
      {PhraseResult::Aborted, SearchOutcome::Aborted, true},
      {PhraseResult::NotDictionary, SearchOutcome::Completed, false},
      {PhraseResult::EmptyPattern, SearchOutcome::Completed, false},
      {PhraseResult::CutOff, SearchOutcome::Completed, false},
      {PhraseResult::ListingStopped, SearchOutcome::ListingStopped, true},
  };
  for (const auto& c : cases) {
    // The cast puts the result's number in the failure message, which identifies the row.
    EXPECT_EQ(searchOutcome(c.result), c.outcome) << static_cast<int>(c.result);
    EXPECT_EQ(stopsPhraseSearch(c.result), c.stops) << static_cast<int>(c.result);
  }
}

}  // namespace
}  // namespace quandry

#include "search/search_outcome.h"

#include <gtest/gtest.h>

#include <set>

namespace quandry {
namespace {

TEST(SearchOutcome, AWordListWalkEndsAsItsLastStepOrItsHandlerSays) {
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::NoMoreWords, false}), SearchOutcome::Completed);
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::Found, false}), SearchOutcome::Completed);
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::NotDictionary, false}), SearchOutcome::Completed);
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::Aborted, false}), SearchOutcome::Aborted);
  EXPECT_EQ(searchOutcome(WordListOutcome{SearchStatus::Aborted, true}), SearchOutcome::ListingStopped);
}

TEST(SearchOutcome, OnlyThePhraseResultsThatStopASearchAreNotCompleted) {
  const PhraseResult all[] = {PhraseResult::Done,    PhraseResult::NoFile,        PhraseResult::NoMoreWords,
                              PhraseResult::Aborted, PhraseResult::NotDictionary, PhraseResult::EmptyPattern,
                              PhraseResult::CutOff,  PhraseResult::ListingStopped};
  std::set<int> values;
  for (PhraseResult result : all) {
    values.insert(static_cast<int>(result));
    const SearchOutcome expected = result == PhraseResult::Aborted          ? SearchOutcome::Aborted
                                   : result == PhraseResult::ListingStopped ? SearchOutcome::ListingStopped
                                                                            : SearchOutcome::Completed;
    EXPECT_EQ(searchOutcome(result), expected) << static_cast<int>(result);
    EXPECT_EQ(stopsPhraseSearch(result), expected != SearchOutcome::Completed) << static_cast<int>(result);
  }
  EXPECT_EQ(values.size(), std::size(all)) << "every result has a value of its own";
}

}  // namespace
}  // namespace quandry

// Searches of different kinds running at the same time in one process, each
// with its own criteria and its own context: the engine keeps nothing of its
// own that they could share. The thread sanitizer run of scripts/test.sh
// runs these too.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "platform/memory_folder.h"
#include "search/complex_filters.h"
#include "search/complex_search.h"
#include "search/criteria_entries.h"
#include "search/phrase_test_support.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using Words = std::vector<std::string>;

/// What one search found and how it ended.
struct Found {
  Words words;
  SearchOutcome outcome = SearchOutcome::Completed;
  bool operator==(const Found&) const = default;
};

/// Each search makes its criteria and its context afresh, as a screen or a
/// command does, and spreads over four threads where it can.
Found patternSearch(const DataFolder& folder) {
  const SearchCriteria criteria = criteriaFromEntries({"*ing", "", "", "", false, false}).criteria;
  test_support::TestContext test;
  test.context.threads = 4;
  Found found;
  found.outcome = searchComplexWords(folder, test.context, criteria, SearchMode::PatternSearch, [&](const char* word) {
    found.words.emplace_back(word);
    return true;
  });
  return found;
}

Found phraseSearch(const DataFolder& folder) {
  SearchCriteria criteria = criteriaFromEntries({"* *", "gardens", "", "", true, false}).criteria;
  char remaining[kRemainingLettersRoom] = {};
  preparePhraseSearch(criteria, remaining);
  test_support::TestContext test;
  test.context.threads = 4;
  test_support::CollectingSink sink;
  Found found;
  found.outcome = runPhraseSearch(folder, test.context, criteria, remaining, sink);
  found.words = sink.phrases;
  return found;
}

TEST(SideBySideSearches, APatternAndAPhraseSearchOnTwoThreadsFindWhatEachFindsAlone) {
  MemoryFolder folder;
  // The default dictionary is large enough to be read in parts by the
  // pattern search's own threads.
  folder.write("master.lex", test_support::readFile(QUANDRY_TEST_MASTER_LEX));
  test_support::writeDictionary(folder, "small.lex", test_support::smallRealWordList());
  test_support::writeUserDictionary(folder, "quandry.usr", {"dang", "sedan", "strings"});

  const Found words = patternSearch(folder);
  const Found phrases = phraseSearch(folder);
  ASSERT_GT(words.words.size(), 1000u);
  ASSERT_GT(phrases.words.size(), 20u);

  for (int round = 0; round < 2; ++round) {
    Found wordsBeside;
    Found phrasesBeside;
    std::thread first([&] { wordsBeside = patternSearch(folder); });
    std::thread second([&] { phrasesBeside = phraseSearch(folder); });
    first.join();
    second.join();
    EXPECT_EQ(wordsBeside, words) << "round " << round;
    EXPECT_EQ(phrasesBeside, phrases) << "round " << round;
  }
}

}  // namespace
}  // namespace quandry

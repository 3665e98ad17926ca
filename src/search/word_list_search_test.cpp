/*
 * Checks the walk over the word lists on small dictionaries written to a folder in memory. The
 * tests cover which files are read and in what order, how each answer of the handler steers the
 * walk, and how the minimum length and a stop by the host act on it. Two of them also look at the
 * context's count of open readers, which has to be back at 0 once a search returns.
 */
#include "search/word_list_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/engine_host.h"
#include "dictionary/word_search.h"

namespace quandry {
namespace {

using test_support::writeDictionary;
using test_support::writeUserDictionary;

// Each test has a folder and a context of its own. collect returns the words and leaves the
// search's outcome in `outcome`, so a test that checks both has to call collect first.
class WordListSearchTest : public ::testing::Test {
 protected:
  // Every match, each one answered with Continue.
  std::vector<std::string> collect(SearchMode mode, const char* pattern, int minimumLength = 0) {
    std::vector<std::string> words;
    outcome = searchWordLists(folder, context, mode, pattern, minimumLength, [&words](std::string_view word) {
      words.emplace_back(word);
      return MatchAction::Continue;
    });
    return words;
  }
  using Words = std::vector<std::string>;
  SearchOutcome outcome = SearchOutcome::Completed;
  MemoryFolder folder;
  test_support::TestContext test;
  // Has to stay below `test`: members are initialised in the order they are declared, and this one
  // refers into that one.
  SearchContext& context = test.context;
};

// The files are written in the reverse of the order expected, so that only their names and kinds
// can produce it. "sob" and "six" are also given the other way round from how they are found.
TEST_F(WordListSearchTest, DictionariesGoInNameOrderAndTheUserDictionaryLast) {
  writeUserDictionary(folder, "quandry.usr", {"sax", "sox"});
  writeDictionary(folder, "b.lex", {"sob", "six"});
  writeDictionary(folder, "a.lex", {"sea", "sip", "tip"});
  EXPECT_EQ(collect(SearchMode::PatternSearch, "s??"), (Words{"sea", "sip", "six", "sob", "sax", "sox"}));
  EXPECT_EQ(outcome, SearchOutcome::Completed);
}

TEST_F(WordListSearchTest, NamesAreFoundWhateverTheirCase) {
  writeUserDictionary(folder, "QUANDRY.USR", {"zap"});
  writeDictionary(folder, "Main.LEX", {"zip"});
  EXPECT_EQ(collect(SearchMode::PatternSearch, "z?p"), (Words{"zip", "zap"}));
}

// "grand" lacks a letter and "dangers" has one too many, so both have to be left out.
TEST_F(WordListSearchTest, AnagramsComeInFileOrder) {
  writeDictionary(folder, "master.lex", {"danger", "gander", "garden", "ranged", "grand", "dangers"});
  EXPECT_EQ(collect(SearchMode::AnagramSearch, "nerdag"), (Words{"danger", "gander", "garden", "ranged"}));
}

// With a minimum of 3 the dictionary's "at" is dropped, while the user dictionary's "ax", just as
// short, is still found.
TEST_F(WordListSearchTest, TheMinimumLengthIsForTheDictionariesOnly) {
  writeDictionary(folder, "a.lex", {"at", "ate", "atom"});
  writeUserDictionary(folder, "quandry.usr", {"ax", "axe"});
  EXPECT_EQ(collect(SearchMode::PatternSearch, "a*", 3), (Words{"ate", "atom", "ax", "axe"}));
}

// "cat" shows that the walk gets past a file of other text and an empty one. "cot" would match
// too, so its absence shows that d.LEX.bak is not read.
TEST_F(WordListSearchTest, FilesThatAreNotDictionariesAreSkipped) {
  folder.write("a.lex", "not a dictionary at all");
  folder.write("b.lex", "");
  writeDictionary(folder, "c.lex", {"cat"});
  writeDictionary(folder, "d.LEX.bak", {"cot"});
  EXPECT_EQ(collect(SearchMode::PatternSearch, "c?t"), (Words{"cat"}));
}

TEST_F(WordListSearchTest, NoWordListsMeansNoMatchesAndACompletedSearch) {
  EXPECT_TRUE(collect(SearchMode::PatternSearch, "*").empty());
  EXPECT_EQ(outcome, SearchOutcome::Completed);
}

TEST_F(WordListSearchTest, SkipFileGoesOnWithTheNextFile) {
  writeDictionary(folder, "a.lex", {"aa", "ab", "ac"});
  writeDictionary(folder, "b.lex", {"ad", "ae"});
  writeUserDictionary(folder, "quandry.usr", {"af", "ag"});
  Words seen;
  searchWordLists(folder, context, SearchMode::PatternSearch, "a?", 0, [&seen](std::string_view word) {
    seen.emplace_back(word);
    // The skip at "aa" hides "ab" and "ac", b.lex is then read to its end, and the skip at "af"
    // hides "ag".
    return seen.size() == 1 || seen.back() == "af" ? MatchAction::SkipFile : MatchAction::Continue;
  });
  EXPECT_EQ(seen, (Words{"aa", "ad", "ae", "af"}));
}

TEST_F(WordListSearchTest, StopSearchEndsEverythingAsListingStopped) {
  writeDictionary(folder, "a.lex", {"aa", "ab"});
  writeDictionary(folder, "b.lex", {"ac"});
  writeUserDictionary(folder, "quandry.usr", {"ad"});
  Words seen;
  const SearchOutcome result =
      searchWordLists(folder, context, SearchMode::PatternSearch, "a?", 0, [&seen](std::string_view word) {
        seen.emplace_back(word);
        return MatchAction::StopSearch;
      });
  // One word is all that is seen: neither the rest of a.lex nor the two files after it are handed
  // on.
  EXPECT_EQ(seen, (Words{"aa"}));
  EXPECT_EQ(result, SearchOutcome::ListingStopped);
}

// The context says stop at its first poll, and the counter is set so that this poll comes within
// a.lex.
TEST_F(WordListSearchTest, EscapeSeenByTheEngineAbortsBeforeTheUserDictionary) {
  writeDictionary(folder, "a.lex", {"aa", "ab"});
  writeDictionary(folder, "b.lex", {"ac"});
  writeUserDictionary(folder, "quandry.usr", {"ad"});
  test_support::TestContext stopping(1);
  stopping.context.poll.pollCounter = kDefaultPollInterval;  // the next candidate polls
  outcome = searchWordLists(folder, stopping.context, SearchMode::PatternSearch, "a?", 0,
                            [](std::string_view) { return MatchAction::Continue; });
  EXPECT_EQ(outcome, SearchOutcome::Aborted);
  // A single poll shows that the walk did not go on to ask the host again in a later file.
  EXPECT_EQ(stopping.host.polls(), 1);
  EXPECT_EQ(stopping.context.openReaders, 0) << "every reader was closed";
}

// The twenty files a.lex to t.lex hold one word each, "aa" to "tt", so a file that could not be
// opened would show as a missing word.
TEST_F(WordListSearchTest, EveryReaderIsClosedBeforeTheNext) {
  for (char c = 'a'; c <= 't'; ++c) writeDictionary(folder, std::string(1, c) + ".lex", {std::string(2, c)});
  const Words words = collect(SearchMode::PatternSearch, "??");
  EXPECT_EQ(words.size(), 20u) << "more files than readers may be open at once";
  EXPECT_EQ(context.openReaders, 0);
}

}  // namespace
}  // namespace quandry

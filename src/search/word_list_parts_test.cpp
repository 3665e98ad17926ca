#include "search/word_list_parts.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/engine_host.h"
#include "dictionary/lex_scores.h"
#include "dictionary/word_search.h"
#include "search/thread_test_support.h"
#include "temp_dir.h"

namespace quandry::test_support {
namespace {

using Words = std::vector<std::string>;

// Small parts, so that the default dictionary is cut into many.
constexpr std::uint64_t kSmallParts = 4096;

struct PartsRun {
  bool inParts = false;
  SearchOutcome outcome = SearchOutcome::Completed;
  Words words;
  std::uint16_t pollCounter = 0;  // where the search left its context's count
};

/// The parts' search with that many threads, in a context of its own that
/// says stop at its `stopAtPoll`-th poll (0: never).
PartsRun searchInParts(int threads, const char* path, const char* pattern, int stopAfter = -1,
                       MatchAction stopWith = MatchAction::StopSearch, int stopAtPoll = 0) {
  PartsRun run;
  TestContext test(stopAtPoll);
  test.context.threads = threads;
  DictionaryReader reader(test.context, path, kSearchBufferSize);
  const std::optional<SearchOutcome> outcome = searchFileInParts(
      reader, test.context, SearchMode::PatternSearch, pattern, 0,
      [&](std::string_view word) {
        run.words.emplace_back(word);
        return static_cast<int>(run.words.size()) == stopAfter ? stopWith : MatchAction::Continue;
      },
      kSmallParts);
  run.inParts = outcome.has_value();
  if (outcome) run.outcome = *outcome;
  run.pollCounter = test.context.poll.pollCounter;
  return run;
}

/// What one reader finds, and the poll count it leaves.
struct SingleRun {
  SearchRun run;
  std::uint16_t pollCounter = 0;
};

SingleRun searchAlone(const char* path, const char* pattern, int stopAtPoll = 0) {
  TestContext test(stopAtPoll);
  DictionaryReader reader(test.context, path, kSearchBufferSize);
  SingleRun single{runSearch(reader, SearchMode::PatternSearch, pattern), 0};
  single.pollCounter = test.context.poll.pollCounter;
  return single;
}

class WordListPartsTest : public ::testing::Test {
 protected:
  /// The parts' search with the test's thread count.
  PartsRun searchInParts(const char* path, const char* pattern, int stopAfter = -1,
                         MatchAction stopWith = MatchAction::StopSearch, int stopAtPoll = 0) {
    return test_support::searchInParts(threads_, path, pattern, stopAfter, stopWith, stopAtPoll);
  }

  /// The default dictionary with one byte changed, in the test folder.
  std::string changedCopy(std::size_t offset, char byte) {
    std::string bytes = readFile(QUANDRY_TEST_MASTER_LEX);
    bytes.at(offset) = byte;
    writeFile("changed.lex", bytes);
    return "changed.lex";
  }

  ScopedTempDir dir_;
  int threads_ = 9;
};

// With three threads and with many, the parts list what one reader lists, in
// its order, and leave the poll count where it would have left it.
TEST_F(WordListPartsTest, FindWhatOneReaderFindsInItsOrder) {
  for (int threads : {3, 9}) {
    threads_ = threads;
    for (const char* pattern : {"*q*", "*ing", "*a*e*i*o*u*", "*e*", "?*x", "?????????????*s", "*z?"}) {
      const SingleRun alone = searchAlone(QUANDRY_TEST_MASTER_LEX, pattern);
      const PartsRun parts = searchInParts(QUANDRY_TEST_MASTER_LEX, pattern);
      ASSERT_TRUE(parts.inParts) << pattern;
      EXPECT_EQ(parts.words, alone.run.words) << pattern << " with " << threads << " threads";
      EXPECT_EQ(parts.outcome, SearchOutcome::Completed) << pattern;
      EXPECT_EQ(parts.pollCounter, alone.pollCounter) << pattern;
    }
  }
}

// Each part hands its matches on with where they stand in the file, read
// there as one reader numbers the file's words (the scores beside it by
// number are those of the words themselves).
TEST_F(WordListPartsTest, HandEachMatchOnWithItsPlace) {
  LexScores byPlace(QUANDRY_TEST_MASTER_LEX);
  LexScores byLetters(QUANDRY_TEST_MASTER_LEX);
  ASSERT_TRUE(byPlace.scored());
  for (const char* pattern : {"*ing", "*q*", "*a*e*"}) {
    TestContext test;
    test.context.threads = 9;
    DictionaryReader reader(test.context, QUANDRY_TEST_MASTER_LEX, kSearchBufferSize);
    Words words;
    const std::optional<SearchOutcome> outcome = searchFileInParts(
        reader, test.context, SearchMode::PatternSearch, pattern, 0,
        [&](std::string_view word, const WordPlace& place) {
          words.emplace_back(word);
          const LexScores::PlacedScore placed = byPlace.scoreAt(place, word);
          EXPECT_TRUE(placed.numbered) << word;
          EXPECT_EQ(placed.score, byLetters.find(word)) << word;
          return MatchAction::Continue;
        },
        kSmallParts);
    ASSERT_TRUE(outcome.has_value()) << pattern;
    EXPECT_EQ(words, searchAlone(QUANDRY_TEST_MASTER_LEX, pattern).run.words) << pattern;
  }
}

// Words of a few lengths only, none starting with 'y' or 'z': empty
// sections at the end of every length and whole lengths empty, whose slots
// point at length marks rather than words.
TEST_F(WordListPartsTest, PartsStartAtWordsPastEmptySectionsAndLengths) {
  std::mt19937 random(7);
  Words words;
  for (const auto& [length, count] : {std::pair{2, 400}, std::pair{5, 6000}, std::pair{6, 6000}, std::pair{9, 6000}}) {
    std::set<std::string> ofLength;
    while (ofLength.size() < static_cast<std::size_t>(count)) {
      std::string word;
      for (int i = 0; i < length; ++i) word.push_back(static_cast<char>('a' + random() % (i == 0 ? 24 : 26)));
      ofLength.insert(word);
    }
    words.insert(words.end(), ofLength.begin(), ofLength.end());
  }
  writeDictionary("gaps.lex", words);
  threads_ = 9;
  for (const char* pattern : {"*a*", "???*e*", "??????*q*", "*z?", "????????*s"}) {
    const SingleRun alone = searchAlone("gaps.lex", pattern);
    const PartsRun parts = searchInParts("gaps.lex", pattern);
    ASSERT_TRUE(parts.inParts) << pattern;
    EXPECT_EQ(parts.words, alone.run.words) << pattern;
    EXPECT_EQ(parts.pollCounter, alone.pollCounter) << pattern;
  }
}

// Patterns that seek, patterns that take every word, small files, one
// thread and two are read by one reader.
TEST_F(WordListPartsTest, LeavesToOneReaderWhatPartsCannotSpeedUp) {
  threads_ = 9;
  for (const char* pattern : {"s*", "s?o?", "????", "*", "???*", "*?*"})
    EXPECT_FALSE(searchInParts(QUANDRY_TEST_MASTER_LEX, pattern).inParts);
  writeDictionary("small.lex", {"cat", "dog", "quiz"});
  EXPECT_FALSE(searchInParts("small.lex", "*q*").inParts);
  for (int threads : {1, 2}) {
    threads_ = threads;
    EXPECT_FALSE(searchInParts(QUANDRY_TEST_MASTER_LEX, "*q*").inParts) << threads << " threads";
  }
}

// A file that one reader finds damaged part-way, or whose index points into
// the middle of a word, gives what one reader gives: from the first part
// that does not follow on, one reader reads the file again.
TEST_F(WordListPartsTest, PartsThatDoNotJoinUpGiveWhatOneReaderGives) {
  threads_ = 9;
  TestContext test;
  DictionaryReader probe(test.context, QUANDRY_TEST_MASTER_LEX, kSearchBufferSize);
  const std::uint64_t size = probe.fileSize();
  // A byte below every letter code, past the middle: not a word any more.
  const std::string damaged = changedCopy(size * 3 / 5, 3);
  const PartsRun fromDamaged = searchInParts(damaged.c_str(), "*e*");
  EXPECT_TRUE(fromDamaged.inParts);
  DictionaryReader alone(test.context, damaged.c_str(), kSearchBufferSize);
  const SearchRun one = runSearch(alone, SearchMode::PatternSearch, "*e*");
  EXPECT_TRUE(alone.damaged()) << "the change must damage the file for one reader too";
  EXPECT_EQ(fromDamaged.words, one.words);
  EXPECT_GT(fromDamaged.words.size(), 1000u) << "the first part's matches came first";

  // Every slot but the first moved one byte on: one reader goes straight
  // through them, a part would start inside a word.
  std::string bytes = readFile(QUANDRY_TEST_MASTER_LEX);
  auto* index = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (int slot = 1; slot < kSlotCount; ++slot) {
    const std::size_t at = static_cast<std::size_t>(slot) * 4;
    writeLittleEndian32(index + at, readLittleEndian32(index + at) + 1);
  }
  writeFile("moved.lex", bytes);
  const PartsRun fromMoved = searchInParts("moved.lex", "*e*");
  EXPECT_EQ(fromMoved.words, searchAlone("moved.lex", "*e*").run.words);
  EXPECT_EQ(fromMoved.words.size(), searchAlone(QUANDRY_TEST_MASTER_LEX, "*e*").run.words.size());
}

// A part that would start at a zero byte inside a word: one reader refuses
// the byte there, the part before ends inside that word, and what is handed
// on is what one reader finds.
TEST_F(WordListPartsTest, APartStartingInsideAWordGivesWhatOneReaderGives) {
  threads_ = 3;
  std::string bytes = readFile(QUANDRY_TEST_MASTER_LEX);
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  // The slot the first two of three parts are cut at: the first that starts words a third of the way on.
  const std::uint64_t begin = readLittleEndian32(data);
  const std::uint64_t third = begin + (bytes.size() - begin) / 3;
  int cut = 1;
  while (readLittleEndian32(data + cut * 4) < third || data[readLittleEndian32(data + cut * 4)] != 0) ++cut;
  const std::uint32_t inside = readLittleEndian32(data + cut * 4) + 2;
  data[inside] = 0;
  writeLittleEndian32(data + cut * 4, inside);
  writeFile("inside.lex", bytes);

  TestContext test;
  DictionaryReader alone(test.context, "inside.lex", kSearchBufferSize);
  const SearchRun one = runSearch(alone, SearchMode::PatternSearch, "*e*");
  ASSERT_TRUE(alone.damaged()) << "one reader stops at the zero byte";
  const PartsRun parts = searchInParts("inside.lex", "*e*");
  EXPECT_EQ(parts.words, one.words);
  EXPECT_EQ(parts.outcome, SearchOutcome::Completed);
}

// The handler's stop and skip end the parts' hand-over where it says.
TEST_F(WordListPartsTest, HandlerEndsTheHandOverAtOnce) {
  threads_ = 9;
  const std::size_t all = searchAlone(QUANDRY_TEST_MASTER_LEX, "*e*").run.words.size();
  const std::pair<MatchAction, SearchOutcome> cases[] = {{MatchAction::StopSearch, SearchOutcome::ListingStopped},
                                                         {MatchAction::SkipFile, SearchOutcome::Completed}};
  for (const auto& [action, outcome] : cases) {
    const PartsRun run = searchInParts(QUANDRY_TEST_MASTER_LEX, "*e*", static_cast<int>(all / 2), action);
    ASSERT_TRUE(run.inParts);
    EXPECT_EQ(run.words.size(), all / 2);
    EXPECT_EQ(run.outcome, outcome);
  }
}

// A stop at the first part's first poll ends the search where one reader's
// search would end, with every thread gone.
TEST_F(WordListPartsTest, AStopEndsEveryPartAndLeavesNoThread) {
  const int threads = threadCount();
  const PartsRun run = searchInParts(QUANDRY_TEST_MASTER_LEX, "*q*", -1, MatchAction::StopSearch, 1);
  const SearchRun alone = searchAlone(QUANDRY_TEST_MASTER_LEX, "*q*", 1).run;
  ASSERT_TRUE(run.inParts);
  EXPECT_EQ(run.outcome, SearchOutcome::Aborted);
  EXPECT_EQ(run.words, alone.words);
  EXPECT_EQ(threadCountOnceJoined(threads), threads);
}

}  // namespace
}  // namespace quandry::test_support

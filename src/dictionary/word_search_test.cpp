#include "dictionary/word_search.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/walk_width_test_support.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::PrintTo;

using test_support::runSearch;
using test_support::SearchRun;
using Words = std::vector<std::string>;

const Words kWords = {
    "a",       "i",                                                             // 1
    "ab",      "an",     "at",                                                  // 2
    "abc",     "arc",    "bat",    "cab",    "eat",    "ing",  "sad",  "tea",   // 3
    "able",    "abxc",   "rain",   "shod",   "shoe",   "slow", "snap", "tree",  // 4
    "axbyc",   "bring",  "sword",                                               // 5
    "danger",  "gander", "garden", "ranged", "string",                          // 6
    "singing",                                                                  // 7
};

/// The words of at least `shortest` letters, in file order.
Words wordsFrom(int shortest) {
  Words words;
  for (const std::string& word : kWords) {
    if (static_cast<int>(word.size()) >= shortest) words.push_back(word);
  }
  return words;
}

class WordSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::writeDictionary("w.lex", kWords); }
  test_support::ScopedTempDir dir_;
  test_support::TestContext test_;
  SearchContext& context = test_.context;
};

/// The first match of a new search on the reader.
SearchStatus firstMatch(DictionaryReader& reader, char* word, SearchMode mode, const char* pattern,
                        std::string_view source = "") {
  return WordSearch(reader, WordQuery{mode, pattern, source, 0, 0}).next(word);
}

struct SearchCase {
  const char* name;
  SearchMode mode;
  const char* pattern;
  std::string source;
  int minimumLength;
  char startLetter;
  Words found;
  SearchStatus end;
  std::uint64_t wordsRead;  // what the search decoded: the skipping at work
};

constexpr SearchMode kPattern = SearchMode::PatternSearch;
constexpr SearchMode kAnagram = SearchMode::AnagramSearch;
constexpr SearchStatus kNoMore = SearchStatus::NoMoreWords;

class WordSearchCases : public WordSearchTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(WordSearchCases, FindsTheseWordsReadingOnlyThis) {
  const SearchCase& c = GetParam();
  DictionaryReader reader(context, "w.lex", kSearchBufferSize);
  const SearchRun run = runSearch(reader, c.mode, c.pattern, c.source, c.minimumLength, c.startLetter);
  EXPECT_EQ(run.words, c.found);
  EXPECT_EQ(run.end, c.end);
  EXPECT_EQ(reader.wordsRead(), c.wordsRead);
  EXPECT_FALSE(reader.damaged());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordSearchCases,
    ::testing::Values(
        // The 4-letter 's' words, then one 't' word sends it to the 5-letter
        // 's' words, whose first ends the search.
        SearchCase{"LetterThenWildcards", kPattern, "s?o?", "", 0, 0, {"shod", "shoe", "slow"}, kNoMore, 6},
        // Every section past 'a' is left at its first word.
        SearchCase{"LetterThenStar",
                   kPattern,
                   "a*",
                   "",
                   0,
                   0,
                   {"a", "ab", "an", "at", "abc", "arc", "able", "abxc", "axbyc"},
                   kNoMore,
                   15},
        SearchCase{"StarFirstReadsFromTheShortestLength",
                   kPattern,
                   "*ing",
                   "",
                   0,
                   0,
                   {"ing", "bring", "string", "singing"},
                   kNoMore,
                   25},
        SearchCase{"StarsInTheMiddle", kPattern, "a*b*c", "", 0, 0, {"abc", "abxc", "axbyc"}, kNoMore, 10},
        SearchCase{
            "PieceStartingWithAWildcard", kPattern, "*?ing", "", 0, 0, {"bring", "string", "singing"}, kNoMore, 17},
        SearchCase{
            "AnagramOfSixLetters", kAnagram, "nerdag", "", 0, 0, {"danger", "gander", "garden", "ranged"}, kNoMore, 6},
        SearchCase{"AnagramWithAWildcard", kAnagram, "a?c", "", 0, 0, {"abc", "arc", "cab"}, kNoMore, 9},
        SearchCase{"AnagramWithAStar", kAnagram, "abc*", "", 0, 0, {"abc", "cab", "abxc", "axbyc"}, kNoMore, 25},
        SearchCase{"AnagramIgnoresTheStartLetter", kAnagram, "ta", "", 0, 'q', {"at"}, kNoMore, 4},
        SearchCase{"MinimumLength", kPattern, "a*", "", 5, 0, {"axbyc"}, kNoMore, 4},
        SearchCase{"StartLetterOfTheFirstLength", kPattern, "*", "", 0, 'm', wordsFrom(2), kNoMore, 28},
        SearchCase{"StartLetterBeforeTheLastOneLetterWord", kPattern, "*", "", 0, 'b',
                   Words(kWords.begin() + 1, kWords.end()), kNoMore, 29},
        SearchCase{
            "SourceSkipsSectionsAndStopsAtLength", kPattern, "*", "tea", 0, 0, {"a", "at", "eat", "tea"}, kNoMore, 12},
        SearchCase{"SourceWithALetterFirstSkipsNothing", kPattern, "t*", "tea", 0, 0, {"tea"}, kNoMore, 19},
        SearchCase{"FortySourceLettersTakeEveryWord", kPattern, "*", "abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 0, 0,
                   kWords, kNoMore, 30},
        SearchCase{"PatternLongerThanFifteen", kPattern, "????????????????", "", 0, 0, {}, kNoMore, 0},
        SearchCase{"MinimumLengthAboveFifteen", kPattern, "*", "", 16, 0, {}, kNoMore, 0},
        SearchCase{"ThirtyFiveCharacterPattern",
                   kPattern,
                   "s**********i*********n*********g***",
                   "",
                   0,
                   0,
                   {"string", "singing"},
                   kNoMore,
                   12},
        SearchCase{"ExactWordFindsOnlyItself", kPattern, "tea", "", 0, 0, {"tea"}, kNoMore, 2},
        SearchCase{"LengthBeyondTheLongestWords", kPattern, "a????????", "", 0, 0, {}, kNoMore, 0}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(WordSearchTest, EmptyPatternReadsNothingAndComesBeforeTheDictionaryTest) {
  test_support::writeFile("plain.lex", "not a dictionary");
  for (const char* name : {"w.lex", "plain.lex"}) {
    DictionaryReader reader(context, name, kSearchBufferSize);
    char word[kWordBufferSize];
    EXPECT_EQ(firstMatch(reader, word, kPattern, ""), SearchStatus::EmptyPattern) << name;
    EXPECT_EQ(reader.wordsRead(), 0u);
  }
}

TEST_F(WordSearchTest, NoMoreWordsStaysNoMoreWords) {
  for (const char* pattern : {"s?o?", "tea", "a*", "*"}) {
    DictionaryReader reader(context, "w.lex", kSearchBufferSize);
    WordSearch search(reader, WordQuery{kPattern, pattern, "", 0, 0});
    char word[kWordBufferSize];
    SearchStatus status = search.next(word);
    while (status == SearchStatus::Found) status = search.next(word);
    ASSERT_EQ(status, kNoMore);
    EXPECT_EQ(search.next(word), kNoMore) << pattern;
    EXPECT_EQ(search.next(word), kNoMore) << pattern;
  }
}

TEST_F(WordSearchTest, NewPatternReplacesTheSearch) {
  DictionaryReader reader(context, "w.lex", kSearchBufferSize);
  char word[kWordBufferSize];
  ASSERT_EQ(firstMatch(reader, word, kPattern, "s?o?"), SearchStatus::Found);
  EXPECT_EQ(runSearch(reader, kPattern, "?a?").words, (Words{"bat", "cab", "eat", "sad"}));
}

TEST_F(WordSearchTest, SourceLettersAreMarkedForTheCaller) {
  DictionaryReader reader(context, "w.lex", kSearchBufferSize);
  char word[kWordBufferSize];
  WordSearch search(reader, WordQuery{kPattern, "??", "tango", 0, 0});
  ASSERT_EQ(search.next(word), SearchStatus::Found);
  EXPECT_STREQ(word, "an");
  EXPECT_EQ(search.markedLetters(), "t##go");
  EXPECT_EQ(reader.wordLength(), 2);
}

TEST_F(WordSearchTest, AStopAtAPollEndsTheSearch) {
  test_support::TestContext stopping(2);
  DictionaryReader reader(stopping.context, "w.lex", kSearchBufferSize);
  reader.setPollInterval(3);
  const SearchRun run = runSearch(reader, kPattern, "*");
  // Polls at the candidates counted 3 and 6: the second says stop.
  EXPECT_EQ(run.words, Words(kWords.begin(), kWords.begin() + 5));
  EXPECT_EQ(run.end, SearchStatus::Aborted);
  EXPECT_EQ(stopping.host.polls(), 2);
  EXPECT_EQ(stopping.context.poll.pollCounter, 7);
}

TEST_F(WordSearchTest, PollsThatSayGoOnLetTheSearchRunToItsEnd) {
  DictionaryReader reader(context, "w.lex", kSearchBufferSize);
  reader.setPollInterval(10);
  const SearchRun run = runSearch(reader, kPattern, "*");
  EXPECT_EQ(run.words, kWords);
  EXPECT_EQ(run.end, kNoMore);
  EXPECT_EQ(test_.host.polls(), 3) << "polls at 10, 20 and 30";
}

TEST_F(WordSearchTest, PollCounterRunsOnAcrossReadersAndWraps) {
  test_support::TestContext stopping(1);
  stopping.context.poll.pollCounter = 65535;
  DictionaryReader first(stopping.context, "w.lex", kSearchBufferSize);
  char word[kWordBufferSize];
  ASSERT_EQ(firstMatch(first, word, kPattern, "*"), SearchStatus::Found);
  EXPECT_EQ(stopping.context.poll.pollCounter, 0);
  DictionaryReader second(stopping.context, "w.lex", kSearchBufferSize);
  EXPECT_EQ(firstMatch(second, word, kPattern, "*"), SearchStatus::Aborted);
  EXPECT_EQ(stopping.context.poll.pollCounter, 1);
}

TEST(SearchContextTest, SearchesOfOneContextShareItsPollCounterAndOthersHaveTheirOwn) {
  test_support::ScopedTempDir dir;
  test_support::writeDictionary("w.lex", kWords);
  test_support::TestContext one;
  test_support::TestContext other;
  EXPECT_EQ(one.context.poll.pollCounter, 1);
  for (int i = 0; i < 2; ++i) {
    DictionaryReader reader(one.context, "w.lex", kSearchBufferSize);
    runSearch(reader, kPattern, "*");
  }
  EXPECT_EQ(one.context.poll.pollCounter, 1 + 2 * kWords.size());
  EXPECT_EQ(other.context.poll.pollCounter, 1);
}

}  // namespace
}  // namespace quandry

namespace quandry::test_support {
namespace {

// The keyboard is asked exactly at the counts that are multiples of the
// interval, 0 after the wrap included, whatever count the words start at.
TEST(CandidateAborts, PollsExactlyAtTheDueCounts) {
  for (std::uint16_t interval : {std::uint16_t{200}, std::uint16_t{2500}, std::uint16_t{0}, std::uint16_t{1}}) {
    for (std::uint16_t start : {std::uint16_t{1}, std::uint16_t{2499}, std::uint16_t{65000}, std::uint16_t{65535}}) {
      TestContext test;
      test.context.poll.pollCounter = start;
      int expectedPolls = 0;
      for (int i = 0; i < 7000; ++i) {
        const std::uint16_t count = test.context.poll.pollCounter;
        const bool due = interval == 0 ? count == 0 : count % interval == 0;
        expectedPolls += due;
        if (i == 3000)
          candidatesAbort(test.context, 1, interval);  // a bulk count in between
        else
          EXPECT_FALSE(candidateAborts(test.context, interval));
        ASSERT_EQ(test.host.polls(), expectedPolls) << "interval " << interval << " start " << start << " word " << i;
      }
    }
  }
}

}  // namespace
}  // namespace quandry::test_support

namespace quandry::test_support {
namespace {

/// The scan's tests run at every walk width.
class CandidateScan : public AtWalkWidth {};
INSTANTIATE_TEST_SUITE_P(Widths, CandidateScan, ::testing::ValuesIn(kWalkWidths), walkWidthCaseName);

// Unanchored patterns turn most words down in bulk, and pass over the words
// between two codes of a letter such as q, j, x, z or w that the pattern
// needs: the candidates are still counted, so the keyboard is asked at
// exactly the counts it would be asked at word by word, and the matches
// are the same.
TEST_P(CandidateScan, CountsAndPollsEveryCandidateOverTheDefaultDictionary) {
  const std::vector<std::string> words = dumpWords(QUANDRY_TEST_MASTER_LEX);
  for (const char* pattern :
       {"*q*", "*ing", "*a*e*i*o*u*", "?*x", "*???????????????", "???*t?", "*", "*j*", "*z*e*", "*w?", "??*x*q*"}) {
    for (const std::uint16_t interval : {std::uint16_t{7}, std::uint16_t{2500}}) {
      PollRecorder recorder;
      DictionaryReader reader(recorder.context, QUANDRY_TEST_MASTER_LEX, kSearchBufferSize);
      reader.setWalkWidth(GetParam());
      reader.setPollInterval(interval);
      const SearchRun run = runSearch(reader, SearchMode::PatternSearch, pattern);

      const std::string text(pattern);
      const std::size_t letters = text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '*'));
      std::vector<std::string> expected;
      std::vector<std::uint16_t> polls;
      std::uint16_t count = 1;
      for (const std::string& word : words) {
        if (word.size() < letters) continue;
        // A poll comes once its candidate is counted.
        if (count % interval == 0) polls.push_back(static_cast<std::uint16_t>(count + 1));
        ++count;
        if (::fnmatch(pattern, word.c_str(), 0) == 0) expected.push_back(word);
      }
      EXPECT_EQ(run.words, expected) << pattern;
      EXPECT_EQ(recorder.counts, polls) << pattern << " every " << interval;
      EXPECT_EQ(recorder.context.poll.pollCounter, count) << pattern;
    }
  }
}

/// What reading the file word by word, without the scan, gives for a
/// pattern: the matches, the candidates counted, and where it was refused.
struct WordByWord {
  std::vector<std::string> words;
  std::uint16_t count = 1;
  bool damaged = false;
  std::uint64_t faultOffset = 0;
};
WordByWord readWordByWord(const char* file, const char* pattern) {
  WordByWord result;
  const std::string text(pattern);
  const std::size_t letters = text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '*'));
  TestContext test;
  DictionaryReader reader(test.context, file, kSearchBufferSize);
  // From the first section the search reads: that of the pattern's length.
  reader.startAt(std::max(static_cast<int>(letters), 1), 'a');
  while (reader.readNext()) {
    const std::string word(reader.currentWord());
    if (word.size() < letters) continue;
    ++result.count;
    if (::fnmatch(pattern, word.c_str(), 0) == 0) result.words.push_back(word);
  }
  result.damaged = reader.damaged();
  result.faultOffset = reader.faultOffset();
  return result;
}

// A damaged byte among the words passed over stops the search where the
// decoder stops, as word by word, whichever way the walk goes: every kind
// of byte put at places all over the default dictionary, in runs of
// entries, prefix bytes and codes, and prefix bytes of the short words
// made too large for them.
TEST_P(CandidateScan, PassesOverNoWordTheDecoderWouldRefuse) {
  ScopedTempDir dir;
  const std::string original = readFile(QUANDRY_TEST_MASTER_LEX);
  std::vector<std::pair<std::size_t, std::uint8_t>> damages;
  for (std::size_t at = kIndexBytes + 17; at < original.size(); at += (original.size() - kIndexBytes) / 40) {
    for (std::uint8_t kind : {0, 3, 14, 15, 100, 224, 225, 241, 250, 254, 255}) damages.emplace_back(at, kind);
  }
  for (std::size_t at = kIndexBytes; at < kIndexBytes + 600; ++at) {
    if (static_cast<std::uint8_t>(original[at]) < kFirstPairCode) damages.emplace_back(at, 14);
  }
  int refused = 0;
  for (const auto& [at, kind] : damages) {
    {
      std::string bytes = original;
      bytes[at] = static_cast<char>(kind);
      writeFile("damaged.lex", bytes);
      for (const char* pattern : {"*q*", "?*x"}) {
        const WordByWord expected = readWordByWord("damaged.lex", pattern);
        refused += expected.damaged ? 1 : 0;
        TestContext test;
        DictionaryReader reader(test.context, "damaged.lex", kSearchBufferSize);
        reader.setWalkWidth(GetParam());
        reader.setPollInterval(7);
        const SearchRun run = runSearch(reader, SearchMode::PatternSearch, pattern);
        const std::string where =
            std::string(pattern) + " with byte " + std::to_string(kind) + " at " + std::to_string(at);
        ASSERT_EQ(run.words, expected.words) << where;
        ASSERT_EQ(reader.damaged(), expected.damaged) << where;
        ASSERT_EQ(reader.faultOffset(), expected.faultOffset) << where;
        ASSERT_EQ(test.context.poll.pollCounter, expected.count) << where;
      }
    }
  }
  // The damage was seen often, so the comparison covered refusals.
  EXPECT_GT(refused, 100);
}

// A run of entries without a prefix byte can hold more letters than a
// byte counts: here 33 words of nine letters, each sharing only its first
// with the one before (out of order, as only a damaged file has them, but
// decodable), then a prefix byte and a q. The walk still counts each entry.
TEST_P(CandidateScan, CountsRunsOfMoreLettersThanAByteHolds) {
  ScopedTempDir dir;
  std::vector<std::string> words;
  for (int i = 0; i < 34; ++i) words.push_back(i % 2 == 0 ? "abbbbbbbb" : "acccccccc");
  for (const char* word : {"bffffffff", "bqfffffff"}) words.emplace_back(word);
  writeFile("runs.lex", lexFileBytes(words));
  const WordByWord expected = readWordByWord("runs.lex", "*q*");
  ASSERT_EQ(expected.words, Words{"bqfffffff"});
  TestContext test;
  DictionaryReader reader(test.context, "runs.lex", kSearchBufferSize);
  reader.setWalkWidth(GetParam());
  const SearchRun run = runSearch(reader, SearchMode::PatternSearch, "*q*");
  EXPECT_EQ(run.words, expected.words);
  EXPECT_FALSE(reader.damaged());
  EXPECT_EQ(test.context.poll.pollCounter, expected.count);
}

}  // namespace
}  // namespace quandry::test_support

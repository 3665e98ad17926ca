/*
 * Checks score files in memory, then the lookups built on them. The first tests encode scores for
 * short word lists, read them back, and damage single bytes to see the fault named at its offset.
 * The LexScores tests write a dictionary and its score file under bare names while the fixture
 * holds a ScopedTempDir, and look words up by their letters. The last suite runs searches over a
 * whole dictionary and compares the score read at the place of each match with the one found by
 * its letters, with fitting scores and then with one word changed in place.
 */
#include "dictionary/score_file.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/lex_scores.h"
#include "dictionary/word_search.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::lexFileBytes;
using test_support::PrintTo;

// Refers to the string's own bytes, so the string must outlive the span. A temporary passed within
// one expression lasts until that expression ends.
std::span<const std::uint8_t> spanOf(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

/// The score file of a dictionary file's bytes holding `words` (in its order).
std::string scoreFileFor(const std::string& lex, const std::vector<std::string>& words,
                         const std::vector<std::uint8_t>& scores) {
  const std::vector<std::uint8_t> bytes = encodeScoreFile(spanOf(lex), words, scores);
  return std::string(bytes.begin(), bytes.end());
}

// A score for each of the eighteen words, given in the order inStreamOrder puts them in, not that
// of kEighteen.
struct PackingCase {
  const char* name;
  std::vector<std::uint8_t> scores;
  std::size_t extraBytes;  // after the head: palette and packed scores
};

class ScoreFilePacking : public ::testing::TestWithParam<PackingCase> {};

// Eighteen words, one score each; the file takes as few bits as the scores need.
const std::vector<std::string> kEighteen = {"a",    "i",    "an",   "as",   "at",   "in",   "ten",  "tea",  "eat",
                                            "bead", "bear", "dear", "ease", "east", "eats", "seat", "teas", "tease"};

// Shorter words first and then by letters, which keeps each section's words together as slotWords
// needs.
std::vector<std::string> inStreamOrder(std::vector<std::string> words) {
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return words;
}

TEST_P(ScoreFilePacking, KeepsEveryScoreInFewBits) {
  const std::vector<std::string> words = inStreamOrder(kEighteen);
  const std::string lex = lexFileBytes(words);
  const std::string file = scoreFileFor(lex, words, GetParam().scores);
  EXPECT_EQ(file.size(), kScoreHeaderBytes + GetParam().extraBytes);
  ScoreFileView view;
  const ScoreFileCheck verdict = readScoreFile(spanOf(file), view);
  ASSERT_TRUE(verdict.sound) << verdict.fault;
  EXPECT_TRUE(view.belongsTo(spanOf(lex).first(kIndexBytes), lex.size()));
  // Stops here on a wrong count, because the loop below indexes the case's scores by word number.
  ASSERT_EQ(view.wordCount, words.size());
  for (std::uint32_t i = 0; i < view.wordCount; ++i) EXPECT_EQ(view.scoreOf(i), GetParam().scores[i]) << words[i];
  EXPECT_TRUE(checkScoreFile(spanOf(file), spanOf(lex), words).sound);
}

// One score for all takes a palette byte and nothing more. Sixteen distinct scores take 16 palette
// bytes and 18 / 2 = 9 packed ones. In the last row 55 replaces the second 45, which makes
// seventeen distinct scores: no palette, and 18 bytes for 18 words.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreFilePacking,
    ::testing::Values(PackingCase{"OneScoreForAll", std::vector<std::uint8_t>(18, 50), 1},
                      PackingCase{"SixteenScoresInHalfBytes",
                                  {0, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 15, 25, 35, 45, 45, 0},
                                  16 + 9},
                      PackingCase{"SeventeenScoresInBytes",
                                  {0, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 15, 25, 35, 45, 55, 0},
                                  18}),
    [](const ::testing::TestParamInfo<PackingCase>& info) { return std::string(info.param.name); });

// The encoder still writes one palette entry here, as the reader requires at least one at 0 bits;
// no word entries follow it.
TEST(ScoreFile, OfNoWordsIsOnlyItsHead) {
  const std::string lex = lexFileBytes({});
  const std::string file = scoreFileFor(lex, {}, {});
  ScoreFileView view;
  EXPECT_TRUE(readScoreFile(spanOf(file), view).sound);
  EXPECT_EQ(view.wordCount, 0u);
  EXPECT_TRUE(checkScoreFile(spanOf(file), spanOf(lex), {}).sound);
}

// Only what follows the last dot goes, whatever its case. A dot in a folder's name, or one that
// begins the file's name, is not taken for an extension.
TEST(ScoreFileName, ReplacesTheDictionarysExtension) {
  EXPECT_EQ(scoreFileName("master.lex"), "master.scores");
  EXPECT_EQ(scoreFileName("/usr/share/quandry/Words.LEX"), "/usr/share/quandry/Words.scores");
  EXPECT_EQ(scoreFileName("lists.d/plain"), "lists.d/plain.scores");
  EXPECT_EQ(scoreFileName("dir/.lex"), "dir/.lex.scores");
}

// One byte to overwrite in a sound score file. The value must differ from the byte already there,
// or the file stays sound and the test fails.
struct FaultCase {
  const char* name;
  std::size_t offset;  // where the file is changed, and where the fault is named
  std::uint8_t value;
};

class ScoreFileFault : public ::testing::TestWithParam<FaultCase> {};

const std::vector<std::string> kFour = {"an", "as", "at", "ten"};

TEST_P(ScoreFileFault, IsFoundAtItsOffset) {
  const std::string lex = lexFileBytes(kFour);
  // The distinct scores make the palette 40, 60, 90, and the words' entries 2, 0, 0, 1 are packed
  // as 0x02, 0x10.
  std::string file = scoreFileFor(lex, kFour, {90, 40, 40, 60});
  file[GetParam().offset] = static_cast<char>(GetParam().value);
  const ScoreFileCheck verdict = checkScoreFile(spanOf(file), spanOf(lex), kFour);
  EXPECT_FALSE(verdict.sound);
  EXPECT_EQ(verdict.faultOffset, GetParam().offset) << verdict.fault;
  EXPECT_FALSE(verdict.fault.empty());
}

constexpr std::size_t kPackedAt = kScoreHeaderBytes + 3;  // after a palette of three

// Each change must be caught by the check for that very byte, before a later one reports another
// offset: 17 palette entries would also make the length wrong, but the palette's size is tested
// first. Word number 9 lies beyond the four words. The last palette score, 90, becomes 101. In the
// first packed byte 0x03 replaces 0x02, so the first word names entry 3 where only 0 to 2 exist.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreFileFault,
                         ::testing::Values(FaultCase{"NotAScoreFile", 0, 'X'}, FaultCase{"UnknownVersion", 4, 2},
                                           FaultCase{"UnknownBits", 5, 3}, FaultCase{"PaletteTooLarge", 6, 17},
                                           FaultCase{"SectionOutOfOrder", 20 + 4 * 27, 9},
                                           FaultCase{"SectionHashNotTheDictionarys", 20 + 1560 + 4 * 27, 9},
                                           FaultCase{"PaletteScoreOver100", kScoreHeaderBytes + 2, 101},
                                           FaultCase{"EntryBeyondThePalette", kPackedAt, 0x03}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(ScoreFile, OfAnotherDictionaryIsRefused) {
  const std::string lex = lexFileBytes(kFour);
  const std::string file = scoreFileFor(lex, kFour, {90, 40, 40, 60});
  const std::vector<std::string> other = {"an", "as", "at", "tea"};
  EXPECT_FALSE(checkScoreFile(spanOf(file), spanOf(lexFileBytes(other)), other).sound);
  // The same size and index, one word fewer in the count.
  const std::vector<std::string> three = {"an", "as", "at"};
  // The score file and the dictionary still fit each other; only the list handed in is shorter, so
  // the word count has to show it.
  EXPECT_FALSE(checkScoreFile(spanOf(file), spanOf(lex), three).sound);
  // Cut short.
  EXPECT_FALSE(checkScoreFile(spanOf(file).first(file.size() - 1), spanOf(lex), kFour).sound);
}

TEST(ScoreFile, EightBitScoreOver100IsRefused) {
  const std::vector<std::string> words = inStreamOrder(kEighteen);
  const std::string lex = lexFileBytes(words);
  std::string file = scoreFileFor(lex, words, {0, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 15, 25, 35, 45, 55, 0});
  // Seventeen distinct scores mean 8 bits and no palette, so the words' scores begin right after
  // the head and this is word 4. readScoreFile lets it pass, and the look at each word's entry
  // finds it.
  file[kScoreHeaderBytes + 4] = static_cast<char>(200);
  const ScoreFileCheck verdict = checkScoreFile(spanOf(file), spanOf(lex), words);
  EXPECT_FALSE(verdict.sound);
  EXPECT_EQ(verdict.faultOffset, kScoreHeaderBytes + 4);
}

// LexScores, on files in a folder.

class LexScoresTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each has a folder of its own.
  test_support::ScopedTempDir dir;
};

TEST_F(LexScoresTest, FindsEachWordsScoreInAnyOrder) {
  const std::vector<std::string> words = inStreamOrder(kEighteen);
  std::vector<std::uint8_t> scores;
  // Gives 0, 5, 10 and so on up to 85: all differ, so a score taken from a neighbouring word
  // shows.
  for (std::size_t i = 0; i < words.size(); ++i) scores.push_back(static_cast<std::uint8_t>(i * 5));
  const std::string lex = lexFileBytes(words);
  test_support::writeFile("words.lex", lex);
  test_support::writeFile("words.scores", scoreFileFor(lex, words, scores));
  LexScores table("words.lex");
  EXPECT_TRUE(table.scored());
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(table.find(words[i]), scores[i]) << words[i];
  // The same table is asked again from the last word to the first, so a lookup must not depend on
  // words coming in rising order.
  for (std::size_t i = words.size(); i-- > 0;) EXPECT_EQ(table.find(words[i]), scores[i]) << words[i];
  // -1 means the dictionary lacks the word, whereas a word it has without a score gives
  // kDefaultScore. The absent ones include one as long as words that are there, one longer than
  // all of them, the empty word and a capitalised one.
  for (const char* absent : {"ate", "b", "zz", "teases", "", "Tea", "eaten"}) EXPECT_EQ(table.find(absent), -1);
}

TEST_F(LexScoresTest, WithoutFittingScoresEveryWordScoresTheDefault) {
  const std::string lex = lexFileBytes(kFour);
  test_support::writeFile("words.lex", lex);
  {
    // The block ends this table before words.scores is written, so it is asked while there is no
    // score file.
    LexScores table("words.lex");
    EXPECT_FALSE(table.scored());
    EXPECT_EQ(table.find("at"), kDefaultScore);
    EXPECT_EQ(table.find("ate"), -1);
  }
  // The scores of the dictionary as it was before a word changed in place.
  const std::vector<std::string> before = {"an", "as", "at", "tea"};
  test_support::writeFile("words.scores", scoreFileFor(lexFileBytes(before), before, {1, 2, 3, 4}));
  // Only the changed section's words lose their scores.
  LexScores stale("words.lex");
  // The words of two letters are the same in both dictionaries, so their section's hash still fits
  // and the scores stay. "ten" stands where "tea" was, so its section's hash differs and the
  // default takes over.
  EXPECT_EQ(stale.find("an"), 1);
  EXPECT_EQ(stale.find("ten"), kDefaultScore);
  EXPECT_EQ(LexScores("missing.lex").find("at"), -1);
}

TEST_F(LexScoresTest, FindsWordsOfASectionInNoOrder) {
  // The format asks only for length and first letter in order.
  const std::vector<std::string> words = {"tie", "tea", "toe", "tan"};
  const std::string lex = lexFileBytes(words);
  test_support::writeFile("words.lex", lex);
  test_support::writeFile("words.scores", scoreFileFor(lex, words, {10, 20, 30, 40}));
  LexScores table("words.lex");
  EXPECT_EQ(table.find("tan"), 40);
  EXPECT_EQ(table.find("tie"), 10);
  EXPECT_EQ(table.find("toe"), 30);
  EXPECT_EQ(table.find("tea"), 20);
  EXPECT_EQ(table.find("tee"), -1);
}

TEST_F(LexScoresTest, ADamagedSectionScoresNothingOfIt) {
  const std::vector<std::string> words = {"an", "as", "at", "ten", "toe"};
  std::string lex = lexFileBytes(words);
  test_support::writeFile("words.scores", scoreFileFor(lex, words, {10, 20, 30, 40, 50}));
  lex.back() = '\x01';  // a prefix byte where toe's last letter was
  test_support::writeFile("words.lex", lex);
  LexScores table("words.lex");
  EXPECT_EQ(table.find("as"), 20);
  // Asks only that the score made for the undamaged section is not given; -1 and the default both
  // pass.
  EXPECT_NE(table.find("ten"), 40);
}

}  // namespace
}  // namespace quandry

namespace quandry {
namespace {

// Scores read by the place a search found each word at, against the same
// scores looked up by the word's letters: the default dictionary's words,
// with a score of their own for nearly every word (a byte each).

struct PlaceCase {
  const char* name;
  SearchMode mode;
  const char* pattern;
  const char* source;
  bool readsOn;  // reads from section to section without moving, through the middle
};

class ScoresByPlace : public ::testing::TestWithParam<PlaceCase> {
 protected:
  // Runs once for the whole suite, so the dictionary is dumped a single time and shared by all
  // cases. 37 and 101 have no common factor, so the scores run through all of 0 to 100 before
  // repeating and neighbouring words never score alike: a place that is off by one shows.
  static void SetUpTestSuite() {
    words_ = new std::vector<std::string>(test_support::dumpWords(QUANDRY_TEST_MASTER_LEX));
    for (std::size_t i = 0; i < words_->size(); ++i) scores_.push_back(static_cast<std::uint8_t>((i * 37) % 101));
  }
  static void TearDownTestSuite() { delete words_; }

  /// Every word the case's search finds, with its score by place and by letters.
  struct Scored {
    std::string word;
    LexScores::PlacedScore placed;
    int byLetters;
  };
  // Runs the case's search over the named dictionary and scores each match in both ways.
  std::vector<Scored> search(const char* lexName) {
    test_support::TestContext test;
    DictionaryReader reader(test.context, lexName, kSearchBufferSize);
    // Two tables, so that neither way of looking up can lean on what the other has read.
    LexScores byPlace(lexName);
    LexScores byLetters(lexName);
    EXPECT_TRUE(byPlace.scored());
    std::vector<Scored> found;
    WordSearch search(reader, WordQuery{GetParam().mode, GetParam().pattern, GetParam().source, 0, 0});
    char word[kWordBufferSize];
    while (search.next(word) == SearchStatus::Found) {
      // The place belongs to the match just found, so it is read before the next call to next().
      // The buffer is used again for each match, and the stored string is a copy.
      found.push_back({word, byPlace.scoreAt(search.place(), word), byLetters.find(word)});
    }
    EXPECT_FALSE(found.empty());
    return found;
  }

  test_support::ScopedTempDir dir_;
  static std::vector<std::string>* words_;
  static std::vector<std::uint8_t> scores_;
};

std::vector<std::string>* ScoresByPlace::words_ = nullptr;
std::vector<std::uint8_t> ScoresByPlace::scores_;

TEST_P(ScoresByPlace, AreThoseOfTheWordsThemselves) {
  const std::string lex = lexFileBytes(*words_);
  test_support::writeFile("words.lex", lex);
  test_support::writeFile("words.scores", scoreFileFor(lex, *words_, scores_));
  for (const Scored& match : search("words.lex")) {
    EXPECT_TRUE(match.placed.numbered) << match.word;
    EXPECT_EQ(match.placed.score, match.byLetters) << match.word;
  }
}

// A word changed in place (the index and size as they were) leaves the
// scores of its section's words out; a place read through that section
// cannot tell a later word's score, which its letters then give.
TEST_P(ScoresByPlace, StopAtASectionChangedInPlace) {
  const std::string lex = lexFileBytes(*words_);
  std::vector<std::string> changed = *words_;
  // A word of the middle of the dictionary whose last letter can change
  // without moving it or changing the file's shape.
  bool made = false;
  std::string changedLex;
  // Starts in the middle, so that searches reading through the dictionary pass the changed
  // section, and stops one short of the end because each word is compared with the one after it.
  for (std::size_t i = changed.size() / 2; i + 1 < changed.size() && !made; ++i) {
    std::string& word = changed[i];
    const std::string before = word;
    for (char c = static_cast<char>(before.back() + 1); c <= 'z' && !made; ++c) {
      word.back() = c;
      // The changed word must stay before the next one of the same length, or the order of the
      // words would break. Later letters would only be greater still, so the loop ends.
      if (word.size() != changed[i + 1].size() || word >= changed[i + 1]) break;
      changedLex = lexFileBytes(changed);
      // A new last letter can change how the words are stored, so the dictionary is built again
      // and accepted only if its size and index are as before. Otherwise the whole score file
      // would be refused, not one section.
      made = changedLex.size() == lex.size() && changedLex.compare(0, kIndexBytes, lex, 0, kIndexBytes) == 0;
    }
    // Puts the word back before the next is tried, so that exactly one word differs in the end.
    if (!made) word = before;
  }
  ASSERT_TRUE(made);
  test_support::writeFile("words.lex", changedLex);
  // Made from the unchanged dictionary, so just the changed word's section has a hash that does
  // not fit.
  test_support::writeFile("words.scores", scoreFileFor(lex, *words_, scores_));
  std::size_t untold = 0;
  for (const Scored& match : search("words.lex")) {
    // A negative score means the place could not tell. That is allowed here, but a score that is
    // given must be the right one.
    if (match.placed.score < 0) {
      ++untold;
      continue;
    }
    EXPECT_EQ(match.placed.score, match.byLetters) << match.word;
  }
  // Searches that can jump over the changed section may score every match, so only those that read
  // through it must meet a place without a score.
  if (GetParam().readsOn) {
    EXPECT_GT(untold, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Searches, ScoresByPlace,
    ::testing::Values(PlaceCase{"every_word", SearchMode::PatternSearch, "*", "", true},
                      PlaceCase{"ending", SearchMode::PatternSearch, "*ing", "", true},
                      PlaceCase{"first_letter", SearchMode::PatternSearch, "s*", "", false},
                      PlaceCase{"set_of_letters", SearchMode::PatternSearch, "*[!aeiou]s", "", true},
                      PlaceCase{"six_letters", SearchMode::PatternSearch, "??????", "", false},
                      PlaceCase{"anagram", SearchMode::AnagramSearch, "painters", "", false},
                      PlaceCase{"from_a_source", SearchMode::PatternSearch, "*", "stranglies", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

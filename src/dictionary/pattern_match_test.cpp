/*
 * Checks the pattern and anagram tests from two sides. Tables of cases pin down the pattern
 * functions one by one: splitting at the stars, finding a piece's first place, moving the cursor
 * past it, and the full match. A last test builds random patterns and words and holds matchLetters
 * to the answer of matchPattern, which serves as the reference there. Texts in the match and
 * anagram tables are written without the end marker and get it from field(), while pattern fields
 * and pieces handed over directly must spell out their own trailing blank.
 */
#include "dictionary/pattern_match.h"

#include <gtest/gtest.h>

#include <random>

namespace quandry {
namespace {

// The end marker is added here and the closing zero byte comes from c_str(), which together make
// the field form the matchers expect.
std::string field(const std::string& text) { return text + kEndMarker; }

// Takes the same two steps a caller must: split the field first, then match with the pieces of
// that same field. Pieces left from another pattern would give a wrong answer, because
// matchPattern takes what follows the first star from them.
bool patternFits(const std::string& pattern, const std::string& word) {
  const std::string patternField = field(pattern);
  PieceList pieces;
  splitPieces(patternField, pieces);
  return matchPattern(field(word).c_str(), patternField.c_str(), pieces);
}

struct MatchCase {
  const char* pattern;
  const char* word;
  bool fits;
};

// GoogleTest finds this overload through the namespace of the type and shows the case as text,
// where it would otherwise print the bytes of the struct.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.pattern << " / " << c.word; }

class MatchPattern : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchPattern, FitsAsTheWildcardsAllow) {
  EXPECT_EQ(patternFits(GetParam().pattern, GetParam().word), GetParam().fits)
      << GetParam().pattern << " / " << GetParam().word;
}

// The last piece carries the end marker, so it fits only at the word's end: "*ing" passes over the
// "ing" at 1 in "singing" and takes the one at 4. A '?' needs a character of the word and cannot
// stand on the marker: in "a*?b" against "ab" it takes the 'b', and nothing is left for the
// pattern's own 'b'.
INSTANTIATE_TEST_SUITE_P(Cases, MatchPattern,
                         ::testing::Values(MatchCase{"s?o?", "shoe", true}, MatchCase{"s?o?", "snap", false},
                                           MatchCase{"a*b*c", "abc", true}, MatchCase{"a*b*c", "abxc", true},
                                           MatchCase{"a*b*c", "axbyc", true}, MatchCase{"a*b*c", "acb", false},
                                           MatchCase{"ab*", "ab", true}, MatchCase{"a*", "a", true},
                                           MatchCase{"*", "", true}, MatchCase{"*ing", "ing", true},
                                           MatchCase{"*ing", "singing", true}, MatchCase{"*ing", "ingot", false},
                                           MatchCase{"*?ing", "bring", true}, MatchCase{"*?ing", "sing", true},
                                           MatchCase{"*?ing", "abcde", false}, MatchCase{"*?ing", "ing", false},
                                           MatchCase{"a*?b", "axb", true}, MatchCase{"a*?b", "ab", false},
                                           MatchCase{"*ab*b", "abb", true}, MatchCase{"*ab*b", "xabxb", true},
                                           MatchCase{"*ab*b", "xab", false}, MatchCase{"*a*", "banana", true},
                                           MatchCase{"*z*", "banana", false}, MatchCase{"b*n?n?", "banana", true},
                                           MatchCase{"?*?", "a", false}));

TEST(MatchPattern, RunOfStarsActsAsOne) {
  for (const char* word : {"a", "ba", "ab", "aa", "bab", "baa"}) {
    EXPECT_EQ(patternFits("**a", word), patternFits("*a", word)) << word;
    EXPECT_EQ(patternFits("b***a*", word), patternFits("b*a*", word)) << word;
  }
}

struct SplitCase {
  const char* patternField;
  PieceList pieces;
};

// The quotes make the trailing blank of the field visible in a failure message.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.patternField << '"'; }

class SplitPieces : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPieces, KeepsTheNonEmptyPartsAfterTheFirstStar) {
  // Starts with an old entry to show that splitPieces replaces the list's contents, even for "abc
  // ", which has no star and must leave it empty.
  PieceList pieces{"left over"};
  splitPieces(GetParam().patternField, pieces);
  EXPECT_EQ(pieces, GetParam().pieces);
}

// The text before the first star is not a piece, and empty parts between stars are dropped. The
// end marker stays, so "a* " still yields the piece " ", which matches at the end of the word.
INSTANTIATE_TEST_SUITE_P(Cases, SplitPieces,
                         ::testing::Values(SplitCase{"a*b*c ", {"b", "c "}}, SplitCase{"*** ", {" "}},
                                           SplitCase{"**a ", {"a "}}, SplitCase{"a* ", {" "}},
                                           SplitCase{"ab?* ?*c ", {" ?", "c "}}, SplitCase{"abc ", {}}));

struct PieceStartCase {
  const char* word;
  const char* piece;
  std::size_t cursor;
  std::size_t start;
};

void PrintTo(const PieceStartCase& c, std::ostream* os) {
  *os << '"' << c.piece << "\" in " << c.word << " from " << c.cursor;
}

class FindPieceStart : public ::testing::TestWithParam<PieceStartCase> {};

TEST_P(FindPieceStart, FindsTheFirstPlaceForTheFirstCharacter) {
  EXPECT_EQ(findPieceStart(field(GetParam().word).c_str(), GetParam().piece, GetParam().cursor), GetParam().start);
}

constexpr std::size_t kNone = std::string_view::npos;

// Only the piece's first character is tested: "?ing " from 4 in "bring" gives 4, although the rest
// could not follow there. From 5 only the end marker is left, which '?' does not accept but the
// piece " " does.
INSTANTIATE_TEST_SUITE_P(Cases, FindPieceStart,
                         ::testing::Values(PieceStartCase{"bring", "?ing ", 0, 0},
                                           PieceStartCase{"bring", "?ing ", 4, 4},
                                           PieceStartCase{"bring", "?ing ", 5, kNone},
                                           PieceStartCase{"bring", "ng ", 0, 3},
                                           PieceStartCase{"bring", "ng ", 4, kNone}, PieceStartCase{"bring", " ", 2, 5},
                                           PieceStartCase{"", " ", 0, 0}));

TEST(MatchPiece, MovesTheCursorJustPastThePiece) {
  const std::string word = field("xabxb");
  std::size_t cursor = 0;
  ASSERT_TRUE(matchPiece(word.c_str(), "ab", cursor));
  EXPECT_EQ(cursor, 3u);
  // The search goes on from 3, finds the 'b' at 4 and the end marker at 5, and so leaves the
  // cursor at 6, one past the marker.
  ASSERT_TRUE(matchPiece(word.c_str(), "b ", cursor));
  EXPECT_EQ(cursor, 6u);
  // From 4 on the field holds only "b ", so the "ab" at 1 must not be found again.
  cursor = 4;
  EXPECT_FALSE(matchPiece(word.c_str(), "ab", cursor));
}

struct AnagramCase {
  const char* pattern;
  const char* word;
  bool fits;
};

void PrintTo(const AnagramCase& c, std::ostream* os) { *os << c.pattern << " / " << c.word; }

class AnagramFits : public ::testing::TestWithParam<AnagramCase> {};

TEST_P(AnagramFits, EveryPatternLetterUsesUpOneWordLetter) {
  // anagramFits takes the word before the pattern, the other way round from the order in
  // AnagramCase.
  EXPECT_EQ(anagramFits(field(GetParam().word).c_str(), field(GetParam().pattern).c_str()), GetParam().fits)
      << GetParam().pattern << " / " << GetParam().word;
}

// Letters are used up one at a time: "aab" turns down "abb" because its second 'a' finds none
// left. Without a star the lengths in these cases are equal; "abc*" lets the 'i' and 'n' of
// "cabin" stay over.
INSTANTIATE_TEST_SUITE_P(Cases, AnagramFits,
                         ::testing::Values(AnagramCase{"nerdag", "danger", true}, AnagramCase{"nerdag", "garden", true},
                                           AnagramCase{"nerdag", "ranged", true}, AnagramCase{"nerdag", "gander", true},
                                           AnagramCase{"nerdag", "string", false}, AnagramCase{"a?c", "cab", true},
                                           AnagramCase{"a?c", "arc", true}, AnagramCase{"a?c", "abb", false},
                                           AnagramCase{"abc*", "cabin", true}, AnagramCase{"abc*", "abd", false},
                                           AnagramCase{"aab", "abb", false}, AnagramCase{"??", "xy", true}));

TEST(CountChar, ComparesUnsignedBytes) {
  EXPECT_EQ(countChar("a*b**", '*'), 3);
  // The literal is split because 'a' is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_EQ(countChar("\xff"
                      "a\xff",
                      '\xff'),
            2);
  EXPECT_EQ(countChar("", 'a'), 0);
}

}  // namespace
}  // namespace quandry

namespace quandry {
namespace {

TEST(MatchLetters, GivesMatchPatternsAnswerForEveryWordTheSearchTests) {
  // The fixed seed gives the same patterns and words on each run, so a failure can be repeated.
  std::mt19937 random(20261220);
  const std::string alphabet = "abcdeab?*";  // few letters, so that matches are common
  int matches = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string pattern;
    const int patternLength = 1 + static_cast<int>(random() % 7);
    for (int i = 0; i < patternLength; ++i) pattern += alphabet[random() % alphabet.size()];
    const std::string patternField = field(pattern);
    PieceList pieces;
    splitPieces(patternField, pieces);
    const LetterPattern compiled = makeLetterPattern(patternField, pieces);
    ASSERT_TRUE(compiled.usable) << pattern;

    // The search only tests words at least as long as the pattern's fixed part.
    const std::size_t fixed = pattern.size() - static_cast<std::size_t>(countChar(pattern, '*'));
    const bool star = pattern.find('*') != std::string::npos;
    // Keeps to what matchLetters requires: exactly the fixed length without a star, up to five
    // letters more with one. For "a*b?" the fixed part is 3, so the words have 3 to 8 letters.
    const std::size_t length = star ? fixed + random() % 6 : fixed;
    // Reached when the pattern is nothing but stars and no extra letters were drawn; an empty word
    // is left out.
    if (length == 0) continue;
    std::string word;
    for (std::size_t i = 0; i < length; ++i) word += static_cast<char>('a' + random() % 5);
    const std::string wordField = field(word);
    const bool expected = matchPattern(wordField.c_str(), patternField.c_str(), pieces);
    matches += expected;
    ASSERT_EQ(matchLetters(compiled, wordField.c_str(), length), expected) << pattern << " / " << word;
  }
  // Guards against a run in which nearly all words fail, where two matchers that turn everything
  // down would agree as well.
  EXPECT_GT(matches, 1000);  // the comparison saw plenty of both answers
}

}  // namespace
}  // namespace quandry

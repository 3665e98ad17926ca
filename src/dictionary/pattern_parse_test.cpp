/*
 * Checks parseWordPattern and usesPatternLanguage from tables of patterns. One table pairs a
 * pattern with the fault it must give and the offset the problem must report; a second takes
 * patterns that parse and compares the shortest and longest word lengths they allow. A last plain
 * test tells patterns that need the extended syntax from those that do not. Each table row runs as
 * a test of its own with a fresh ParsedPattern, so rows share no state.
 */
#include "dictionary/pattern_parse.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"

namespace quandry {
namespace {

// One pattern, the use it is parsed for and the outcome expected. The unnamed namespace keeps this
// type apart from the FaultCase of score_file_test.cpp, which has other fields.
struct FaultCase {
  const char* name;
  const char* pattern;
  PatternUse use;
  PatternFault fault;
  // Offset into the pattern, counting from 0. Rows that expect no fault hold 0 here, and it is not
  // compared for them.
  std::size_t at;
};

class PatternFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PatternFaults, AreFoundWhereTheyStand) {
  const FaultCase& c = GetParam();
  ParsedPattern parsed;
  const PatternProblem problem = parseWordPattern(c.pattern, c.use, parsed);
  EXPECT_EQ(problem.fault, c.fault) << c.pattern;
  // A sound pattern has no place to report, so the offset counts only where a fault is expected.
  if (c.fault != PatternFault::None) {
    EXPECT_EQ(problem.at, c.at) << c.pattern;
  }
}

constexpr PatternUse kWords = PatternUse::Words;
constexpr PatternUse kTiles = PatternUse::Tiles;

INSTANTIATE_TEST_SUITE_P(Table, PatternFaults,
                         ::testing::Values(
                             // Every kind of construct, well formed.
                             FaultCase{"Classes", "@#[sz][l-p][!stz][^a-cx]", kWords, PatternFault::None, 0},
                             FaultCase{"Group", "s<tra>*<a?2>", kWords, PatternFault::None, 0},
                             FaultCase{"Prefixes", "3-5:*&1-:*q*", kWords, PatternFault::None, 0},
                             FaultCase{"Ampersand", "*q*&????????", kWords, PatternFault::None, 0},
                             FaultCase{"TypedDigits", "3-5:s2", kWords, PatternFault::None, 0},
                             FaultCase{"UpperCase", "[A-C]<TE>", kWords, PatternFault::None, 0},
                             FaultCase{"AnagramClasses", "@#[aeiou]?*3", kTiles, PatternFault::None, 0},
                             // A pattern of today's characters never asks for lengths.
                             FaultCase{"LongPlain", "????????????????????", kWords, PatternFault::None, 0},
                             FaultCase{"ZeroRun", "0", kWords, PatternFault::None, 0},
                             // Sets.
                             FaultCase{"UnclosedSet", "ab[cd", kWords, PatternFault::UnclosedSet, 2},
                             FaultCase{"EmptySet", "a[]", kWords, PatternFault::EmptySet, 1},
                             FaultCase{"EmptyNegation", "[!]", kWords, PatternFault::EmptySet, 0},
                             FaultCase{"NothingLeft", "[^a-z]", kWords, PatternFault::EmptySet, 0},
                             FaultCase{"ReversedRange", "x[p-l]", kWords, PatternFault::ReversedRange, 2},
                             FaultCase{"RangeWithoutEnd", "[a-]", kWords, PatternFault::OpenRange, 2},
                             FaultCase{"RangeWithoutStart", "[-a]", kWords, PatternFault::OpenRange, 1},
                             FaultCase{"DigitInSet", "[a1]", kWords, PatternFault::BadSetCharacter, 2},
                             FaultCase{"BangNotFirst", "[a!b]", kWords, PatternFault::BadSetCharacter, 2},
                             FaultCase{"NestedSet", "[a[b]]", kWords, PatternFault::BadSetCharacter, 2},
                             // Groups.
                             FaultCase{"UnclosedGroup", "s<tra", kWords, PatternFault::UnclosedGroup, 1},
                             FaultCase{"EmptyGroup", "<>a", kWords, PatternFault::EmptyGroup, 0},
                             FaultCase{"StarInGroup", "<a*>", kWords, PatternFault::BadGroupCharacter, 2},
                             FaultCase{"ClassInGroup", "<a@>", kWords, PatternFault::BadGroupCharacter, 2},
                             FaultCase{"StrayBracket", "ab]", kWords, PatternFault::StrayClose, 2},
                             FaultCase{"StrayAngle", "a>", kWords, PatternFault::StrayClose, 1},
                             // Prefixes and lengths.
                             FaultCase{"PrefixWithoutColon", "3-5a", kWords, PatternFault::BadPrefix, 3},
                             FaultCase{"ReversedLengths", "5-3:*", kWords, PatternFault::ReversedLengths, 0},
                             FaultCase{"TooLongForAnyWord", "16-:*", kWords, PatternFault::NoLengthFits, 0},
                             FaultCase{"NoLengthAtAll", "0-0:*", kWords, PatternFault::NoLengthFits, 0},
                             FaultCase{"PrefixAgainstPlaces", "3-5:??????", kWords, PatternFault::NoLengthFits, 0},
                             FaultCase{"SidesOfTwoLengths", "???&????", kWords, PatternFault::NoLengthFits, 3},
                             FaultCase{"PrefixWithNothing", "3-5:", kWords, PatternFault::EmptySide, 0},
                             FaultCase{"DashFirst", "-5:*", kWords, PatternFault::Misplaced, 0},
                             FaultCase{"ColonAlone", "ab:c", kWords, PatternFault::Misplaced, 2},
                             FaultCase{"DashAfterLetter", "a3-5:*", kWords, PatternFault::Misplaced, 2},
                             // Both-of.
                             FaultCase{"TwoAmpersands", "a*&*b&*c", kWords, PatternFault::SecondAmpersand, 5},
                             FaultCase{"NothingBefore", "&abc", kWords, PatternFault::EmptySide, 0},
                             FaultCase{"NothingAfter", "abc&", kWords, PatternFault::EmptySide, 3},
                             // Characters out of place.
                             FaultCase{"BangOutside", "ab!", kWords, PatternFault::Misplaced, 2},
                             FaultCase{"CaretOutside", "^ab", kWords, PatternFault::Misplaced, 0},
                             FaultCase{"Blank", "a b", kWords, PatternFault::Misplaced, 1},
                             // Anagram tiles take the one-letter classes only.
                             FaultCase{"GroupInAnagram", "a<bc>", kTiles, PatternFault::NotInAnagram, 1},
                             FaultCase{"PrefixInAnagram", "3-5:abc", kTiles, PatternFault::NotInAnagram, 0},
                             FaultCase{"AmpersandInAnagram", "abc&*", kTiles, PatternFault::NotInAnagram, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pattern that parses and the word lengths it allows, both ends included. kNoLongest stands
// where a star leaves the length without an upper limit.
struct LengthCase {
  const char* pattern;
  int shortest;
  int longest;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside LengthCase. This table
// gives its rows no names, and the printed pattern is what identifies a failing one.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.pattern; }

class PatternLengthsOf : public ::testing::TestWithParam<LengthCase> {};

TEST_P(PatternLengthsOf, CombinePrefixesPlacesAndStars) {
  ParsedPattern parsed;
  // Stops the test here on a fault, since the lengths of a pattern that did not parse mean
  // nothing.
  ASSERT_FALSE(parseWordPattern(GetParam().pattern, PatternUse::Words, parsed).found());
  EXPECT_EQ(parsed.shortest, GetParam().shortest);
  EXPECT_EQ(parsed.longest, GetParam().longest);
}

// Each character of a group counts as it would outside: "s<tra>*" needs 1 + 3 letters, and in
// "<a2>" the digit stands for two places, giving 3. Both sides of an ampersand must hold at once:
// in "2-9:*ing&4-:*" the left side allows 3 to 9 and the right 4 or more, which leaves 4 to 9.
INSTANTIATE_TEST_SUITE_P(Table, PatternLengthsOf,
                         ::testing::Values(LengthCase{"s<tra>*", 4, kNoLongest}, LengthCase{"[bc]at", 3, 3},
                                           LengthCase{"3-5:*", 3, 5}, LengthCase{"5-:a*", 5, kNoLongest},
                                           LengthCase{"*q*&????????", 8, 8}, LengthCase{"2-9:*ing&4-:*", 4, 9},
                                           LengthCase{"<a2>", 3, 3}, LengthCase{"12", 12, 12}));

// Letters, `?` and `*` alone stay plain, while a single class sign such as "@" is enough to make a
// pattern extended.
TEST(PatternLanguage, IsToldApartFromPlainPatterns) {
  for (const char* plain : {"s?o?", "*a*e*i*o*u*", "nerdag", "*", "?????*"}) EXPECT_FALSE(usesPatternLanguage(plain));
  for (const char* extended : {"@", "#", "[bc]at", "<tra>", "3-5:*", "*q*&8"})
    EXPECT_TRUE(usesPatternLanguage(extended));
}

}  // namespace
}  // namespace quandry

/*
 * Checks the pattern tests, the trimming and the No Permutations rule against tables of literal
 * texts. The first two run as parameterized suites, one test per row, so a failing row is reported
 * by itself. The last loops over its rows inside a single test and names the failing one in its
 * message.
 */
#include "search/search_criteria.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace quandry {
namespace {

struct PatternKindCase {
  const char* text;
  bool multiWord;
  bool starsOnly;
};

class PatternKindTest : public ::testing::TestWithParam<PatternKindCase> {};

TEST_P(PatternKindTest, TellsPhrasesAndStarOnlyPatterns) {
  EXPECT_EQ(isMultiWordPattern(GetParam().text), GetParam().multiWord) << GetParam().text;
  EXPECT_EQ(isStarsOnlyPattern(GetParam().text), GetParam().starsOnly) << GetParam().text;
}

// "*" is stars-only but not multi-word and "abc!" is the reverse, so neither answer can be derived
// from the other.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternKindTest,
                         ::testing::Values(PatternKindCase{"", false, true}, PatternKindCase{"s?o?", false, false},
                                           PatternKindCase{"*", false, true},
                                           PatternKindCase{"?????? *???", true, false},
                                           PatternKindCase{"* *", true, true}, PatternKindCase{"!", true, true},
                                           PatternKindCase{"abc!", true, false}, PatternKindCase{"* * !", true, true}));

struct TrimCase {
  const char* text;
  const char* expected;
};

class TrimSpacesTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimSpacesTest, RemovesOuterSpacesOnly) {
  // trimSpaces writes into its argument, so the literal is copied first; strcpy checks no bounds,
  // so a case may have at most 39 characters.
  char text[40];
  std::strcpy(text, GetParam().text);
  trimSpaces(text);
  EXPECT_STREQ(text, GetParam().expected) << "from '" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(Texts, TrimSpacesTest,
                         ::testing::Values(TrimCase{"", ""}, TrimCase{"   ", ""}, TrimCase{"  s?o?  ", "s?o?"},
                                           TrimCase{"a  b", "a  b"}, TrimCase{" * * ", "* *"}, TrimCase{"abc", "abc"}));

TEST(SearchCriteriaTest, NoPermutationsIsOfferedForMultiWordPatternsOfStarsOnly) {
  // The two "* *" rows differ only in the flag: with multiWord false nothing is offered, although
  // the text holds a space.
  const struct {
    const char* typed;
    bool multiWord;
    bool offered;
  } cases[] = {{"* *", true, true},  {"* !", true, true},   {"!", true, true},    {"*", false, false},
               {"a *", true, false}, {"?? *", true, false}, {"* *", false, false}};
  for (const auto& c : cases) {
    SearchCriteria criteria;
    std::strcpy(criteria.typedPattern, c.typed);
    criteria.multiWord = c.multiWord;
    EXPECT_EQ(noPermutationsOffered(criteria), c.offered) << c.typed << (c.multiWord ? " multi-word" : "");
  }
}

}  // namespace
}  // namespace quandry

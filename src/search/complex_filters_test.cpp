/*
 * Runs the letter filters over tables of criteria and compares each answer with the one written in
 * the table. FilterTest holds one SearchCriteria that setCriteria fills, and the parameterised
 * fixtures derive from it, each paired with its own case type. A test body fills the criteria from
 * the case, calls the function under test and checks the result. Several bodies then check that
 * the criteria came through unchanged, since the functions mark or remove letters in working
 * copies.
 */
#include "search/complex_filters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "search/search_criteria.h"

namespace quandry {
namespace {

/// Table cases print as their names in failure messages.
template <typename Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this by argument-dependent lookup. The constraint limits it to types with a
// name member, so OverlapCase, which has none, does not use it.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The strict comparison leaves a byte for the terminator. ASSERT_LT returns from this function
// alone: a text that is too long fails the test and leaves the field as it was, but the calling
// test body still runs on.
void setText(char* field, std::size_t room, const char* text) {
  ASSERT_LT(std::strlen(text), room);
  std::strcpy(field, text);
}

class FilterTest : public ::testing::Test {
 protected:
  // Puts the same text in pattern and typedPattern, without tidying or expanding it, so a table
  // must give the pattern in the form the filters read. sourceLetters is not touched here.
  void setCriteria(const char* pattern, const char* source, const char* include = "", const char* exclude = "") {
    SearchCriteria& c = criteria;
    setText(c.pattern, sizeof c.pattern, pattern);
    setText(c.typedPattern, sizeof c.typedPattern, pattern);
    setText(c.source, sizeof c.source, source);
    setText(c.include, sizeof c.include, include);
    setText(c.exclude, sizeof c.exclude, exclude);
    // Worked out from the pattern rather than given by the table, because findCriteriaProblem lets
    // capitals excuse a short Source only when this is false.
    c.multiWord = isMultiWordPattern(pattern);
  }

  // GoogleTest builds a new fixture for each test, so no case sees the criteria of another. Within
  // one test, a further setCriteria call overwrites the earlier texts.
  SearchCriteria criteria;
};

// --- filterMatch -----------------------------------------------------------

struct MatchCase {
  // Becomes the last part of the test's name, so it must be unique in its table and made of
  // letters, digits or underscores.
  const char* name;
  // Case matters here: a capital serves repeatedly and also switches off the TooLong answer.
  const char* source;
  // Repeated letters count. With "ee", "ten" holds one e and is rejected, while "tree" holds two
  // and passes.
  const char* include;
  // Tested last: "fiats" satisfies the Source and the Include letter "s", yet is still rejected
  // for the "t" given here.
  const char* exclude;
  // Must be in lower case when a Source is given, since any other character is then rejected.
  const char* word;
  FilterResult expected;
};

class FilterMatchTest : public FilterTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(FilterMatchTest, DecidesTheWord) {
  const MatchCase& c = GetParam();
  // filterMatch does not look at the pattern, so "*" merely fills the field.
  setCriteria("*", c.source, c.include, c.exclude);
  EXPECT_EQ(filterMatch(criteria, c.word), c.expected);
  // The criteria are only read.
  EXPECT_STREQ(criteria.source, c.source);
  EXPECT_STREQ(criteria.include, c.include);
}

using R = FilterResult;
// Length is judged before letters: "abca" has 4 letters against the 3 of "abc", so the answer is
// TooLong, not Reject. With "tredfasia", "deter" takes d, e and t, then finds no second e and is
// rejected. With "aA", the first a of "aaaa" uses up the small letter and the other three find the
// capital, which is never used up. In "b#", the b turns into the used-up mark '#', which the
// word's own '#' would match if non-letters were not refused first.
INSTANTIATE_TEST_SUITE_P(
    Words, FilterMatchTest,
    ::testing::Values(MatchCase{"EmptyCriteriaAcceptEveryWord", "", "", "", "zebra", R::Accept},
                      MatchCase{"WordMadeFromSourceIsAccepted", "tredfasia", "", "", "fated", R::Accept},
                      MatchCase{"WordUsingEverySourceLetterIsAccepted", "tab", "", "", "bat", R::Accept},
                      MatchCase{"LetterNeededTwiceButGivenOnceIsRejected", "tredfasia", "", "", "deter", R::Reject},
                      MatchCase{"LetterMissingFromSourceIsRejected", "tredfasia", "", "", "fumes", R::Reject},
                      MatchCase{"WordLongerThanLowerCaseSourceEndsTheFile", "abc", "", "", "abca", R::TooLong},
                      MatchCase{"LongerWordEndsTheFileEvenIfItsLettersFit", "abc", "", "", "cabbage", R::TooLong},
                      MatchCase{"CapitalLetterServesAnyNumberOfTimes", "Ab", "", "", "aaab", R::Accept},
                      MatchCase{"CapitalLetterDoesNotExtendOtherLetters", "Ab", "", "", "abb", R::Reject},
                      MatchCase{"LowerCaseCopyServesBeforeTheCapital", "aA", "", "", "aaaa", R::Accept},
                      MatchCase{"CapitalSourceTestsLongerWordsInsteadOfEnding", "Xyz", "", "", "xxxxxyz", R::Accept},
                      MatchCase{"CapitalSourceStillRejectsForeignLetters", "Xyz", "", "", "xxxxxyq", R::Reject},
                      MatchCase{"UsedUpMarkNeverStandsForACharacter", "ab", "", "", "b#", R::Reject},
                      MatchCase{"NonLetterNeverComesFromTheSource", "ab", "", "", "a'", R::Reject},
                      MatchCase{"IncludeLetterGivenTwiceNeedsTwoOccurrences", "", "ee", "", "ten", R::Reject},
                      MatchCase{"IncludeLetterGivenTwiceMetByTwo", "", "ee", "", "tree", R::Accept},
                      MatchCase{"IncludeLetterGivenOnceMetByMany", "", "e", "", "teepee", R::Accept},
                      MatchCase{"EveryIncludeLetterIsNeeded", "", "eax", "", "tea", R::Reject},
                      MatchCase{"IncludeLettersInAnyOrder", "", "tae", "", "eat", R::Accept},
                      MatchCase{"ExcludeLetterRejects", "", "", "xz", "fox", R::Reject},
                      MatchCase{"WordWithoutExcludeLettersPasses", "", "", "xz", "fog", R::Accept},
                      MatchCase{"SourceAndIncludeBothApply", "tredfasia", "s", "", "fated", R::Reject},
                      MatchCase{"SourceIncludeAndExcludePass", "tredfasia", "s", "e", "fiats", R::Accept},
                      MatchCase{"ExcludeAppliesAfterSourceAndInclude", "tredfasia", "s", "t", "fiats", R::Reject},
                      MatchCase{"LongUserWordWithoutSourceIsTested", "", "ii", "", "antidisestablishing", R::Accept}),
    [](const auto& info) { return info.param.name; });

// The capital stands last in the second text, so a scan that stopped early would miss it. An empty
// Source has no capital.
TEST_F(FilterTest, SourceHasCapitalSeesAnyUpperCaseLetter) {
  setCriteria("*", "tredfasia");
  EXPECT_FALSE(sourceHasCapital(criteria));
  setCriteria("*", "tredfasiA");
  EXPECT_TRUE(sourceHasCapital(criteria));
  setCriteria("*", "");
  EXPECT_FALSE(sourceHasCapital(criteria));
}

// --- includeExcludeOverlap ---------------------------------------------------

struct OverlapCase {
  const char* include;
  const char* exclude;
  bool overlap;
};

// The cases carry no name, and the suite is given no name generator, so GoogleTest numbers them.
class OverlapTest : public FilterTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, FindsASharedLetter) {
  setCriteria("*", "", GetParam().include, GetParam().exclude);
  // The two letter lists are added to the failure message to show which numbered case failed.
  EXPECT_EQ(includeExcludeOverlap(criteria), GetParam().overlap) << GetParam().include << " / " << GetParam().exclude;
}

// An empty list on either side shares nothing. The shared letter is placed last in "xya" and
// "mnopq", so the whole of Exclude has to be searched.
INSTANTIATE_TEST_SUITE_P(Letters, OverlapTest,
                         ::testing::Values(OverlapCase{"", "", false}, OverlapCase{"abc", "", false},
                                           OverlapCase{"", "abc", false}, OverlapCase{"abc", "xyz", false},
                                           OverlapCase{"abc", "xya", true}, OverlapCase{"q", "mnopq", true}));

// --- checkSearchCriteria -----------------------------------------------------

struct CriteriaCase {
  const char* name;
  const char* pattern;
  const char* source;
  // One problem at most is reported, and a missing letter comes before a pattern that is too long.
  CriteriaProblem expected;
};

class CriteriaTest : public FilterTest, public ::testing::WithParamInterface<CriteriaCase> {};

TEST_P(CriteriaTest, FindsTheProblem) {
  const CriteriaCase& c = GetParam();
  setCriteria(c.pattern, c.source);
  EXPECT_EQ(findCriteriaProblem(criteria), c.expected);
  // Letters are crossed off in a copy while the pattern is checked, and the Source itself must
  // keep them for the search that follows.
  EXPECT_STREQ(criteria.source, c.source);
}

using P = CriteriaProblem;
INSTANTIATE_TEST_SUITE_P(
    Criteria, CriteriaTest,
    ::testing::Values(CriteriaCase{"EmptySourcePassesAnything", "xyz??????", "", P::None},
                      CriteriaCase{"SourceHelpExamplePasses", "?????*", "tredfasia", P::None},
                      CriteriaCase{"PatternLetterMissingFromSource", "s?o?", "tredfasia", P::LetterNotInSource},
                      CriteriaCase{"PatternLetterTwiceNeedsItTwice", "e?e", "eab", P::LetterNotInSource},
                      CriteriaCase{"PatternLetterTwiceFoundTwice", "e?e", "eeb", P::None},
                      CriteriaCase{"CapitalSourceLetterIsUsedUpOnce", "aa", "Ab", P::LetterNotInSource},
                      CriteriaCase{"CapitalSourceLetterServesOnce", "a?", "Ab", P::None},
                      CriteriaCase{"PatternLongerThanSource", "??????", "abcde", P::PatternLongerThanSource},
                      CriteriaCase{"PatternAsLongAsSource", "?????", "abcde", P::None},
                      CriteriaCase{"StarsDoNotCount", "?*?*?*", "abc", P::None},
                      CriteriaCase{"CapitalLetsSingleWordBeLonger", "??????", "Abcde", P::None},
                      CriteriaCase{"CapitalDoesNotHelpAPhrase", "??? ???", "Abcde", P::PatternLongerThanSource},
                      CriteriaCase{"WordsOfAPhraseCountTogether", "ab ???", "abcd", P::PatternLongerThanSource},
                      CriteriaCase{"PhraseWithinTheSource", "ab ???", "abcde", P::None},
                      CriteriaCase{"CountStopsAtTheBang",
                                   "??"
                                   "!???",
                                   "abc", P::None},
                      CriteriaCase{"MissingLetterIsReportedFirst", "z?????", "abc", P::LetterNotInSource}),
    [](const auto& info) { return info.param.name; });

TEST(CriteriaProblemLines, EachProblemHasItsMessage) {
  EXPECT_TRUE(criteriaProblemLines(CriteriaProblem::None).empty());
  // The sizes are asserted, not merely expected, so that the indexing below is not reached with
  // too few lines.
  ASSERT_EQ(criteriaProblemLines(CriteriaProblem::LetterNotInSource).size(), 5u);
  ASSERT_EQ(criteriaProblemLines(CriteriaProblem::PatternLongerThanSource).size(), 5u);
  EXPECT_STREQ(criteriaProblemLines(CriteriaProblem::LetterNotInSource)[2], "");
  EXPECT_STREQ(criteriaProblemLines(CriteriaProblem::PatternLongerThanSource)[4], "search criteria.");
}

// --- removePatternLetters ----------------------------------------------------

struct RemoveCase {
  const char* name;
  // Given as takeSourceEntry would leave it, in lower case with the vowels in front.
  const char* sourceLetters;
  const char* pattern;
  const char* expected;
};

class RemoveLettersTest : public FilterTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveLettersTest, LeavesTheLettersThePatternDoesNotName) {
  const RemoveCase& c = GetParam();
  setCriteria(c.pattern, "");
  // Set directly, because removePatternLetters reads sourceLetters and not source, which
  // setCriteria leaves empty here.
  std::strcpy(criteria.sourceLetters, c.sourceLetters);
  char remaining[kRemainingLettersRoom];
  // Filled with a character that no case contains, so the text and its terminator must both come
  // from the call.
  std::memset(remaining, '%', sizeof remaining);
  removePatternLetters(criteria, remaining);
  EXPECT_STREQ(remaining, c.expected);
  EXPECT_STREQ(criteria.sourceLetters, c.sourceLetters);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, RemoveLettersTest,
    ::testing::Values(RemoveCase{"PatternWithoutLettersLeavesAll", "eaiatrdfs", "????? *!", "eaiatrdfs"},
                      RemoveCase{"NamedLettersTakeOneOccurrenceEach", "eaiatrdfs", "s???? *a", "eiatrdf"},
                      RemoveCase{"LetterNamedTwiceTakesTwo", "aab", "aa ?", "b"},
                      RemoveCase{"LetterNamedMoreOftenThanHeldTakesWhatThereIs", "ab", "aaa", "b"},
                      RemoveCase{"LetterNotInSourceChangesNothing", "eab", "z? q", "eab"},
                      RemoveCase{"OrderOfWhatRemainsIsKept", "eiobcdfg", "d* c", "eiobfg"},
                      RemoveCase{"FullSourceFitsTheBuffer", "aaaaaaaaaabbbbbbbbbbccccccccccdddddddddd", "b",
                                 "aaaaaaaaaabbbbbbbbbccccccccccdddddddddd"},
                      RemoveCase{"EmptySourceGivesNothing", "", "abc", ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quandry

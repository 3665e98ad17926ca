/*
 * Runs typed entries through criteriaFromEntries and checks both the verdict and how far the
 * criteria were filled when a refusal came. A table holds one success or refusal per row, and the
 * tests after it check the spelling in which entries are kept and the message lines of the
 * problems. The mode tests set criteria by hand instead and call takePatternMode, whose effect
 * depends on the mode stored before the call as well as on the typed pattern. clearEntries is
 * tried on criteria made from entries.
 */
#include "search/criteria_entries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "search/complex_filters.h"
#include "search/pattern_syntax.h"
#include "search/search_criteria.h"

namespace quandry {
namespace {

// One row: the entries and what the criteria must hold afterwards, refused or not. An expected
// empty string means that the step filling it was not completed or had nothing to take.
struct EntriesCase {
  const char* name;
  RawEntries entries;
  EntryProblem problem;
  const char* typedPattern;  // as kept
  const char* pattern;       // as expanded
  const char* sourceLetters;
  bool multiWord;
  bool noPermutationsOffered;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the struct's bytes.
void PrintTo(const EntriesCase& c, std::ostream* os) { *os << c.name; }

class CriteriaFromEntriesTest : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(CriteriaFromEntriesTest, TidiesChecksAndFillsTheCriteria) {
  const EntriesCase& c = GetParam();
  const EntriesOutcome outcome = criteriaFromEntries(c.entries);
  EXPECT_EQ(outcome.problem, c.problem);
  // The fields are compared after a refusal too, which pins the order of the steps: moving a check
  // earlier or later changes what is already filled.
  EXPECT_STREQ(outcome.criteria.typedPattern, c.typedPattern);
  EXPECT_STREQ(outcome.criteria.pattern, c.pattern);
  EXPECT_STREQ(outcome.criteria.sourceLetters, c.sourceLetters);
  EXPECT_EQ(outcome.criteria.multiWord, c.multiWord);
  // Worked out from the filled criteria, not from the switch in the entries: the row that sets No
  // Permutations beside a pattern with letters still expects false.
  EXPECT_EQ(noPermutationsOffered(outcome.criteria), c.noPermutationsOffered);
}

using E = EntryProblem;
// 35 wildcards between blanks: the longest pattern, once it is trimmed.
constexpr const char* kLongPadded = "  ???????????????????????????????????   ";
// With its blanks the padded pattern is 40 characters long, so it passes the limit of 35 only if
// trimming comes before the length check.
constexpr const char* kLongest = "???????????????????????????????????";

INSTANTIATE_TEST_SUITE_P(
    Entries, CriteriaFromEntriesTest,
    ::testing::Values(
        EntriesCase{"CaseAndDigitsOfASingleWord", {"S2p*", "Spade"}, E::None, "s2p*", "s??p*", "aespd", false, false},
        EntriesCase{
            "CutAfterTheBangThenTrimmed", {" ** ! abc ", "abcdef"}, E::None, "** !", "** !", "aebcdf", true, true},
        EntriesCase{
            "LettersMakeAPhraseOfferNoSwitch", {"ab ???", "abcde"}, E::None, "ab ???", "ab ???", "aebcd", true, false},
        EntriesCase{"TrimmedBeforeItsLengthIsJudged", {kLongPadded}, E::None, kLongest, kLongest, "", false, false},
        EntriesCase{
            "TypedPastTheField", {"abcdefghijklmnopqrstuvwxyzabcdefghij"}, E::PatternTooLong, "", "", "", false, false},
        EntriesCase{"ExpandedPastTheLimit", {"a35"}, E::PatternTooLong, "a35", "", "", false, false},
        EntriesCase{"OnlyBlanks", {"   "}, E::PatternMandatory, "", "", "", false, false},
        EntriesCase{"SourceOfOtherCharacters", {"*", "ab1"}, E::SourceNotLetters, "*", "*", "", false, false},
        EntriesCase{"IncludeOfOtherCharacters", {"*", "", "a-b"}, E::LettersNotLetters, "*", "*", "", false, false},
        EntriesCase{"LettersWithAPhrase", {"* *", "", "a"}, E::LettersInPhrase, "* *", "* *", "", true, true},
        EntriesCase{"UseAllWithOneWord", {"*", "abc", "", "", true}, E::UseAllInSingleWord, "*", "*", "", false, false},
        EntriesCase{"NoPermutationsWithLetters",
                    {"ab *", "abc", "", "", false, true},
                    E::NoPermutationsNotShown,
                    "ab *",
                    "ab *",
                    "",
                    true,
                    false},
        EntriesCase{"IncludedAndExcluded", {"*", "", "Ab", "xB"}, E::IncludeExcludeOverlap, "*", "*", "", false, false},
        EntriesCase{"PatternLetterNotInSource",
                    {"s?o?", "tredfasia"},
                    E::LetterNotInSource,
                    "s?o?",
                    "s?o?",
                    "eaiatrdfs",
                    false,
                    false},
        EntriesCase{"PatternLongerThanSource",
                    {"??????", "abcde"},
                    E::PatternLongerThanSource,
                    "??????",
                    "??????",
                    "aebcd",
                    false,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both switches need a phrase, and No Permutations one without letters, so "* *" lets them through
// together. Include and Exclude need a one-word pattern, hence the second call.
TEST(CriteriaFromEntries, KeepsTheSourceAsTypedAndTheLettersLowerCased) {
  const EntriesOutcome outcome = criteriaFromEntries({"* *", "StRanGe", "", "", true, true});
  EXPECT_EQ(outcome.problem, EntryProblem::None);
  EXPECT_STREQ(outcome.criteria.source, "StRanGe");
  EXPECT_TRUE(outcome.criteria.useAllSource);
  EXPECT_TRUE(outcome.criteria.noPermutations);
  const EntriesOutcome letters = criteriaFromEntries({"*", "", "AB", "Xy"});
  EXPECT_STREQ(letters.criteria.include, "ab");
  EXPECT_STREQ(letters.criteria.exclude, "xy");
}

// Comparing data() checks that the very same lines are handed out, not merely equal text.
TEST(EntryProblemLines, TheFormsRefusalsHaveTheirMessages) {
  EXPECT_EQ(entryProblemLines(EntryProblem::PatternTooLong).data(), kPatternTooLongLines);
  EXPECT_EQ(entryProblemLines(EntryProblem::PatternMandatory).data(), kPatternMandatoryLines);
  EXPECT_EQ(entryProblemLines(EntryProblem::IncludeExcludeOverlap).data(), kIncludeExcludeOverlapLines);
  EXPECT_EQ(entryProblemLines(EntryProblem::LetterNotInSource).data(),
            criteriaProblemLines(CriteriaProblem::LetterNotInSource).data());
  EXPECT_EQ(entryProblemLines(EntryProblem::PatternLongerThanSource).data(),
            criteriaProblemLines(CriteriaProblem::PatternLongerThanSource).data());
  for (EntryProblem quiet : {E::None, E::SourceNotLetters, E::LettersNotLetters, E::LettersInPhrase,
                             E::UseAllInSingleWord, E::NoPermutationsNotShown}) {
    EXPECT_TRUE(entryProblemLines(quiet).empty());
  }
}

}  // namespace
}  // namespace quandry

namespace quandry {
namespace {

// The mode is given apart from the pattern so that the two can disagree, as they do just after the
// user edits it. Letters and switches all start set, so whatever is dropped shows.
SearchCriteria criteriaWith(const char* typed, bool multiWord) {
  SearchCriteria criteria;
  std::strcpy(criteria.typedPattern, typed);
  std::strcpy(criteria.include, "ab");
  std::strcpy(criteria.exclude, "c");
  criteria.multiWord = multiWord;
  criteria.useAllSource = true;
  criteria.noPermutations = true;
  return criteria;
}

// The result is the mode before the call, while the flag already holds the new one.
TEST(TakePatternMode, APhraseDropsTheLettersAndASwitchItDoesNotOffer) {
  SearchCriteria criteria = criteriaWith("ab *", false);
  EXPECT_FALSE(takePatternMode(criteria, false)) << "it was not multi-word before";
  EXPECT_TRUE(criteria.multiWord);
  EXPECT_STREQ(criteria.include, "");
  EXPECT_STREQ(criteria.exclude, "");
  EXPECT_FALSE(criteria.noPermutations) << "letters in the pattern: the switch is not offered";
  EXPECT_TRUE(criteria.useAllSource);
}

TEST(TakePatternMode, StarsKeepNoPermutations) {
  SearchCriteria criteria = criteriaWith("* *", true);
  EXPECT_TRUE(takePatternMode(criteria, false)) << "it was multi-word before";
  EXPECT_TRUE(criteria.noPermutations);
}

// The switches go only on the change from phrase to single word.
TEST(TakePatternMode, BackToOneWordTurnsTheSwitchesOffAndKeepsTheLetters) {
  SearchCriteria criteria = criteriaWith("abc", true);
  takePatternMode(criteria, false);
  EXPECT_FALSE(criteria.multiWord);
  EXPECT_FALSE(criteria.useAllSource);
  EXPECT_FALSE(criteria.noPermutations);
  EXPECT_STREQ(criteria.include, "ab");
  // Single-word before and after: even Use All Source stays on, though criteriaFromEntries would
  // refuse it with one word.
  SearchCriteria still = criteriaWith("abc", false);
  takePatternMode(still, false);
  EXPECT_TRUE(still.useAllSource) << "a mode that did not change keeps everything";
  EXPECT_STREQ(still.exclude, "c");
}

TEST(ClearEntries, EmptiesEveryEntryButKeepsTheSubsets) {
  SearchCriteria criteria = criteriaFromEntries({"* *", "abc", "", "", true, true}).criteria;
  // Set by hand, so that its survival can be told from a reset to a fresh SearchCriteria.
  criteria.subsetsBuilt = true;
  clearEntries(criteria);
  for (const char* text : {criteria.typedPattern, criteria.pattern, criteria.source, criteria.sourceLetters,
                           criteria.include, criteria.exclude}) {
    EXPECT_STREQ(text, "");
  }
  EXPECT_FALSE(criteria.multiWord || criteria.useAllSource || criteria.noPermutations);
  EXPECT_TRUE(criteria.subsetsBuilt);
}

}  // namespace
}  // namespace quandry

/*
 * Checks the mask test for whether a word fits a pool of letters against the exact count, and
 * checks that a pool's counts, size, mask and text stay in step as characters are taken and added.
 * The table cases put each pool and word through both holds and fitsCounts, so the two cannot
 * drift apart unnoticed.
 */
#include "dictionary/letter_counts.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"

namespace quandry {
namespace {

struct FitCase {
  const char* name;
  const char* pool;
  const char* word;
  bool fits;
};

class LetterCountsFitTest : public ::testing::TestWithParam<FitCase> {};

// The masks and the exact test agree with taking the word's letters one by one.
TEST_P(LetterCountsFitTest, FitsExactlyWhenThePoolHoldsEveryLetterAsOften) {
  const FitCase& c = GetParam();
  const LetterCounts pool = LetterCounts::of(c.pool);
  EXPECT_EQ(pool.holds(c.word), c.fits);
  // For "sass" and the pool "ssaa" the masks alone would pass: both letters are held twice, so
  // only kExactCheck is left missing and holds decides, finding two s where three are needed.
  EXPECT_EQ(fitsCounts(needMask(c.word), pool, c.word), c.fits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterCountsFitTest,
    ::testing::Values(
        FitCase{"DistinctLetters", "garden", "danger", true}, FitCase{"LetterMissing", "garden", "dangers", false},
        FitCase{"TwiceNeedsTwice", "aab", "aba", true}, FitCase{"TwiceFromOnce", "ab", "aba", false},
        FitCase{"ThreeTimesFromTwo", "ssaass", "sass", true}, FitCase{"ThreeTimesFromTwoOnly", "ssaa", "sass", false},
        FitCase{"FourTimes", "mississippi", "ssss", true}, FitCase{"FiveTimesFromFour", "mississippi", "sssss", false},
        FitCase{"OtherCharacterHeld", "teA", "Tea", false}, FitCase{"OtherCharacterMatched", "Tea", "Tea", true},
        FitCase{"OtherCharacterTwice", "Tea", "TTea", false}, FitCase{"EmptyWord", "", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LetterCountsTest, TakingLettersKeepsTheMaskAndTheVowelTest) {
  LetterCounts pool = LetterCounts::of("tseat");
  EXPECT_EQ(pool.size, 5);
  EXPECT_TRUE(pool.hasVowel());
  // The count of t goes from 2 to 1 and clears only its bit for twice; e and a drop to 0 and clear
  // their bits for once.
  pool.takeLetters("eat", 3);
  EXPECT_EQ(pool.size, 2);
  EXPECT_EQ(pool.text(), "st");
  EXPECT_FALSE(pool.hasVowel()) << "the only vowels were taken";
  EXPECT_EQ(pool.have, LetterCounts::of("st").have);
  EXPECT_FALSE(fitsCounts(needMask("tt"), pool, "tt")) << "one t was taken";
  pool.add("ay");
  EXPECT_TRUE(pool.hasVowel());
  EXPECT_EQ(pool.text(), "ayst") << "vowels first, then the other letters";
}

TEST(LetterCountsTest, OtherCharactersAreTakenAndContained) {
  // The capital and the apostrophe go to others, so text puts them after a and b.
  LetterCounts pool = LetterCounts::of("aB'b");
  EXPECT_EQ(pool.size, 4);
  EXPECT_EQ(pool.text(), "abB'");
  EXPECT_TRUE(pool.contains(LetterCounts::of("B")));
  EXPECT_FALSE(pool.contains(LetterCounts::of("BB")));
  EXPECT_FALSE(pool.contains(LetterCounts::of("aa")));
  pool.take("'B");
  EXPECT_EQ(pool.text(), "ab");
  EXPECT_EQ(pool.size, 2);
}

TEST(LetterCountsTest, NeedMaskAsksForTheExactTestOnlyWhenItMust) {
  EXPECT_EQ(needMask("aba") & kExactCheck, 0u);
  EXPECT_NE(needMask("abaa") & kExactCheck, 0u);
  // The character '{' comes straight after 'z' in ASCII, the nearest miss above the range.
  EXPECT_NE(needMask("ab{") & kExactCheck, 0u);
  EXPECT_EQ(needMask("ab"), (std::uint64_t{1} << 0) | (std::uint64_t{1} << 1));
  EXPECT_EQ(needMask("aa"), (std::uint64_t{1} << 0) | (std::uint64_t{1} << 32));
}

}  // namespace
}  // namespace quandry

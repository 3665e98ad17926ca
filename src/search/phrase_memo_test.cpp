/*
 * Checks the phrase memo in two halves: pool numbers, which must be distinct, reversible and
 * reducible by a word's weight, and the memo itself, which must give back kept steps and starts.
 * The memo tests write through keep with a Writer, then look levels up with find and decode them
 * with stepsOf. Small memory budgets let the last test run into the memo's bounds.
 */
#include "search/phrase_memo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace quandry {
namespace {

// Letters must lie in 'a' to 'z': each character indexes the array directly.
std::array<int, 26> most(std::string_view letters) {
  std::array<int, 26> counts{};
  for (char c : letters) ++counts[static_cast<std::size_t>(c - 'a')];
  return counts;
}

std::array<std::uint8_t, 26> countsOf(std::string_view letters) {
  std::array<std::uint8_t, 26> counts{};
  for (char c : letters) ++counts[static_cast<std::size_t>(c - 'a')];
  return counts;
}

TEST(PoolNumbersTest, EveryPoolHasItsOwnNumberAndWordsTakeTheirWeight) {
  const std::optional<PoolNumbers> numbers = PoolNumbers::forPools(most("aabccz"), 3);
  ASSERT_TRUE(numbers);
  EXPECT_EQ(numbers->pools(), 3u * 2 * 3 * 2);
  std::vector<std::uint64_t> seen;
  for (std::string_view pool : {"", "a", "aa", "b", "ab", "aab", "c", "cc", "z", "aabccz", "acz"}) {
    const std::uint64_t number = numbers->numberOf(countsOf(pool));
    // Staying below pools() leaves room for a further value: with 36 pools, v = 2 takes the
    // numbers 72 to 107.
    EXPECT_LT(number, numbers->pools());
    EXPECT_EQ(numbers->countsOf(number), countsOf(pool)) << pool;
    for (std::uint64_t other : seen) EXPECT_NE(number, other) << pool;
    seen.push_back(number);
  }
  // Taking a word out of a pool is one subtraction, as long as the pool holds its letters, so that
  // no digit borrows from another.
  EXPECT_EQ(numbers->numberOf(countsOf("aabccz")) - numbers->weightOf("acz"), numbers->numberOf(countsOf("abc")));
}

TEST(PoolNumbersTest, NumbersPastSixtyFourBitsAreRefused) {
  std::array<int, 26> many{};
  many.fill(6);  // 7^26 is about 2^73
  EXPECT_FALSE(PoolNumbers::forPools(many, 0));
  // Four letters occur 4 times and eight 3 times: 5^4 * 4^8 * 272 is about 1.1 * 10^10, well
  // within 64 bits.
  EXPECT_TRUE(PoolNumbers::forPools(most("aeinorstldghaeinorstldghaeinorstldghaein"), 16 * 17));
}

// A default Level also reads as no steps, so callers check `found` separately.
std::vector<std::pair<std::uint32_t, bool>> stepsOf(const PhraseMemo::Level& level) {
  std::vector<std::pair<std::uint32_t, bool>> steps;
  PhraseMemo::Steps reading(level);
  std::uint32_t word = 0;
  bool completes = false;
  while (reading.next(word, completes)) steps.emplace_back(word, completes);
  return steps;
}

TEST(PhraseMemoTest, KeepsStepsAndTheStartTheyWereReadFrom) {
  PhraseMemo memo(1 << 20, 100);
  EXPECT_FALSE(memo.find(7).found);
  // Steps decode as gaps, doubled, plus the completes bit: 6, 395, 139600 and 3, which take one,
  // two, three and one bytes.
  const std::vector<std::uint32_t> steps{3, 200 | PhraseMemo::kCompletes, 70000, 70001 | PhraseMemo::kCompletes};
  PhraseMemo::Writer room;
  ASSERT_TRUE(memo.keep(7, 100, steps, room));
  // Number 0 is worth testing because a slot key of 0 means empty; levels are stored under their
  // number + 1.
  ASSERT_TRUE(memo.keep(0, 33, {}, room)) << "a level that led to nothing";
  const PhraseMemo::Level level = memo.find(7);
  ASSERT_TRUE(level.found);
  EXPECT_EQ(level.start, 100);
  EXPECT_EQ(stepsOf(level),
            (std::vector<std::pair<std::uint32_t, bool>>{{3, false}, {200, true}, {70000, false}, {70001, true}}));
  ASSERT_TRUE(memo.find(0).found);
  EXPECT_EQ(memo.find(0).start, 33);
  EXPECT_TRUE(stepsOf(memo.find(0)).empty());
}

TEST(PhraseMemoTest, OnlyAnEarlierStartReplacesALevel) {
  PhraseMemo memo(1 << 20, 100);
  PhraseMemo::Writer room;
  ASSERT_TRUE(memo.keep(5, 100, std::vector<std::uint32_t>{9}, room));
  // A later start still returns true: the level is already remembered, and step 12 is dropped.
  ASSERT_TRUE(memo.keep(5, 200, std::vector<std::uint32_t>{12}, room));
  EXPECT_EQ(memo.find(5).start, 100);
  EXPECT_EQ(stepsOf(memo.find(5)).front().first, 9u);
  ASSERT_TRUE(memo.keep(5, 40, std::vector<std::uint32_t>{2, 9}, room));
  EXPECT_EQ(memo.find(5).start, 40);
  EXPECT_EQ(stepsOf(memo.find(5)).size(), 2u);
}

TEST(PhraseMemoTest, KeepsNothingOnceItsRoomIsTaken) {
  PhraseMemo memo(1 << 20, 1 << 20);  // the table takes half, the steps the rest
  PhraseMemo::Writer room;
  const std::vector<std::uint32_t> steps(1000, 0);  // a byte each
  int kept = 0;
  while (kept < 100000 && memo.keep(static_cast<std::uint64_t>(kept), 1, steps, room)) ++kept;
  // Half of 1 MiB holds about 524 levels of 1000 bytes.
  EXPECT_GT(kept, 300);
  EXPECT_LT(kept, 600);
  EXPECT_TRUE(memo.find(0).found);
  EXPECT_FALSE(memo.find(static_cast<std::uint64_t>(kept)).found);
  PhraseMemo levelsOnly(1 << 20, 1 << 20);
  int levels = 0;
  while (levels < 100000 && levelsOnly.keep(static_cast<std::uint64_t>(levels), 1, {}, room)) ++levels;
  EXPECT_GT(levels, 1000);
  EXPECT_LT(levels, 100000) << "the table fills too";
  EXPECT_TRUE(levelsOnly.find(0).found);
}

}  // namespace
}  // namespace quandry

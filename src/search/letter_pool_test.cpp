/*
 * Checks that vowelsFirst moves vowels ahead without disturbing the order within either group, and
 * which characters isVowel, the test it sorts by, accepts.
 */
#include "search/letter_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace quandry {
namespace {

struct OrderCase {
  const char* text;
  const char* expected;
};

class VowelsFirstTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(VowelsFirstTest, PutsVowelsFirstKeepingEachGroupsOrder) {
  // The reordering works in place, so the literal needs a writable copy; a row's text must stay
  // under 64 characters.
  char text[64];
  std::strcpy(text, GetParam().text);
  vowelsFirst(text);
  EXPECT_STREQ(text, GetParam().expected) << "from " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, VowelsFirstTest,
                         ::testing::Values(OrderCase{"tredfasia", "eaiatrdfs"}, OrderCase{"", ""},
                                           OrderCase{"bcd", "bcd"}, OrderCase{"aei", "aei"}, OrderCase{"by", "yb"},
                                           OrderCase{"rhythm", "yrhthm"}, OrderCase{"bababab", "aaabbbb"},
                                           OrderCase{"zyxwvutsrqponmlkjihgfedcba",
                                                     "yuoiea"
                                                     "zxwvtsrqpnmlkjhgfdcb"}));

TEST(IsVowelTest, VowelsAndTheTerminatorPass) {
  for (char c : std::string("aeiouy")) EXPECT_TRUE(isVowel(c)) << c;
  EXPECT_TRUE(isVowel('\0'));
  // Capitals fail because the match is case-sensitive: vowelsFirst would treat 'A' as a consonant,
  // so text must be lower-cased beforehand.
  for (char c : std::string("bcdxzAEY#")) EXPECT_FALSE(isVowel(c)) << c;
}

}  // namespace
}  // namespace quandry

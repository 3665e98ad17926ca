#include "search/pattern_syntax.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace quandry {
namespace {

struct ExpandCase {
  const char* typed;
  const char* expanded;  // nullptr: refused
};

void PrintTo(const ExpandCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ExpandPatternTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandPatternTest, ExpandsDigitRunsOrRefuses) {
  const ExpandCase& c = GetParam();
  char expanded[kExpandedPatternRoom + 8];
  std::string untouched(sizeof expanded - 1, 'x');
  std::memcpy(expanded, untouched.c_str(), sizeof expanded);
  const bool accepted = expandPattern(c.typed, expanded);
  if (c.expanded == nullptr) {
    EXPECT_FALSE(accepted) << c.typed;
    EXPECT_EQ(std::string(expanded), untouched) << "a refused pattern writes nothing";
  } else {
    ASSERT_TRUE(accepted) << c.typed;
    EXPECT_EQ(std::string(expanded), c.expanded);
  }
}

const std::string k35(35, '?');
const std::string k12(12, '?');
const std::string k34Letters(34, 'a');
const std::string k34Then(std::string(34, '?') + "a");

INSTANTIATE_TEST_SUITE_P(
    Patterns, ExpandPatternTest,
    ::testing::Values(ExpandCase{"s3", "s???"}, ExpandCase{"a0b", "ab"}, ExpandCase{"a000b", "ab"},
                      ExpandCase{"12", k12.c_str()}, ExpandCase{"s?o?", "s?o?"}, ExpandCase{"2a*1", "??a*?"},
                      ExpandCase{"", ""}, ExpandCase{"AbC", "AbC"}, ExpandCase{"ab cd!", "ab cd!"},
                      ExpandCase{"35", k35.c_str()}, ExpandCase{"035", k35.c_str()}, ExpandCase{"34a", k34Then.c_str()},
                      ExpandCase{"36", nullptr}, ExpandCase{"a35", nullptr}, ExpandCase{"9999", nullptr},
                      ExpandCase{"65536", nullptr}, ExpandCase{"99999999999", nullptr},
                      ExpandCase{"99999999999999999999999999", nullptr}, ExpandCase{"1000000000000000000001", nullptr},
                      ExpandCase{"20*20", nullptr}, ExpandCase{"9999999999a0", nullptr}));

TEST(ExpandPattern, ThirtyFiveCharactersFitAndThirtySixDoNot) {
  char expanded[kExpandedPatternRoom];
  const std::string fits = k34Letters + "*";
  ASSERT_TRUE(expandPattern(fits.c_str(), expanded));
  EXPECT_EQ(std::string(expanded), fits);
  EXPECT_FALSE(expandPattern((fits + "b").c_str(), expanded));
  EXPECT_FALSE(expandPattern((k34Letters + "2").c_str(), expanded));
}

struct CheckCase {
  const char* typed;
  SolverPatternCheck verdict;
  const char* expanded;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class SolverPatternCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SolverPatternCheckTest, GivesTheVerdictAndLowerCases) {
  const CheckCase& c = GetParam();
  char expanded[kExpandedPatternRoom] = "unchanged";
  EXPECT_EQ(checkSolverPattern(c.typed, expanded), c.verdict) << c.typed;
  EXPECT_EQ(std::string(expanded), c.expanded);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SolverPatternCheckTest,
                         ::testing::Values(CheckCase{"", SolverPatternCheck::Empty, "unchanged"},
                                           CheckCase{"S?O?", SolverPatternCheck::Accepted, "s?o?"},
                                           CheckCase{"NerDag", SolverPatternCheck::Accepted, "nerdag"},
                                           CheckCase{"Q2*", SolverPatternCheck::Accepted, "q??*"},
                                           CheckCase{"65536", SolverPatternCheck::TooLong, "unchanged"},
                                           CheckCase{"36", SolverPatternCheck::TooLong, "unchanged"}));

TEST(PatternMessages, HoldTheirTexts) {
  EXPECT_STREQ(kPatternTooLongLines[0], "Your Pattern exceeded the maximum");
  EXPECT_STREQ(kPatternTooLongLines[1], "permitted length of 35 characters.");
  EXPECT_STREQ(kPatternMandatoryLines[0], "The Pattern Field is Mandatory.");
  EXPECT_STREQ(kPatternMandatoryLines[1], "Use a single * to include all words.");
}

}  // namespace
}  // namespace quandry

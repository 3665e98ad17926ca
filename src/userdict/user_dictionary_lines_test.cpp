#include "userdict/user_dictionary_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "userdict/user_dictionary_test_support.h"

namespace quandry {
namespace {

using test_support::PrintTo;
using Lines = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

class SplitUserLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitUserLinesTest, GivesEachLineWithoutItsEnd) {
  EXPECT_EQ(splitUserLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SplitUserLinesTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "ab\r\nabc\r\n", {"ab", "abc"}},
                      SplitCase{"BareLineFeeds", "ab\nabc\n", {"ab", "abc"}},
                      SplitCase{"MixedEnds", "ab\nabc\r\ncat\n", {"ab", "abc", "cat"}},
                      SplitCase{"LastLineWithoutEnd", "ab\r\nants", {"ab", "ants"}},
                      SplitCase{"LastLineEndedByCarriageReturnOnly", "ab\r\nants\r", {"ab", "ants"}},
                      SplitCase{"EmptyLinesKept", "ab\r\n\r\n\ncat\r\n", {"ab", "", "", "cat"}},
                      SplitCase{"InnerCarriageReturnKept", "ab\rcd\r\n", {"ab\rcd"}},
                      SplitCase{"DoubledCarriageReturnKeepsOne", "ab\r\r\n", {"ab\r"}},
                      SplitCase{"LongLineWhole", "abcdefghijklmnopqrstuvwxyz\r\n", {"abcdefghijklmnopqrstuvwxyz"}},
                      SplitCase{"ZeroByteKept", std::string("ab\0c\r\n", 6), {std::string("ab\0c", 4)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineWordCase {
  const char* name;
  std::string line;
  std::string word;
};

class LineWordTest : public ::testing::TestWithParam<LineWordCase> {};

TEST_P(LineWordTest, IsWhatASearchReadsFromTheLine) { EXPECT_EQ(lineWord(GetParam().line), GetParam().word); }

INSTANTIATE_TEST_SUITE_P(Lines, LineWordTest,
                         ::testing::Values(LineWordCase{"Plain", "cat", "cat"}, LineWordCase{"Empty", "", ""},
                                           LineWordCase{"CutAtCarriageReturn", "ab\rcd", "ab"},
                                           LineWordCase{"CutAtZeroByte", std::string("ab\0c", 4), "ab"},
                                           LineWordCase{"LowerCased", "QaT", "qat"},
                                           LineWordCase{"LongLineGivesNineteen", "abcdefghijklmnopqrstuvwxyz",
                                                        "abcdefghijklmnopqrs"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
  const char* name;
  Lines lines;
  const char* word;
  Lines result;
};

class LinesWithWordTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LinesWithWordTest, PutsTheWordByLengthThenCharacterCode) {
  EXPECT_EQ(linesWithWord(GetParam().lines, GetParam().word), GetParam().result);
}

const Lines kSample = {"ab", "abc", "cat", "ants"};

INSTANTIATE_TEST_SUITE_P(
    Words, LinesWithWordTest,
    ::testing::Values(PlaceCase{"AmongItsLength", kSample, "cab", {"ab", "abc", "cab", "cat", "ants"}},
                      PlaceCase{"LongestGoesLast", kSample, "zzzzz", {"ab", "abc", "cat", "ants", "zzzzz"}},
                      PlaceCase{"ShortestGoesFirst", kSample, "a", {"a", "ab", "abc", "cat", "ants"}},
                      PlaceCase{"LastOfItsLength", kSample, "dog", {"ab", "abc", "cat", "dog", "ants"}},
                      PlaceCase{"IntoNothing", {}, "cab", {"cab"}},
                      PlaceCase{"BeforeALongLineKeptWhole",
                                {"ab", "abcdefghijklmnopqrstuvwxyz", "cat"},
                                "abc",
                                {"ab", "abc", "abcdefghijklmnopqrstuvwxyz", "cat"}},
                      PlaceCase{"EmptyLinesStayWhereTheyAre", {"", "ab", ""}, "cd", {"", "ab", "", "cd"}},
                      PlaceCase{"LinesWithoutAWordPlaceNothing",
                                {"   ", std::string("\0zz", 3), "\rzz", "ab"},
                                "a",
                                {"   ", std::string("\0zz", 3), "\rzz", "a", "ab"}},
                      PlaceCase{"OutOfOrderFileKeepsItsLinesAndGetsItAfterTheLastEarlierWord",
                                {"cat", "ab", "dog"},
                                "bee",
                                {"cat", "ab", "bee", "dog"}},
                      PlaceCase{"LongerWordsFirstPutItLast",
                                {"zebrafish", "qat", "xu"},
                                "kwyjibo",
                                {"zebrafish", "qat", "xu", "kwyjibo"}},
                      PlaceCase{"CapitalsCompareAsLowerCase", {"Ab", "CAT", "Dog"}, "cow", {"Ab", "CAT", "cow", "Dog"}},
                      PlaceCase{"ComparesTheWordAsASearchReadsIt", {"ab\rzz", "abc"}, "ac", {"ab\rzz", "ac", "abc"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

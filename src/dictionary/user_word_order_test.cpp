#include "dictionary/user_word_order.h"

#include <gtest/gtest.h>

#include <string>

namespace quandry {
namespace {

struct OrderCase {
  const char* name;
  std::string bytes;
  std::string words;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class OrderedUserWordsTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderedUserWordsTest, GivesEveryWordOnceInDictionaryOrder) {
  EXPECT_EQ(orderedUserWords(GetParam().bytes), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OrderedUserWordsTest,
    ::testing::Values(OrderCase{"Empty", "", ""}, OrderCase{"AsWritten", "ab\r\nabc\r\ncat\r\n", "ab\nabc\ncat\n"},
                      OrderCase{"OutOfOrderWithLineFeeds", "zebrafish\nqat\nxu\n", "xu\nqat\nzebrafish\n"},
                      OrderCase{"OutOfOrderWithCrLf", "zebrafish\r\nqat\r\nxu\r\n", "xu\nqat\nzebrafish\n"},
                      OrderCase{"CapitalsLowered", "Qat\r\nZEBRA\r\n", "qat\nzebra\n"},
                      OrderCase{"BlankLinesDropped", "\r\n\n   \ncat\n\t\n\r\n", "cat\n"},
                      OrderCase{"RepeatsOnce", "cat\nCat\ncat\r\n", "cat\n"},
                      OrderCase{"LastLineWithoutEnd", "dog\ncat", "cat\ndog\n"},
                      OrderCase{"CutAtCarriageReturnOrZeroByte", std::string("ab\rzz\nxy\0q\n", 11), "ab\nxy\n"},
                      OrderCase{"ALongLineIsReadInPartsOfNineteen", "abcdefghijklmnopqrstuvwxyz\n",
                                "tuvwxyz\nabcdefghijklmnopqrs\n"},
                      OrderCase{"CharacterCodeOrderWithinALength", "b-c\nbac\nb c\n", "b c\nb-c\nbac\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

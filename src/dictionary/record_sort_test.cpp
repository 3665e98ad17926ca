/*
 * Checks sortRecords against std::sort on random records laid end to end, and recordsInOrder on
 * the sorted buffer and on one put out of order.
 */
#include "dictionary/record_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quandry {
namespace {

TEST(RecordSortTest, GivesTheOrderOfTheBytesForEveryWidthAndCount) {
  std::mt19937 random(7);
  // Few byte values, so that records share long beginnings; bytes above 127 sort last.
  const std::string bytes("ab\x00\xff\x80z", 6);
  std::uniform_int_distribution<std::size_t> byteOf(0, bytes.size() - 1);
  for (std::size_t width : {std::size_t{1}, std::size_t{5}, std::size_t{12}, kWidestRecord}) {
    // 31 and 33 lie on either side of the 32 records up to which the sort works by insertion.
    for (std::size_t count : {0u, 1u, 2u, 31u, 33u, 1000u, 20000u}) {
      std::vector<std::string> records(count);
      for (std::string& record : records) {
        for (std::size_t i = 0; i < width; ++i) record.push_back(bytes[byteOf(random)]);
      }
      std::string joined;
      for (const std::string& record : records) joined += record;
      sortRecords(joined.data(), count, width);
      // std::string compares its characters as unsigned bytes, so this order is that of memcmp.
      std::sort(records.begin(), records.end());
      std::string expected;
      for (const std::string& record : records) expected += record;
      EXPECT_TRUE(joined == expected) << count << " records of " << width;
      EXPECT_TRUE(recordsInOrder(joined.data(), count, width));
      // After sorting, different ends are the smallest and the largest record, so exchanging them
      // must break the order. Equal ends would leave it whole.
      if (count > 1 && records.front() != records.back()) {
        std::swap_ranges(joined.begin(), joined.begin() + static_cast<std::ptrdiff_t>(width),
                         joined.end() - static_cast<std::ptrdiff_t>(width));
        EXPECT_FALSE(recordsInOrder(joined.data(), count, width)) << count << " records of " << width;
      }
    }
  }
}

}  // namespace
}  // namespace quandry

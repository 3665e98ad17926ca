/*
 * Puts walk widths into words for test messages and case names, and skips a test whose width
 * whyNoWalk gives a reason against.
 */
#include "dictionary/walk_width_test_support.h"

#include <string_view>

namespace quandry {

void PrintTo(WalkWidth width, std::ostream* os) { *os << test_support::describeWalk(width); }

}  // namespace quandry

namespace quandry::test_support {

std::string describeWalk(WalkWidth width) {
  if (width == WalkWidth::OneEntry) return "the walk one entry at a time";
  return "the " + std::to_string(static_cast<int>(width)) + "-byte walk";
}

void AtWalkWidth::SetUp() {
  // A skip in SetUp keeps the test's body from running, so no unsupported instruction is reached.
  const std::string_view why = whyNoWalk(GetParam());
  if (!why.empty()) GTEST_SKIP() << describeWalk(GetParam()) << " is not run: " << why;
}

std::string walkWidthCaseName(const ::testing::TestParamInfo<WalkWidth>& info) {
  switch (info.param) {
    case WalkWidth::OneEntry:
      return "OneEntry";
    case WalkWidth::Bytes16:
      return "Bytes16";
    case WalkWidth::Bytes64:
      return "Bytes64";
  }
  // Reached only by a value that is none of the enumerators.
  return "Unknown";
}

}  // namespace quandry::test_support

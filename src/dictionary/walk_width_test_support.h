#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dictionary/walk_width.h"

namespace quandry {

/// A width prints as the walk it names in test messages.
void PrintTo(WalkWidth width, std::ostream* os);

}  // namespace quandry

/// Tests run once for each walk width.
namespace quandry::test_support {

/// "the 16-byte walk" and the like, for messages.
std::string describeWalk(WalkWidth width);

/// A test run once for each width it is instantiated with; a width this
/// build or processor cannot run is skipped with a line saying why.
class AtWalkWidth : public ::testing::TestWithParam<WalkWidth> {
 protected:
  void SetUp() override;
};

/// Names a case of an AtWalkWidth test for its width: OneEntry, Bytes16, Bytes64.
std::string walkWidthCaseName(const ::testing::TestParamInfo<WalkWidth>& info);

}  // namespace quandry::test_support

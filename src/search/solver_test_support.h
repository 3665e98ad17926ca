#pragma once

#include "output/output_test_support.h"
#include "search/match_list.h"

namespace quandry::testing {

/// Screen tests of the searches: the output fixture plus an empty match list.
class SearchScreenTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    resetMatchList();
  }
};

}  // namespace quandry::testing

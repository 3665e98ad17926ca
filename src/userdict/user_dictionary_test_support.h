#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/dictionary_test_support.h"
#include "directory_snapshot.h"
#include "temp_dir.h"

/// Helpers for the user dictionary's tests.
namespace quandry::test_support {

/// Tests run in a fresh directory with a context of their own, and leave no
/// reader alive.
class UserDictionaryTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(context.openReaders, 0) << "a reader was left alive"; }

  ScopedTempDir dir;
  TestContext test;
  SearchContext& context = test.context;
};

}  // namespace quandry::test_support

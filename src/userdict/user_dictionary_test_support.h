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

/// Tests run in a fresh directory with the engine at its start-up state, and
/// leave no reader alive.
class UserDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override { resetEngineState(); }
  void TearDown() override {
    EXPECT_EQ(readerState().openReaderCount, 0) << "a reader was left alive";
    resetEngineState();
  }

  ScopedTempDir dir;
};

}  // namespace quandry::test_support

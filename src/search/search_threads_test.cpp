/*
 * Checks how a thread count is parsed, how a CPU quota becomes a count, and which source wins
 * among an explicit setting, the environment and the machine. The first two use plain tables. The
 * rest change process-wide state, so their fixture clears the variable and the setting before a
 * test and puts the variable back afterwards. Each change of environment or affinity is followed
 * by a reset before the count is asked for.
 */
#include "search/search_threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "search/thread_test_support.h"

namespace quandry {
namespace {

using test_support::CpuAffinity;

struct TextCase {
  const char* text;
  std::optional<int> count;
};

TEST(ParseThreadCountTest, TakesOnlyPlainCountsFromOneToTheMost) {
  // "99999999999" does not fit a 32-bit int: it must be refused, not wrapped into range.
  const TextCase cases[] = {{"1", 1},
                            {"8", 8},
                            {"64", 64},
                            {"0", std::nullopt},
                            {"65", std::nullopt},
                            {"-1", std::nullopt},
                            {"+2", std::nullopt},
                            {"2x", std::nullopt},
                            {" 2", std::nullopt},
                            {"", std::nullopt},
                            {"99999999999", std::nullopt}};
  for (const TextCase& c : cases) EXPECT_EQ(parseThreadCount(c.text), c.count) << "'" << c.text << "'";
}

TEST(CpusOfQuotaTest, RoundsTheQuotaUpToWholeCpus) {
  // 150000 / 100000 is 1.5 and gives 2; 1000 / 100000 is 0.01 and still gives 1. A quota of 0
  // gives nothing, not zero CPUs.
  const TextCase cases[] = {{"max 100000", std::nullopt}, {"200000 100000", 2},   {"150000 100000", 2},
                            {"50000 100000", 1},          {"1000 100000", 1},     {"6400000 1000", 64},
                            {"0 100000", std::nullopt},   {"junk", std::nullopt}, {"", std::nullopt}};
  for (const TextCase& c : cases) EXPECT_EQ(cpusOfQuota(c.text), c.count) << "'" << c.text << "'";
}

/// Takes QUANDRY_THREADS out of the environment (or sets it) for a test.
class ThreadSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because the pointer from getenv may not outlive the unsetenv below.
    if (const char* value = std::getenv("QUANDRY_THREADS")) saved_ = value;
    ::unsetenv("QUANDRY_THREADS");
    resetSearchThreads();
  }
  void TearDown() override {
    // An empty optional means the variable was not set at all, which differs from set to an empty
    // text.
    if (saved_) {
      ::setenv("QUANDRY_THREADS", saved_->c_str(), 1);
    } else {
      ::unsetenv("QUANDRY_THREADS");
    }
    resetSearchThreads();
  }
  std::optional<std::string> saved_;
};

TEST_F(ThreadSettingTest, TheDefaultIsTheCpusTheProcessMayUse) {
  for (int cpus : {1, 2}) {
    const CpuAffinity affinity(cpus);
    if (!affinity.held()) continue;  // a machine with one CPU
    resetSearchThreads();
    EXPECT_EQ(threadsThatFit(), cpus);
    EXPECT_EQ(searchThreads(), cpus);
  }
}

TEST_F(ThreadSettingTest, TheEnvironmentSetsTheDefaultAndASettingOverridesBoth) {
  ::setenv("QUANDRY_THREADS", "3", 1);
  resetSearchThreads();
  EXPECT_EQ(searchThreads(), 3);
  setSearchThreads(5);
  EXPECT_EQ(searchThreads(), 5);
  resetSearchThreads();
  EXPECT_EQ(searchThreads(), 3);
  ::setenv("QUANDRY_THREADS", "many", 1);
  resetSearchThreads();
  EXPECT_EQ(searchThreads(), threadsThatFit()) << "a count that is not one is left out";
  setSearchThreads(1000);
  EXPECT_EQ(searchThreads(), kMostSearchThreads);
}

}  // namespace
}  // namespace quandry

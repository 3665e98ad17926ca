/*
 * Checks the thread limits from text to context: tables of TextCase drive the two parsers, while
 * the later tests take expected values from the CPU affinity or from the functions themselves,
 * since these vary by machine.
 */
#include "dictionary/search_threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "cpu_affinity.h"
#include "dictionary/dictionary_test_support.h"

namespace quandry {
namespace {

using test_support::CpuAffinity;

struct TextCase {
  const char* text;
  std::optional<int> count;
};

TEST(ParseThreadCountTest, TakesOnlyPlainCountsFromOneToTheMost) {
  // from_chars stops at the x of "2x" and fails on "99999999999", which overflows an int; both
  // give nothing rather than a partial or clamped count.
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
  // 150000 over 100000 gives (150000 + 99999) / 100000 = 2, while 6400000 over 1000 gives 6400 and
  // is clamped to 64.
  const TextCase cases[] = {{"max 100000", std::nullopt}, {"200000 100000", 2},   {"150000 100000", 2},
                            {"50000 100000", 1},          {"1000 100000", 1},     {"6400000 1000", 64},
                            {"0 100000", std::nullopt},   {"junk", std::nullopt}, {"", std::nullopt}};
  for (const TextCase& c : cases) EXPECT_EQ(cpusOfQuota(c.text), c.count) << "'" << c.text << "'";
}

TEST(SearchThreadsTest, TheDefaultIsTheCpusTheProcessMayUse) {
  for (int cpus : {1, 2}) {
    const CpuAffinity affinity(cpus);
    if (!affinity.held()) continue;  // a machine with one CPU
    // Holds only where no cgroup quota is below `cpus`, since threadsThatFit takes the smaller.
    EXPECT_EQ(threadsThatFit(), cpus);
    EXPECT_EQ(threadsForSetting(nullptr), cpus);
  }
}

TEST(SearchThreadsTest, QuandryThreadsSetsTheDefaultAndTheContextOverridesBoth) {
  EXPECT_EQ(threadsForSetting("3"), 3);
  EXPECT_EQ(threadsForSetting("many"), threadsThatFit()) << "a count that is not one is left out";
  test_support::TestContext test;
  // A context count of 0 falls through to the process default, which is computed once and kept in
  // a static.
  EXPECT_EQ(test.context.threadCount(), defaultSearchThreads());
  test.context.threads = 5;
  EXPECT_EQ(test.context.threadCount(), 5);
  test.context.threads = 1000;
  EXPECT_EQ(test.context.threadCount(), kMostSearchThreads);
}

}  // namespace
}  // namespace quandry

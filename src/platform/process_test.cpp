/*
 * Checks that the clean-up runs whole when two threads end the program, that a BoundedThread gets
 * the stack size it asks for, and how many allocator arenas an address-space limit allows. The
 * first runs in a child process, which leaves marker files for the parent to look at.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/bounded_thread.h"
#include "temp_dir.h"

namespace quandry {
namespace {

// The clean-up of the end: it takes a while, and says how far it got.
void slowCleanUp() {
  // This marker holds the second endProgram back until the first thread has claimed the end, so
  // the status must be 3, not 4.
  test_support::writeFile("begun", "");
  ::usleep(200 * 1000);
  test_support::writeFile("done", "");
}

bool exists(const char* name) { return ::access(name, F_OK) == 0; }

using ProcessDeathTest = ::testing::Test;

TEST_F(ProcessDeathTest, ASecondThreadEndingTheProgramWaitsForTheFirstOnesCleanUp) {
  const test_support::ScopedTempDir dir;
  EXPECT_EXIT(
      {
        setExitCleanUp(slowCleanUp);
        std::thread first([] { endProgram(3); });
        while (!exists("begun")) ::usleep(1000);
        endProgram(4);  // as a second failed allocation would, while the first cleans up
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_TRUE(exists("done")) << "the clean-up ran to its end";
}

TEST(BoundedThreadTest, RunsItsBodyOnAStackOfTheSizeAskedFor) {
  std::size_t stack = 0;
  {
    const BoundedThread thread(256 * 1024, [&] {
      pthread_attr_t attributes;
      ASSERT_EQ(::pthread_getattr_np(::pthread_self(), &attributes), 0);
      ::pthread_attr_getstacksize(&attributes, &stack);
      ::pthread_attr_destroy(&attributes);
    });
    EXPECT_TRUE(thread.started());
  }
  EXPECT_EQ(stack, 256u * 1024u);
}

TEST(BoundedThreadTest, ArenasTakeAQuarterOfALimitedAddressSpaceAndOneIsAlwaysThere) {
  EXPECT_EQ(allocatorArenasFor(0), 0) << "no limit: the allocator's own choice";
  // A quarter is 50000 KiB, less than one 64 MiB arena, yet the result stays at 1.
  EXPECT_EQ(allocatorArenasFor(200000ull * 1024), 1);
  // A quarter of 1 GiB is 256 MiB, or 4 arenas of 64 MiB.
  EXPECT_EQ(allocatorArenasFor(1ull << 30), 4);
  EXPECT_EQ(allocatorArenasFor(16ull << 30), 64);
}

}  // namespace
}  // namespace quandry

// After a failed allocation the program cleans up and ends without
// allocating again: here every allocation fails once the test says so, and
// one made during the clean-up ends the process with a status of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/abnormal_termination.h"
#include "platform/process.h"
#include "temp_dir.h"

namespace {

constexpr int kAllocatedDuringCleanUp = 77;
volatile bool allocationsFail = false;
volatile bool cleaningUp = false;

}  // namespace

void* operator new(std::size_t size) {
  if (allocationsFail) {
    if (cleaningUp) ::_exit(kAllocatedDuringCleanUp);
    cleaningUp = true;
    if (std::new_handler handler = std::get_new_handler()) handler();
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// GCC takes the replacement's own free for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace quandry::test_support {
namespace {

TEST(AllocationFailureDeathTest, TheCleanUpRemovesTheSubsetsWithoutAllocating) {
  ScopedTempDir dir;
  for (const char* name : {"master.{}", "other.{}", "master.lex"}) writeFile(name, "x");
  EXPECT_EXIT(
      {
        installAbnormalTermination();
        allocationsFail = true;
        ::operator delete(::operator new(16));  // an explicit call, which is never left out
        std::_Exit(90);
      },
      ::testing::ExitedWithCode(kAbnormalExitStatus), "^Quandry Abnormal Termination: Cannot allocate memory\n$");
  EXPECT_FALSE(std::filesystem::exists("master.{}"));
  EXPECT_FALSE(std::filesystem::exists("other.{}"));
  EXPECT_TRUE(std::filesystem::exists("master.lex"));
}

}  // namespace
}  // namespace quandry::test_support

/*
 * Lowers the process's open-file limit until a reader can't be opened, then checks that the host's
 * exception reaches the caller and that the context counts only the readers that were built.
 */
#include "dictionary/engine_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/dictionary_test_support.h"
#include "temp_dir.h"

namespace quandry {
namespace {

/// Lowers the open-file limit so that only `spare` more files can be opened.
void leaveOnlySpareFileHandles(int spare) {
  // open returns the lowest free descriptor, and the limit is one above the highest number
  // allowed: with 5 free and spare 2 the limit is 7, so 5 and 6 open and the next fails.
  const int lowestFree = ::open("/dev/null", O_RDONLY);
  ::close(lowestFree);
  struct rlimit limit;
  ::getrlimit(RLIMIT_NOFILE, &limit);
  // Only the soft limit moves, so the test can raise it again without privileges.
  limit.rlim_cur = static_cast<rlim_t>(lowestFree + spare);
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

TEST(NoFileHandles, TheContextsHostIsToldAndTheReaderIsNotCounted) {
  test_support::ScopedTempDir dir;
  test_support::writeDictionary("w.lex", {"an"});
  test_support::TestContext test;
  SearchContext& context = test.context;
  struct rlimit saved;
  ::getrlimit(RLIMIT_NOFILE, &saved);
  std::vector<std::unique_ptr<DictionaryReader>> readers;
  bool told = false;
  leaveOnlySpareFileHandles(2);
  try {
    for (int i = 0; i < kMaxOpenReaders; ++i)
      readers.push_back(std::make_unique<DictionaryReader>(context, "w.lex", 512));
  } catch (const std::runtime_error&) {
    told = true;
  }
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_TRUE(told);
  EXPECT_EQ(readers.size(), 2u);
  EXPECT_EQ(context.openReaders, 2);
  readers.clear();
  EXPECT_EQ(context.openReaders, 0);
}

}  // namespace
}  // namespace quandry

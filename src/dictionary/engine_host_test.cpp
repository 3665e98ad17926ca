#include "dictionary/engine_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/dictionary_test_support.h"
#include "platform/process.h"
#include "temp_dir.h"

namespace quandry {
namespace {

/// Lowers the open-file limit so that only `spare` more files can be opened.
void leaveOnlySpareFileHandles(int spare) {
  const int lowestFree = ::open("/dev/null", O_RDONLY);
  ::close(lowestFree);
  struct rlimit limit;
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(lowestFree + spare);
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

std::string expectedNotice() {
  std::string notice;
  for (const char* line : kNoMoreFilesLines) notice += std::string(line) + "\n";
  return notice + "Quandry Abnormal Termination: Too many open files\n";
}

TEST(NoFileHandles, DefaultHostShowsTheNoticeAndEndsWithAFailureStatus) {
  test_support::ScopedTempDir dir;
  test_support::writeDictionary("w.lex", {"an"});
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(pipeEnds[1], STDERR_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    test_support::resetEngineState();
    leaveOnlySpareFileHandles(3);
    std::vector<DictionaryReader*> readers;
    for (int i = 0; i < kMaxOpenReaders; ++i) readers.push_back(new DictionaryReader("w.lex", 512));
    ::_exit(99);  // every reader opened: the limit did not bite
  }
  ::close(pipeEnds[1]);
  std::string output;
  char chunk[512];
  ssize_t got;
  while ((got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0) output.append(chunk, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(WEXITSTATUS(status), kAbnormalExitStatus);
  EXPECT_EQ(output, expectedNotice());
}

TEST(NoFileHandles, InstalledHostIsToldAndTheReaderIsNotCounted) {
  test_support::ScopedTempDir dir;
  test_support::writeDictionary("w.lex", {"an"});
  test_support::resetEngineState();
  test_support::ScriptedEngineHost host(0, {});
  struct rlimit saved;
  ::getrlimit(RLIMIT_NOFILE, &saved);
  std::vector<std::unique_ptr<DictionaryReader>> readers;
  bool told = false;
  leaveOnlySpareFileHandles(2);
  try {
    for (int i = 0; i < kMaxOpenReaders; ++i) readers.push_back(std::make_unique<DictionaryReader>("w.lex", 512));
  } catch (const std::runtime_error&) {
    told = true;
  }
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_TRUE(told);
  EXPECT_EQ(readers.size(), 2u);
  EXPECT_EQ(readerState().openReaderCount, 2);
  readers.clear();
  test_support::resetEngineState();
}

TEST(DefaultHost, HasNoKeyWaiting) {
  setEngineHost(nullptr);
  EXPECT_FALSE(engineHost().keyWaiting());
}

}  // namespace
}  // namespace quandry

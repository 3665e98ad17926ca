#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "temp_dir.h"

namespace quandry {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::writeFile;

std::size_t filesHere() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("."), fs::directory_iterator()));
}

TEST(ReplacementFileTest, TheOldFileStaysWholeUntilTheNewOneIsComplete) {
  ScopedTempDir dir;
  writeFile("words.lex", "old");
  ReplacementFile file;
  ASSERT_TRUE(file.create("words.lex"));
  std::fputs("new", file.stream());
  EXPECT_EQ(readFile("words.lex"), "old");
  EXPECT_EQ(filesHere(), 2u);
  EXPECT_TRUE(file.commit());
  EXPECT_EQ(readFile("words.lex"), "new");
  EXPECT_EQ(filesHere(), 1u);
}

TEST(ReplacementFileTest, AnAbandonedFileLeavesNothingBehind) {
  ScopedTempDir dir;
  writeFile("words.lex", "old");
  {
    ReplacementFile file;
    ASSERT_TRUE(file.create("words.lex"));
    std::fputs("new", file.stream());
  }
  EXPECT_EQ(readFile("words.lex"), "old");
  EXPECT_EQ(filesHere(), 1u);
}

TEST(ReplacementFileTest, APlantedLinkOrLeftoverAtTheTemporaryNameIsNotWrittenThrough) {
  ScopedTempDir dir;
  writeFile("victim", "mine");
  ReplacementFile probe;
  ASSERT_TRUE(probe.create("out.lex"));
  const std::string first = probe.temporaryName();
  probe.abandon();
  ASSERT_EQ(::symlink("victim", first.c_str()), 0);
  ReplacementFile file;
  ASSERT_TRUE(file.create("out.lex"));
  EXPECT_NE(file.temporaryName(), first);
  std::fputs("new", file.stream());
  EXPECT_TRUE(file.commit());
  EXPECT_EQ(readFile("victim"), "mine");
  EXPECT_EQ(readFile("out.lex"), "new");
}

TEST(ReplacementFileTest, AWriteBeyondTheFileSizeLimitFailsAndLeavesTheOldFile) {
  ScopedTempDir dir;
  writeFile("source", std::string(5000, 'n'));
  writeFile("words.lex", "old");
  struct rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  errno = 0;
  const bool copied = copyFileInto("source", "words.lex");
  const int error = errno;
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(copied);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(readFile("words.lex"), "old");
  EXPECT_EQ(filesHere(), 2u) << "no temporary file is left";
  EXPECT_TRUE(copyFileInto("source", "words.lex"));
  EXPECT_EQ(readFile("words.lex"), std::string(5000, 'n'));
}

}  // namespace
}  // namespace quandry

/*
 * Each test works with relative names in a temporary folder of its own, puts a known old file
 * there, runs a replacement and then checks two things: what the final name holds and how many
 * entries the folder has. The count is what reveals a stray temporary file, which the text of the
 * final file could not show.
 */
#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "file_size_limit.h"
#include "temp_dir.h"

namespace quandry {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::writeFile;

// Directory iteration leaves out "." and "..", so the count is of real entries.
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
  // The second entry is the temporary file beside words.lex.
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
  // Leaving the block ran the destructor without a commit, which is the path under test.
  EXPECT_EQ(readFile("words.lex"), "old");
  EXPECT_EQ(filesHere(), 1u);
}

TEST(ReplacementFileTest, APlantedLinkOrLeftoverAtTheTemporaryNameIsNotWrittenThrough) {
  ScopedTempDir dir;
  writeFile("victim", "mine");
  ReplacementFile probe;
  ASSERT_TRUE(probe.create("out.lex"));
  // Copied, because temporaryName() returns a reference to a member that abandon() may empty.
  const std::string first = probe.temporaryName();
  probe.abandon();
  // Writing through this link would change victim, which is checked at the end.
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
  bool copied = true;
  int error = 0;
  {
    // The limit has its own block so that it ends before the second copy, which must succeed with
    // the same 5000 bytes. errno is saved inside the block, before later calls can change it.
    const test_support::FileSizeLimit limit(1000);
    errno = 0;
    copied = copyFileInto("source", "words.lex");
    error = errno;
  }
  EXPECT_FALSE(copied);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(readFile("words.lex"), "old");
  // The two are source and words.lex.
  EXPECT_EQ(filesHere(), 2u) << "no temporary file is left";
  EXPECT_TRUE(copyFileInto("source", "words.lex"));
  EXPECT_EQ(readFile("words.lex"), std::string(5000, 'n'));
}

}  // namespace
}  // namespace quandry

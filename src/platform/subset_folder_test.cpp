/*
 * These tests play one program claiming a data folder, with a temporary folder as that data
 * folder. The module keeps its lock and private folder in process-wide state, so the fixture
 * resets it on both sides of each test. A rival program is imitated by a second open of the lock
 * file within the same process.
 */
#include "platform/subset_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "hang_guard.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::ScopedTempDir;
using test_support::writeFile;

class SubsetFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSubsetFolder(); }
  // Runs while dir still exists, because dropping the lock unlinks a relative name in the current
  // folder.
  void TearDown() override { resetSubsetFolder(); }
  ScopedTempDir dir;
};

/// Another live program's hold on the lock (a lock of its own open file).
class OtherHolder {
 public:
  // flock belongs to the open file, not the process, so the claim's own open of this file is
  // refused just as it would be by another program.
  OtherHolder() : fd_(::open(kSubsetLockName, O_RDWR | O_CREAT, 0644)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~OtherHolder() { ::close(fd_); }

 private:
  int fd_;
};

TEST_F(SubsetFolderTest, TheFirstProgramKeepsItsSubsetsInTheDataFolderAndTidiesUp) {
  writeFile("master.{}", "x");
  writeFile("words.{}", "x");
  writeFile("master.lex", "x");
  EXPECT_TRUE(claimDataFolderSubsets());
  EXPECT_TRUE(subsetsInDataFolder());
  // An empty prefix is still a value; nullopt would mean failure and compare unequal.
  EXPECT_EQ(subsetFolderPrefix(), "");
  EXPECT_TRUE(std::filesystem::exists(kSubsetLockName));
  // master.{} must exist for this to remove words.{} as well.
  removeOwnSubsets();
  EXPECT_FALSE(std::filesystem::exists("master.{}"));
  EXPECT_FALSE(std::filesystem::exists("words.{}"));
  EXPECT_FALSE(std::filesystem::exists(kSubsetLockName));
  EXPECT_TRUE(std::filesystem::exists("master.lex"));
}

TEST_F(SubsetFolderTest, ALockFileLeftByAnEndedProgramIsTakenOver) {
  // The file alone claims nothing; without a lock on it, flock succeeds at once.
  writeFile(kSubsetLockName, "");
  EXPECT_TRUE(claimDataFolderSubsets());
  EXPECT_TRUE(subsetsInDataFolder());
}

TEST_F(SubsetFolderTest, AFifoInPlaceOfTheLockFileIsNotWaitedOn) {
  ASSERT_EQ(::mkfifo(kSubsetLockName, 0644), 0);
  // A plain read-only open of a FIFO blocks until a writer comes, so a mistake here would hang
  // rather than fail.
  const test_support::HangGuard guard;
  EXPECT_TRUE(claimDataFolderSubsets()) << "the folder as it always was";
}

TEST_F(SubsetFolderTest, BesideALiveHolderTheSubsetsArePrivateAndTheFolderIsLeftAlone) {
  writeFile("master.{}", "the other program's");
  OtherHolder other;
  EXPECT_FALSE(claimDataFolderSubsets());
  EXPECT_FALSE(subsetsInDataFolder());
  const std::optional<std::string> prefix = subsetFolderPrefix();
  ASSERT_TRUE(prefix.has_value());
  ASSERT_FALSE(prefix->empty());
  EXPECT_EQ(prefix->back(), '/');
  EXPECT_EQ(subsetFolderPrefix(), prefix) << "one folder for the whole run";
  EXPECT_TRUE(std::filesystem::is_directory(*prefix));
  writeFile(*prefix + "master.{}", "ours");
  // In private mode this returns before it reaches the data folder's files or the lock.
  removeOwnSubsets();
  EXPECT_FALSE(std::filesystem::exists(*prefix));
  EXPECT_EQ(test_support::readFile("master.{}"), "the other program's");
  EXPECT_TRUE(std::filesystem::exists(kSubsetLockName)) << "the holder's lock file stays";
}

TEST_F(SubsetFolderTest, APrivateFolderThatCannotBeMadeIsReported) {
  usePrivateSubsetFolder();
  const char* saved = std::getenv("TMPDIR");
  // Copied, since setenv may invalidate the pointer getenv gave.
  const std::string before = saved != nullptr ? saved : "";
  ::setenv("TMPDIR", (dir.path() + "/missing").c_str(), 1);
  // mkdtemp does not create missing parents.
  EXPECT_EQ(subsetFolderPrefix(), std::nullopt);
  if (saved != nullptr) {
    ::setenv("TMPDIR", before.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  // A failure is not remembered: the next call reads TMPDIR afresh and tries again.
  EXPECT_TRUE(subsetFolderPrefix().has_value());
}

}  // namespace
}  // namespace quandry

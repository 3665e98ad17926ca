/*
 * Checks where the subset files go, the data folder or a private one, and what is removed at the
 * end, using real files, locks and links. The code under test keeps one state for the whole
 * process, so the fixture resets it around each test. Names without a folder refer to the current
 * directory, where the lock file is also looked for. Other programs are imitated by separate opens
 * of a lock or by folders laid out as they would leave them.
 */
#include "platform/subset_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
  void SetUp() override {
    resetSubsetFolder();
    if (const char* tmp = std::getenv("TMPDIR")) savedTmp_ = tmp;
  }
  // Runs while dir still exists, so the reset can remove a lock file or private folder before the
  // directory goes.
  void TearDown() override {
    resetSubsetFolder();
    // An unset TMPDIR is kept apart from an empty one, so it is unset again rather than set to "".
    if (savedTmp_) {
      ::setenv("TMPDIR", savedTmp_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  ScopedTempDir dir;

 private:
  std::optional<std::string> savedTmp_;
};

/// Another live program's hold on the lock (a lock of its own open file).
class OtherHolder {
 public:
  // flock locks belong to the open file, not the process, so this second open conflicts with the
  // claim just as another program's would.
  OtherHolder() : fd_(::open(kSubsetLockName, O_RDWR | O_CREAT, 0644)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  // Closing drops the lock but leaves the lock file in place.
  ~OtherHolder() { ::close(fd_); }

 private:
  int fd_;
};

// Nothing is noted here: both subsets go because "master.{}" is present, which makes
// removeOwnSubsets sweep every "*.{}".
TEST_F(SubsetFolderTest, TheFirstProgramKeepsItsSubsetsInTheDataFolderAndTidiesUp) {
  writeFile("master.{}", "x");
  writeFile("words.{}", "x");
  writeFile("master.lex", "x");
  EXPECT_TRUE(claimDataFolderSubsets());
  EXPECT_TRUE(subsetsInDataFolder());
  EXPECT_EQ(subsetFolderPrefix(), "");
  EXPECT_TRUE(std::filesystem::exists(kSubsetLockName));
  removeOwnSubsets();
  EXPECT_FALSE(std::filesystem::exists("master.{}"));
  EXPECT_FALSE(std::filesystem::exists("words.{}"));
  EXPECT_FALSE(std::filesystem::exists(kSubsetLockName));
  EXPECT_TRUE(std::filesystem::exists("master.lex"));
}

// The file's presence means nothing by itself; only a flock held on it turns a claim away.
TEST_F(SubsetFolderTest, ALockFileLeftByAnEndedProgramIsTakenOver) {
  writeFile(kSubsetLockName, "");
  EXPECT_TRUE(claimDataFolderSubsets());
  EXPECT_TRUE(subsetsInDataFolder());
}

TEST_F(SubsetFolderTest, SubsetsThisProgramWroteGoWithoutMasterSubsetAndOthersStay) {
  writeFile("words.{}", "ours");
  writeFile("other.{}", "not ours");
  ASSERT_TRUE(claimDataFolderSubsets());
  noteSubsetFile("words.{}");
  // The second note finds the name already listed and adds nothing.
  noteSubsetFile("words.{}");
  removeOwnSubsets();
  EXPECT_FALSE(std::filesystem::exists("words.{}"));
  EXPECT_EQ(test_support::readFile("other.{}"), "not ours");
}

/// What may stand at the lock's name, none of it a lock anyone can take.
struct UnusableLock {
  const char* name;
  void (*make)();
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const UnusableLock& lock, std::ostream* os) { *os << lock.name; }

class UnusableLockTest : public SubsetFolderTest, public ::testing::WithParamInterface<UnusableLock> {};

TEST_P(UnusableLockTest, MeansAPrivateFolderNeverTheDataFolderUnlocked) {
  writeFile("target", "kept");
  GetParam().make();
  // lstat describes the link itself, so the dangling link passes this check too.
  struct stat before;
  ASSERT_EQ(::lstat(kSubsetLockName, &before), 0);
  {
    // A plain open of a FIFO for reading blocks until a writer comes, so the claim runs under the
    // guard.
    const test_support::HangGuard guard;
    EXPECT_FALSE(claimDataFolderSubsets());
  }
  EXPECT_FALSE(subsetsInDataFolder());
  const std::optional<std::string> prefix = subsetFolderPrefix();
  ASSERT_TRUE(prefix.has_value());
  EXPECT_FALSE(prefix->empty());
  removeOwnSubsets();
  struct stat after;
  ASSERT_EQ(::lstat(kSubsetLockName, &after), 0);
  // The same inode shows that the entry was neither removed nor made anew.
  EXPECT_EQ(after.st_ino, before.st_ino) << "what stands at the name stays";
  EXPECT_EQ(test_support::readFile("target"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableLockTest,
    ::testing::Values(
        UnusableLock{"Directory", [] { ::mkdir(kSubsetLockName, 0755); }},
        UnusableLock{"DanglingLink", [] { [[maybe_unused]] int r = ::symlink("nowhere", kSubsetLockName); }},
        UnusableLock{"LinkToAFile", [] { [[maybe_unused]] int r = ::symlink("target", kSubsetLockName); }},
        UnusableLock{"Fifo", [] { ::mkfifo(kSubsetLockName, 0644); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubsetFolderTest, AReadOnlyFolderMeansAPrivateFolder) {
  // Root writes anywhere: the folder is read-only for a process of nobody's.
  const pid_t child = ::fork();
  // The child changes its user and environment without touching the test process. It leaves
  // through _exit, so no fixture or test framework cleanup runs twice; status 3 means root could
  // not be given up, 1 that no private folder was used.
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    ::chmod(".", 0555);
    ::chmod(dir.path().c_str(), 0555);
    // The group goes first, because after setuid the process may no longer change it.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
    ::setenv("TMPDIR", "/tmp", 1);
    const bool claimed = claimDataFolderSubsets();
    const std::optional<std::string> prefix = subsetFolderPrefix();
    const bool privateFolder = !claimed && prefix && !prefix->empty();
    // TearDown does not run in the child, so its private folder has to be removed here.
    removeOwnSubsets();
    ::_exit(privateFolder ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The write check comes before the lock file is opened, so none was created.
  EXPECT_FALSE(std::filesystem::exists(kSubsetLockName));
}

/// A private folder as another program leaves it: held while `holder` is
/// open, marked once it was held.
std::string makeOtherPrivateFolder(const std::string& base, bool marked) {
  // mkdtemp replaces the six X's in place, so path ends up holding the real folder name.
  std::string path = base + "/" + kPrivateSubsetFolderPrefix + "XXXXXX";
  EXPECT_NE(::mkdtemp(path.data()), nullptr);
  if (marked) writeFile(path + "/.held", "");
  writeFile(path + "/master.{}", "a subset");
  return path;
}

// One call meets each case of the stale check: marked and unlocked (ended), locked (live),
// unmarked and new (starting), unmarked and older than 60 seconds (abandoned), and a link with a
// matching name.
TEST_F(SubsetFolderTest, PrivateFoldersOfProgramsThatEndedGoAndTheOthersStay) {
  namespace fs = std::filesystem;
  const std::string base = dir.path() + "/tmp";
  ASSERT_TRUE(fs::create_directory(base));
  ::setenv("TMPDIR", base.c_str(), 1);
  const std::string ended = makeOtherPrivateFolder(base, true);
  const std::string live = makeOtherPrivateFolder(base, true);
  const int liveLock = ::open(live.c_str(), O_RDONLY | O_DIRECTORY);
  // The cleaner opens the folder anew, so its non-blocking flock is refused while liveLock stays
  // open.
  ASSERT_EQ(::flock(liveLock, LOCK_EX), 0);
  const std::string starting = makeOtherPrivateFolder(base, false);
  const std::string abandoned = makeOtherPrivateFolder(base, false);
  // The second entry is the modification time, the one the age check reads. It is set after the
  // folder's files are made, since creating them would bring it up to now.
  const timespec longAgo[2] = {{0, 0}, {1000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, abandoned.c_str(), longAgo, 0), 0);
  const std::string elsewhere = dir.path() + "/elsewhere";
  ASSERT_TRUE(fs::create_directory(elsewhere));
  writeFile(elsewhere + "/.held", "");
  writeFile(elsewhere + "/master.{}", "not a private folder");
  // The target is marked and unlocked, so it would count as stale if the link were followed.
  fs::create_directory_symlink(elsewhere, base + "/" + kPrivateSubsetFolderPrefix + "link");

  usePrivateSubsetFolder();
  // The first call clears stale folders before it makes this program's own.
  const std::optional<std::string> prefix = subsetFolderPrefix();
  ASSERT_TRUE(prefix.has_value());
  EXPECT_FALSE(fs::exists(ended)) << "its program ended";
  EXPECT_FALSE(fs::exists(abandoned)) << "never held, and long ago";
  EXPECT_TRUE(fs::exists(live + "/master.{}")) << "its program holds it";
  EXPECT_TRUE(fs::exists(starting + "/master.{}")) << "its program may be about to hold it";
  EXPECT_TRUE(fs::exists(elsewhere + "/master.{}")) << "a link is not followed";
  // A separate open is needed: a lock request through the descriptor that already holds the lock
  // would succeed.
  const int ownLock = ::open(prefix->c_str(), O_RDONLY | O_DIRECTORY);
  EXPECT_NE(::flock(ownLock, LOCK_EX | LOCK_NB), 0) << "this program holds its own folder";
  ::close(ownLock);
  ::close(liveLock);
}

TEST_F(SubsetFolderTest, BesideALiveHolderTheSubsetsArePrivateAndTheFolderIsLeftAlone) {
  // With "master.{}" here, a data folder cleanup would sweep it away; removeOwnSubsets must stop
  // after the private folder.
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
  removeOwnSubsets();
  EXPECT_FALSE(std::filesystem::exists(*prefix));
  EXPECT_EQ(test_support::readFile("master.{}"), "the other program's");
  EXPECT_TRUE(std::filesystem::exists(kSubsetLockName)) << "the holder's lock file stays";
}

TEST_F(SubsetFolderTest, APrivateFolderThatCannotBeMadeIsReportedWithWhereAndWhy) {
  usePrivateSubsetFolder();
  const std::string missing = dir.path() + "/missing";
  ::setenv("TMPDIR", missing.c_str(), 1);
  EXPECT_EQ(subsetFolderPrefix(), std::nullopt);
  // The base is read from TMPDIR at the time of the call, so this check has to come before TMPDIR
  // changes.
  EXPECT_EQ(privateFolderProblem().base, missing);
  EXPECT_EQ(privateFolderProblem().error, ENOENT);
  ::setenv("TMPDIR", dir.path().c_str(), 1);
  // A failed attempt leaves no folder recorded, so the next call tries again and clears the error.
  EXPECT_TRUE(subsetFolderPrefix().has_value());
  EXPECT_EQ(privateFolderProblem().error, 0);
}

}  // namespace
}  // namespace quandry

// The user dictionary's update against links, special files, leftovers of
// ended processes and another process's lock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>

#include "hang_guard.h"
#include "platform/process.h"
#include "userdict/user_dictionary.h"
#include "userdict/user_dictionary_lock.h"
#include "userdict/user_dictionary_test_support.h"
#include "userdict/user_temporary_files.h"

namespace quandry {
namespace {

using test_support::directoryContents;
using test_support::readFile;
using test_support::writeDictionary;
using test_support::writeFile;

// The words stand in order of length and then of character code, so cab belongs between abc and
// cat, and a word put at either end of the file would show.
constexpr const char* kSample = "ab\r\nabc\r\ncat\r\nants\r\n";
constexpr const char* kWithCab = "ab\r\nabc\r\ncab\r\ncat\r\nants\r\n";
// The text differs from both dictionary texts, so a write that went through a link would show in
// the victim entry of the directory map.
constexpr const char* kVictim = "the user's own file\n";

// A process id no process has: that of a child that has ended.
std::string endedProcessTemporaryName() {
  const pid_t child = ::fork();
  // _exit ends the child without running the exit handlers or flushing the streams it copied from
  // the test program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The child has been reaped by now. As a zombie it would still hold its process id and could
  // pass for a live owner.
  return std::string(kUserTemporaryPrefix) + std::to_string(child) + ".tmp";
}

struct HostileCase {
  const char* name;
  // Called from the test body, so it acts while the fixture stands and not when the cases are
  // registered. A function pointer takes only lambdas without captures.
  void (*prepare)();
  UserWordStatus status;
  // Compared for equality, so a leftover temporary file or a missing backup fails the case just as
  // wrong contents do. A symbolic link is given as "link to" and its target, a FIFO as "special
  // file".
  std::map<std::string, std::string> after;  // the whole directory afterwards
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in place
// of the bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in ::testing::Test a second time.
class HostileFilesTest : public test_support::UserDictionaryTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFilesTest, NeverWriteThroughALinkNorBlock) {
  const HostileCase& c = GetParam();
  // A failed ASSERT inside prepare returns from prepare alone, so the test still goes on to the
  // update.
  c.prepare();
  // The guard has to stand before the update: a blocking read-only open of a FIFO waits for a
  // writer, and none comes here.
  const test_support::HangGuard guard;
  EXPECT_EQ(addWordToUserDictionary(context, "cab"), c.status);
  EXPECT_EQ(directoryContents(), c.after);
}

// The last argument makes the case's name part of the test's name, so it may hold only letters,
// digits and underscores and must differ from the others in the suite.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFilesTest,
    ::testing::Values(HostileCase{"LinkAtThisProcesssTemporaryName",
                                  [] {
                                    writeFile("quandry.usr", kSample);
                                    writeFile("victim", kVictim);
                                    // The name is asked for in the process that then runs the
                                    // update, so the link lies where the update's own temporary
                                    // file goes. The expected map has no link and an unchanged
                                    // victim: the link is removed, not followed.
                                    ASSERT_EQ(::symlink("victim", userTemporaryFileName().c_str()), 0);
                                  },
                                  UserWordStatus::WordAdded,
                                  {{"quandry.usr", kWithCab}, {"quandry.bak", kSample}, {"victim", kVictim}}},
                      HostileCase{"LinkAtTheOlderVersionsTemporaryName",
                                  [] {
                                    writeFile("quandry.usr", kSample);
                                    writeFile("victim", kVictim);
                                    // The expected map has no entry for this link either, so the
                                    // update clears this name too and leaves the link's target
                                    // alone.
                                    ASSERT_EQ(::symlink("victim", kLegacyTemporaryFileName), 0);
                                  },
                                  UserWordStatus::WordAdded,
                                  {{"quandry.usr", kWithCab}, {"quandry.bak", kSample}, {"victim", kVictim}}},
                      HostileCase{"LinkAtTheTemporaryNameOfANewUserDictionary",
                                  [] {
                                    // There is no quandry.usr to keep, so the expected map has no
                                    // quandry.bak, and the new file holds cab as its one line.
                                    writeFile("victim", kVictim);
                                    ASSERT_EQ(::symlink("victim", userTemporaryFileName().c_str()), 0);
                                  },
                                  UserWordStatus::WordAdded,
                                  {{"quandry.usr", "cab\r\n"}, {"victim", kVictim}}},
                      HostileCase{"UserDictionaryLinkedToAFile",
                                  [] {
                                    // The target is a well-formed dictionary without cab, so the
                                    // refusal comes from the link and not from the contents.
                                    writeFile("victim", kSample);
                                    ASSERT_EQ(::symlink("victim", "quandry.usr"), 0);
                                  },
                                  UserWordStatus::LinkRefused,
                                  {{"quandry.usr", "link to victim"}, {"victim", kSample}}},
                      HostileCase{"UserDictionaryLinkedToNothing",
                                  [] { ASSERT_EQ(::symlink("missing", "quandry.usr"), 0); },
                                  UserWordStatus::LinkRefused,
                                  {{"quandry.usr", "link to missing"}}},
                      HostileCase{"UserDictionaryIsAFifo",
                                  [] { ASSERT_EQ(::mkfifo("quandry.usr", 0644), 0); },
                                  UserWordStatus::FileOpenFailed,
                                  {{"quandry.usr", "special file"}}},
                      HostileCase{"TemporaryFileOfAnEndedProcessIsRemoved",
                                  [] {
                                    writeFile("quandry.usr", kSample);
                                    // The process id in this name belongs to no running process,
                                    // so nobody will finish the file, and the expected map no
                                    // longer has it.
                                    writeFile(endedProcessTemporaryName(), "half");
                                  },
                                  UserWordStatus::WordAdded,
                                  {{"quandry.usr", kWithCab}, {"quandry.bak", kSample}}},
                      HostileCase{
                          "TemporaryFileOfALiveProcessIsKept",
                          [] {
                            writeFile("quandry.usr", kSample);
                            // Process 1 runs as long as the system does, so its temporary file
                            // counts as one still being written. The update works under a name
                            // with its own process id, and the two do not collide.
                            writeFile("Quan{}1.tmp", "being written");
                          },
                          UserWordStatus::WordAdded,
                          {{"quandry.usr", kWithCab}, {"quandry.bak", kSample}, {"Quan{}1.tmp", "being written"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OwnerCase {
  const char* name;
  // The process id for a name that carries one, 0 for Quan{}.tmp, which has no digits, and -1 for
  // a name that is refused.
  long owner;
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

// The function under test gets nothing but the text of a name, so no files are prepared and the
// plain parameter fixture is enough.
class TemporaryFileOwnerTest : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(TemporaryFileOwnerTest, IsTheProcessIdInTheName) {
  EXPECT_EQ(temporaryFileOwner(GetParam().name), GetParam().owner);
}

// Letter case does not matter: QUAN{}77.TMP gives 77. The .bak ending counts only with digits, so
// Quan{}12.bak gives 12 and Quan{}.bak gives -1. A zero id, a letter after the digits and a number
// of ten digits are refused. Without a name function GoogleTest numbers the cases, as names with
// braces could not be test names.
INSTANTIATE_TEST_SUITE_P(Names, TemporaryFileOwnerTest,
                         ::testing::Values(OwnerCase{"Quan{}1234.tmp", 1234}, OwnerCase{"QUAN{}77.TMP", 77},
                                           OwnerCase{"Quan{}.tmp", 0}, OwnerCase{"Quan{}0.tmp", -1},
                                           OwnerCase{"Quan{}12a.tmp", -1}, OwnerCase{"Quan{}12.bak", 12},
                                           OwnerCase{"Quan{}.bak", -1}, OwnerCase{"Quan{}12.usr", -1},
                                           OwnerCase{"Quan{}1234567890.tmp", -1}, OwnerCase{"quandry.usr", -1}));

using UserDictionaryLockTest = test_support::UserDictionaryTest;

// Another process's lock, as flock sees it: a separate open of the file.
int lockAsAnotherProcess(const char* name) {
  // An flock belongs to the open file description and not to the process, so this descriptor
  // conflicts with one that acquire opens in the same process.
  const int fd = ::open(name, O_RDONLY);
  EXPECT_EQ(::flock(fd, LOCK_EX), 0);
  // The caller owns the descriptor and gives up the lock by closing it.
  return fd;
}

bool lockedElsewhere(const char* name) {
  const int fd = ::open(name, O_RDONLY);
  // LOCK_NB turns this into a question answered at once. If the lock was free, the one taken here
  // ends with the close that follows.
  const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return busy;
}

TEST_F(UserDictionaryLockTest, WaitsForAnotherUpdateAndThenGivesUp) {
  writeFile("quandry.usr", kSample);
  const int other = lockAsAnotherProcess("quandry.usr");
  {
    UserDictionaryLock lock;
    // The holder does not let go during this wait. The pauses double from 1 to 16 ms and stay
    // there, nominally 47 ms after six of them, so the seventh passes the deadline and the answer
    // is Busy.
    EXPECT_EQ(lock.acquire("quandry.usr", std::chrono::milliseconds(50)), LockResult::Busy);
  }
  ::close(other);
  UserDictionaryLock lock;
  EXPECT_EQ(lock.acquire("quandry.usr", std::chrono::milliseconds(50)), LockResult::Locked);
  // Asked while the lock object is alive: a separate open must be refused, which shows that the
  // flock is held and not just reported.
  EXPECT_TRUE(lockedElsewhere("quandry.usr"));
}

using UserDictionaryLockDeathTest = UserDictionaryLockTest;

// GoogleTest runs suites whose names end in DeathTest before the others, as a fork is best done
// before threads exist.
TEST_F(UserDictionaryLockDeathTest, ASignalEndsTheWaitAtOnce) {
  writeFile("quandry.usr", kSample);
  // The lock stays held until the child has ended. acquire opens the file itself, so it meets this
  // lock even in a forked child that inherited the descriptor.
  const int other = lockAsAnotherProcess("quandry.usr");
  // The block runs in a child process, so the signal handlers and the SIGTERM do not touch the
  // test program. The exit status carries the result: 7 for Interrupted, 8 for another answer.
  EXPECT_EXIT(
      {
        installTerminationSignals(nullptr);
        std::thread sender([] {
          // The delay gives acquire time to start waiting. The signal may be delivered to either
          // thread, but no pause is asked to last more than 16 ms, so the waiting loop soon looks
          // at the pending termination.
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          ::kill(::getpid(), SIGTERM);
        });
        sender.detach();
        const test_support::HangGuard guard(5);
        UserDictionaryLock lock;
        // A wait far longer than the guard: only the signal can end it in time.
        const LockResult result = lock.acquire("quandry.usr", std::chrono::seconds(60));
        ::_exit(result == LockResult::Interrupted ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
  ::close(other);
}

TEST_F(UserDictionaryLockTest, TakesTheFileAnotherUpdatePutInPlace) {
  writeFile("quandry.usr", kSample);
  const int other = lockAsAnotherProcess("quandry.usr");
  std::thread update([other] {
    // By the end of this delay acquire has normally opened the old file and is waiting on it,
    // before the name passes to the new one.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The new file is renamed into place before the lock is let go. In the other order acquire
    // could lock the old file while it still had the name.
    writeFile("new.usr", kWithCab);
    ::rename("new.usr", "quandry.usr");
    ::close(other);
  });
  UserDictionaryLock lock;
  // The default wait of 5000 ms far outlasts the thread's delay. Once the old file's lock is free,
  // stillNamed finds another inode under the name, and the loop opens and locks the new file.
  const LockResult result = lock.acquire("quandry.usr");
  update.join();
  EXPECT_EQ(result, LockResult::Locked);
  // The question opens the name afresh and so reaches the new file; a lock left on the replaced
  // one would not refuse it.
  EXPECT_TRUE(lockedElsewhere("quandry.usr")) << "the lock is on the file that has the name now";
}

TEST_F(UserDictionaryLockTest, AnUpdateThatCannotHaveTheLockLeavesTheFileAsItWas) {
  // The word cab is in neither file, so the check cannot end the update with WordExists before the
  // lock matters.
  writeDictionary("master.lex", {"dog"});
  writeFile("quandry.usr", kSample);
  const std::map<std::string, std::string> before = directoryContents();
  // An flock is advisory: the file can still be read for the check, and only another flock on it
  // is refused.
  const int other = lockAsAnotherProcess("quandry.usr");
  EXPECT_EQ(addWordToUserDictionary(context, "cab"), UserWordStatus::UpdateFailed);
  ::close(other);
  EXPECT_EQ(directoryContents(), before);
}

struct LockRefusalCase {
  const char* name;
  void (*prepare)();
  LockResult result;
};

void PrintTo(const LockRefusalCase& c, std::ostream* os) { *os << c.name; }

class UserDictionaryLockRefusalTest : public test_support::UserDictionaryTest,
                                      public ::testing::WithParamInterface<LockRefusalCase> {};

TEST_P(UserDictionaryLockRefusalTest, SaysWhatHasTheName) {
  GetParam().prepare();
  // O_NONBLOCK in acquire keeps the open of the FIFO from waiting for a writer; the guard covers
  // the loss of that flag.
  const test_support::HangGuard guard;
  UserDictionaryLock lock;
  // Each of these answers is reached before the first flock, so the wait plays no part in them.
  EXPECT_EQ(lock.acquire("quandry.usr", std::chrono::milliseconds(50)), GetParam().result);
}

// A FIFO and a directory can both be opened read-only, so acquire tells them from a file by fstat.
// A link and a missing file already fail in open, with ELOOP and ENOENT.
INSTANTIATE_TEST_SUITE_P(Names, UserDictionaryLockRefusalTest,
                         ::testing::Values(LockRefusalCase{"Link",
                                                           [] {
                                                             writeFile("real.usr", kSample);
                                                             // The target is a regular file that could be locked,
                                                             // so following the link would give Locked.
                                                             ASSERT_EQ(::symlink("real.usr", "quandry.usr"), 0);
                                                           },
                                                           LockResult::Link},
                                           LockRefusalCase{"Fifo", [] { ASSERT_EQ(::mkfifo("quandry.usr", 0644), 0); },
                                                           LockResult::NotRegular},
                                           LockRefusalCase{"Directory",
                                                           [] { ASSERT_EQ(::mkdir("quandry.usr", 0755), 0); },
                                                           LockResult::NotRegular},
                                           LockRefusalCase{"Nothing", [] {}, LockResult::Missing}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

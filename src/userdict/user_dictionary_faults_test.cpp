/*
 * Makes insertUserWord fail at a chosen file operation and looks at the files it leaves behind.
 * FaultyFileOps passes each call on to the real operations, records it as a Step and fails one
 * occurrence of one step. The fault tests take their cases from tables, one for an existing user
 * dictionary and one for none, and compare the whole directory afterwards. The UpdateOrderTest
 * cases mostly run without a fault and use the hook or the recorded steps to check the order of
 * the work.
 */
#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "userdict/user_dictionary.h"
#include "userdict/user_dictionary_test_support.h"

namespace quandry {
namespace {

using test_support::directoryContents;
using test_support::PrintTo;
using test_support::readFile;
using test_support::writeDictionary;
using test_support::writeFile;

// Both kinds of rename are recorded as Rename, so an occurrence number counts them together.
enum class Step { Read, Create, Write, Flush, Sync, Close, Remove, Link, Rename };

/// The real file operations, except that the chosen occurrence of one step
/// fails; each step is recorded, and a check may run after each one.
class FaultyFileOps : public UserFileOps {
 public:
  FaultyFileOps(Step step, int occurrence) : step_(step), occurrence_(occurrence) {}

  bool readEach(const std::string& name, const Take& take) override {
    // A chosen failure ends the expression at once: the real operation is not run, and neither is
    // the hook.
    return !fails(Step::Read) && done(Step::Read, real().readEach(name, take));
  }
  std::FILE* create(const std::string& name) override {
    if (fails(Step::Create)) {
      // Sets the cause as a real open on a full disk would, so that code reading errno finds a
      // fitting value.
      errno = ENOSPC;
      return nullptr;
    }
    std::FILE* file = real().create(name);
    // Called for the hook alone; its result is not needed, since the caller gets the stream
    // itself.
    done(Step::Create, file != nullptr);
    return file;
  }
  bool write(std::FILE* file, std::string_view bytes) override {
    if (fails(Step::Write)) {
      // Half of the bytes really reach the stream, so the temporary file holds a broken line: of
      // the 5 bytes "cab\r\n", the "ca".
      real().write(file, bytes.substr(0, bytes.size() / 2));  // a disk that fills part way
      return false;
    }
    return done(Step::Write, real().write(file, bytes));
  }
  bool flush(std::FILE* file) override { return !fails(Step::Flush) && done(Step::Flush, real().flush(file)); }
  bool sync(std::FILE* file) override { return !fails(Step::Sync) && done(Step::Sync, real().sync(file)); }
  bool close(std::FILE* file) override {
    // Closing for real before the fault is decided keeps the stream from leaking in the test.
    const bool closed = real().close(file);  // the stream goes even when the close reports an error
    return !fails(Step::Close) && done(Step::Close, closed);
  }
  bool remove(const std::string& name) override {
    return !fails(Step::Remove) && done(Step::Remove, real().remove(name));
  }
  bool link(const std::string& existing, const std::string& newName) override {
    return !fails(Step::Link) && done(Step::Link, real().link(existing, newName));
  }
  bool rename(const std::string& from, const std::string& to) override {
    return !fails(Step::Rename) && done(Step::Rename, real().rename(from, to));
  }
  bool renameToNewName(const std::string& from, const std::string& to) override {
    return !fails(Step::Rename) && done(Step::Rename, real().renameToNewName(from, to));
  }

  // Tells whether the chosen occurrence came up at all; a test of a fault proves nothing without
  // it.
  bool faultHit() const { return faultHit_; }
  const std::vector<Step>& steps() const { return steps_; }
  // May stay empty; otherwise it runs after each real operation, whether that succeeded or not.
  std::function<void(Step)> afterEach;

 private:
  static UserFileOps& real() { return systemUserFileOps(); }

  // Records the step before deciding, so a failed step is in the list too. Only calls of the
  // chosen step raise seen_: with Write and 3, two writes pass, the third fails and later ones
  // pass again. An occurrence of 0 never matches, because seen_ is at least 1 when compared, which
  // makes the object a plain recorder.
  bool fails(Step step) {
    steps_.push_back(step);
    if (step != step_ || ++seen_ != occurrence_) return false;
    faultHit_ = true;
    return true;
  }
  bool done(Step step, bool result) {
    if (afterEach) afterEach(step);
    return result;
  }

  Step step_;
  int occurrence_;
  int seen_ = 0;
  bool faultHit_ = false;
  std::vector<Step> steps_;
};

// In the order by length and then character code, so "cab" belongs between "abc" and "cat", in the
// middle of the file.
constexpr const char* kSample = "ab\r\nabc\r\ncat\r\nants\r\n";
constexpr const char* kOldBackup = "old\r\n";

// Builds a new context and reader for each call, so nothing read before carries over into the
// test.
UserWordStatus addWith(UserFileOps& files, const char* word) {
  test_support::TestContext test;
  SearchContext& context = test.context;
  UserDictionaryReader reader(context, "quandry.usr", kSmallBufferSize);
  return insertUserWord(context, reader, word, files);
}

struct FaultCase {
  // Becomes part of the test's name, so it may hold only letters and digits.
  const char* name;
  Step step;
  // Counted from 1 among the calls of `step`.
  int occurrence;
  UserWordStatus status;
  const char* backupAfter;  // what "quandry.bak" holds then; nullptr: there is none
};

class UpdateFaultTest : public test_support::UserDictionaryTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    UserDictionaryTest::SetUp();
    // Neither this dictionary nor the sample holds "cab", so the check lets the word through and
    // the update is reached.
    writeDictionary("master.lex", {"dog", "emu"});
    writeFile("quandry.usr", kSample);
    writeFile("quandry.bak", kOldBackup);
  }
};

TEST_P(UpdateFaultTest, LeavesTheUserDictionaryByteForByteAsItWas) {
  const FaultCase& c = GetParam();
  FaultyFileOps files(c.step, c.occurrence);
  EXPECT_EQ(addWith(files, "cab"), c.status);
  ASSERT_TRUE(files.faultHit()) << "the step was reached";

  std::map<std::string, std::string> expected = {{"master.lex", readFile("master.lex")}, {"quandry.usr", kSample}};
  // With nullptr the name stays out of the map, and a backup found in the directory would then
  // fail the comparison.
  if (c.backupAfter != nullptr) expected["quandry.bak"] = c.backupAfter;
  // Comparing all names and contents also catches a leftover file whose name the test does not
  // know.
  EXPECT_EQ(directoryContents(), expected) << "and the temporary file is gone";
}

// The occurrences follow the order of a successful update: two reads with the create between them,
// five writes, flush, sync, close, link and two renames. The first rename replaces the backup and
// the second the user dictionary, so only a failure of the second leaves the sample in
// "quandry.bak". A change to the order of the steps needs new numbers here.
INSTANTIATE_TEST_SUITE_P(
    Steps, UpdateFaultTest,
    ::testing::Values(FaultCase{"ReadingTheOldFile", Step::Read, 1, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"CopyingTheOldFile", Step::Read, 2, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"CreatingTheTemporaryFile", Step::Create, 1, UserWordStatus::TempFileFailed,
                                kOldBackup},
                      FaultCase{"FirstWrite", Step::Write, 1, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"WriteOfTheNewWord", Step::Write, 3, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"LastWrite", Step::Write, 5, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"Flush", Step::Flush, 1, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"Sync", Step::Sync, 1, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"Close", Step::Close, 1, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"LinkingTheBackup", Step::Link, 1, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"RenameOverTheBackup", Step::Rename, 1, UserWordStatus::UpdateFailed, kOldBackup},
                      FaultCase{"RenameOverTheUserDictionary", Step::Rename, 2, UserWordStatus::UpdateFailed, kSample}),
    [](const auto& info) { return std::string(info.param.name); });

class NewFileFaultTest : public test_support::UserDictionaryTest, public ::testing::WithParamInterface<FaultCase> {};

// The directory starts without a user dictionary, so the word goes into a new file, and after a
// fault nothing at all may remain.
TEST_P(NewFileFaultTest, LeavesNoUserDictionaryAndNoTemporaryFile) {
  FaultyFileOps files(GetParam().step, GetParam().occurrence);
  EXPECT_EQ(addWith(files, "cab"), GetParam().status);
  ASSERT_TRUE(files.faultHit());
  EXPECT_TRUE(directoryContents().empty());
}

// A failed create gives FileOpenFailed here, not TempFileFailed as when an old dictionary exists.
// There is no case for Read or Link, and backupAfter is not looked at by this test.
INSTANTIATE_TEST_SUITE_P(Steps, NewFileFaultTest,
                         ::testing::Values(FaultCase{"Create", Step::Create, 1, UserWordStatus::FileOpenFailed,
                                                     nullptr},
                                           FaultCase{"Write", Step::Write, 1, UserWordStatus::UpdateFailed, nullptr},
                                           FaultCase{"Flush", Step::Flush, 1, UserWordStatus::UpdateFailed, nullptr},
                                           FaultCase{"Sync", Step::Sync, 1, UserWordStatus::UpdateFailed, nullptr},
                                           FaultCase{"Close", Step::Close, 1, UserWordStatus::UpdateFailed, nullptr},
                                           FaultCase{"Rename", Step::Rename, 1, UserWordStatus::UpdateFailed, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

using UpdateOrderTest = test_support::UserDictionaryTest;

TEST_F(UpdateOrderTest, OnlyTheRenameChangesTheUserDictionaryAndItIsNeverMissing) {
  writeFile("quandry.usr", kSample);
  writeFile("Quandry.BAK", kOldBackup);
  // Occurrence 0 means that no step fails.
  FaultyFileOps files(Step::Read, 0);
  std::vector<Step> changedAfter;
  files.afterEach = [&](Step step) {
    // Tests for any difference from the sample, so a file that is missing or half written for a
    // moment is caught as well.
    if (readFile("quandry.usr") != kSample) changedAfter.push_back(step);
  };
  EXPECT_EQ(addWith(files, "cab"), UserWordStatus::WordAdded);
  // Each step after the change would be listed too, so a single entry also shows that the rename
  // is the last step.
  EXPECT_EQ(changedAfter, std::vector<Step>{Step::Rename});
  EXPECT_EQ(readFile("quandry.usr"), "ab\r\nabc\r\ncab\r\ncat\r\nants\r\n");
}

TEST_F(UpdateOrderTest, TheBackupIsNeverMissingAndOnlyOneIsLeft) {
  writeFile("quandry.usr", kSample);
  writeFile("quandry.bak", kOldBackup);
  writeFile("Quandry.BAK", kOldBackup);
  FaultyFileOps files(Step::Read, 0);
  std::vector<Step> backupMissingAfter;
  files.afterEach = [&](Step step) {
    const std::string backup = readFile("quandry.bak");
    // Only the whole old backup or the whole sample will do; a partly written backup counts as
    // missing.
    if (backup != kOldBackup && backup != kSample) backupMissingAfter.push_back(step);
  };
  EXPECT_EQ(addWith(files, "cab"), UserWordStatus::WordAdded);
  EXPECT_TRUE(backupMissingAfter.empty());
  EXPECT_EQ(readFile("quandry.bak"), kSample);
  // The backup under the other spelling has to go, or two would be left where names differ by
  // case.
  EXPECT_EQ(directoryContents().count("Quandry.BAK"), 0u);
}

TEST_F(UpdateOrderTest, ABackupUnderAnotherCaseThatCannotGoLeavesEverything) {
  writeFile("quandry.usr", kSample);
  writeFile("Quandry.BAK", kOldBackup);
  // Only the first removal fails, so later ones can still clear away the temporary files.
  FaultyFileOps files(Step::Remove, 1);
  EXPECT_EQ(addWith(files, "cab"), UserWordStatus::UpdateFailed);
  ASSERT_TRUE(files.faultHit());
  const std::map<std::string, std::string> expected = {{"quandry.usr", kSample}, {"Quandry.BAK", kOldBackup}};
  EXPECT_EQ(directoryContents(), expected) << "and neither temporary name is left";
}

TEST_F(UpdateOrderTest, TheNewFileIsOnDiskBeforeItReplacesTheOld) {
  writeFile("quandry.usr", kSample);
  writeFile("quandry.bak", kOldBackup);
  FaultyFileOps files(Step::Read, 0);
  EXPECT_EQ(addWith(files, "cab"), UserWordStatus::WordAdded);
  // The five writes match the five words of the new file. Sync has to come before the renames:
  // otherwise a power cut could leave the new name on disk without its contents. Link comes after
  // Close, so the backup is not touched until the new file is complete.
  const std::vector<Step> expected = {Step::Read,  Step::Create, Step::Read,   Step::Write, Step::Write,
                                      Step::Write, Step::Write,  Step::Write,  Step::Flush, Step::Sync,
                                      Step::Close, Step::Link,   Step::Rename, Step::Rename};
  EXPECT_EQ(files.steps(), expected);
}

}  // namespace
}  // namespace quandry

/*
 * Writes lines through the screens' shared output file, closes it and reads the file back from a
 * temporary folder. Names are given as a user might type them, with backslashes, drives and
 * relative paths, and open returns false for those that cannot be created. Write failures are
 * provoked with a FileSizeLimit of 0; they surface as one message box at closeOutput, which waits
 * for a key, so those tests queue one beforehand.
 */
#include "output/output_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "file_size_limit.h"
#include "platform/data_folder.h"
#include "platform/data_folder_location.h"
#include "screens/output_test_support.h"
#include "screens/screen_state.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::writeFile;

using OutputFileTest = test_support::OutputTest;

TEST_F(OutputFileTest, EachLineEndsWithCarriageReturnAndLineFeed) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("words.out"));
  EXPECT_TRUE(screenState().output.isOpen());
  screenState().output.writeLine("shoe");
  screenState().output.writeLine("a phrase of several words longer than any column");
  closeOutput();
  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_EQ(readFile("words.out"), "shoe\r\na phrase of several words longer than any column\r\n");
  EXPECT_TRUE(terminal.screens.empty()) << "a clean close shows nothing";
}

// The old contents are 14 bytes and the new 5, so leftovers would show if the file were only
// overwritten from its start.
TEST_F(OutputFileTest, AnExistingFileIsEmptied) {
  ScopedTempDir dir;
  writeFile("words.out", "old contents\r\n");
  ASSERT_TRUE(screenState().output.open("words.out"));
  screenState().output.writeLine("new");
  closeOutput();
  EXPECT_EQ(readFile("words.out"), "new\r\n");
}

// The file comes to 208890 bytes, and comparing it whole would show a line lost, doubled or out of
// order.
TEST_F(OutputFileTest, ManyLinesAllArriveInOrder) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("many.out"));
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "word" + std::to_string(i);
    screenState().output.writeLine(line.c_str());
    expected += line + "\r\n";
  }
  closeOutput();
  EXPECT_EQ(readFile("many.out"), expected);
}

// The short lines around the long one show whether it overtakes text still waiting in the buffer.
TEST_F(OutputFileTest, ALineLongerThanTheBufferArrivesWholeInItsPlace) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("long.out"));
  const std::string longLine(100000, 'q');
  screenState().output.writeLine("before");
  screenState().output.writeLine(longLine);
  screenState().output.writeLine("after");
  closeOutput();
  EXPECT_EQ(readFile("long.out"), "before\r\n" + longLine + "\r\nafter\r\n");
}

TEST_F(OutputFileTest, WritingWithoutAFileDoesNothing) {
  ScopedTempDir dir;
  screenState().output.writeLine("lost");
  closeOutput();
  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_TRUE(terminal.screens.empty());
}

TEST_F(OutputFileTest, BackslashesAreTakenDosStyleAndADriveIsRefused) {
  ScopedTempDir dir;
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  ASSERT_TRUE(screenState().output.open("sub\\words.out"));
  screenState().output.writeLine("x");
  closeOutput();
  EXPECT_EQ(readFile("sub/words.out"), "x\r\n");
  EXPECT_FALSE(screenState().output.open("c:sub\\words.out"));
  EXPECT_FALSE(screenState().output.open("c:\\quandry-test-at-the-root.out"));
  // The drive must not be dropped and the rest taken as a path from the root.
  EXPECT_FALSE(std::filesystem::exists("/quandry-test-at-the-root.out"));
}

TEST_F(OutputFileTest, ARelativeNameIsTakenFromTheFolderTheProgramStartedIn) {
  ScopedTempDir dir;
  ASSERT_EQ(::mkdir("data", 0755), 0);
  ASSERT_EQ(enterDataFolder("data", DataFolderEnvironment{}).problem, DataFolderProblem::None);
  ASSERT_TRUE(screenState().output.open("words.out"));
  screenState().output.writeLine("x");
  closeOutput();
  resetWordListPlaces();
  resetStartFolder();
  // Absolute paths make both checks independent of the folder the process is in by now.
  EXPECT_EQ(readFile(dir.path() + "/words.out"), "x\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/data/words.out"));
}

struct RefusedCase {
  const char* name;
  // Goes to open unchanged; the doubled backslashes in the cases are single ones in the name.
  const char* typed;
};

// TEST_P needs a fixture with the parameter interface, which the alias OutputFileTest does not
// have.
class OutputFileRefusalTest : public test_support::OutputTest, public ::testing::WithParamInterface<RefusedCase> {};

// The locked file has to keep its text in every case, so a refused open may not empty it first.
// Mode 0444 does not stop the superuser, so the read-only case needs an ordinary user.
TEST_P(OutputFileRefusalTest, CannotBeCreated) {
  ScopedTempDir dir;
  ASSERT_EQ(::mkdir("adir", 0755), 0);
  writeFile("locked.out", "keep\r\n");
  ASSERT_EQ(::chmod("locked.out", 0444), 0);
  EXPECT_FALSE(screenState().output.open(GetParam().typed));
  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_EQ(readFile("locked.out"), "keep\r\n");
}

INSTANTIATE_TEST_SUITE_P(Names, OutputFileRefusalTest,
                         ::testing::Values(RefusedCase{"Directory", "adir"},
                                           RefusedCase{"DirectoryWithSlash", "adir\\"},
                                           RefusedCase{"MissingDirectory", "nodir\\words.out"},
                                           RefusedCase{"ReadOnlyFile", "locked.out"}, RefusedCase{"DriveOnly", "c:"},
                                           RefusedCase{"Drive", "c:words.out"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputFileTest, AFullDiskIsReportedIncompleteWhenClosed) {
  ScopedTempDir dir;
  terminal.pushKey('x');
  ASSERT_TRUE(screenState().output.open("words.out"));
  screenState().output.writeLine("shoe");
  screenState().output.writeLine("shod");
  const std::vector<Cell> before = test_support::screenSnapshot();
  {
    // The limit begins only once both lines are taken, so the failure shows that they go to disk
    // at the close.
    const test_support::FileSizeLimit full(0);
    closeOutput();
  }
  EXPECT_FALSE(screenState().output.isOpen());
  ASSERT_EQ(terminal.screens.size(), 1u);
  // Longest line 45: the box is 47 wide and 4 high, its corner at (17, 11).
  EXPECT_EQ(terminal.textAt(0, 19, 12, 45), "The output file could not be written in full:");
  EXPECT_EQ(terminal.textAt(0, 19, 13, 17), "it is incomplete.");
  EXPECT_EQ(terminal.attributeAt(0, 19, 12), errorAttribute());
  EXPECT_EQ(terminal.cell(0, 17, 11).character, 0xD5);
  EXPECT_EQ(test_support::screenSnapshot(), before) << "the box leaves the screen as it was";
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(OutputFileTest, AFullDiskFillingTheBufferIsReportedOnce) {
  ScopedTempDir dir;
  terminal.pushKey('x');
  ASSERT_TRUE(screenState().output.open("full.out"));
  {
    const test_support::FileSizeLimit full(0);
    const std::string line(1000, 'a');
    // 500 lines of 1002 bytes make 501000, so writing already fails while lines are being added.
    // The failure is remembered and shown once, at the close, and the one queued key answers it.
    for (int i = 0; i < 500; ++i) screenState().output.writeLine(line.c_str());
    closeOutput();
  }
  EXPECT_EQ(terminal.screens.size(), 1u);
  EXPECT_TRUE(terminal.showed(0, "it is incomplete."));
  // The next file starts clean.
  ASSERT_TRUE(screenState().output.open("ok.out"));
  screenState().output.writeLine("fine");
  closeOutput();
  // Still 1: the first file's failure does not carry over to the second.
  EXPECT_EQ(terminal.screens.size(), 1u);
}

TEST_F(OutputFileTest, ResetClosesWithoutAMessage) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("words.out"));
  screenState().output.writeLine("shoe");
  {
    const test_support::FileSizeLimit full(0);
    // Unlike closeOutput, the reset shows no box for the line that cannot be written, so no key is
    // queued.
    resetScreenState();
  }
  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_TRUE(terminal.screens.empty());
}

}  // namespace
}  // namespace quandry

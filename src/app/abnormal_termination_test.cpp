/*
 * Checks the clean-up and the abnormal ends. What returns to its caller is tested in this process,
 * on the fixture's terminal and in a temporary folder. What ends the process runs in an
 * EXPECT_EXIT child, where asTheProgram comes first; the parent compares the exit status and
 * standard error, then looks at the files, since a child's file changes outlast it.
 */
#include "app/abnormal_termination.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/app_test_fixture.h"
#include "output/output_file.h"
#include "screens/screen_state.h"
#include "temp_dir.h"

namespace quandry::test_support {
namespace {

using AbnormalTerminationTest = AppTest;

// At namespace scope because the restorer is a plain function pointer: a lambda that captures
// can't be passed.
bool restorerCalled = false;

TEST_F(AbnormalTerminationTest, CleanUpClearsScreenAndTerminalAndRestoresIt) {
  ScopedTempDir dir;
  writeFile("master.{}", "x");
  writeFile("other.{}", "x");
  writeFile("master.lex", "x");
  restorerCalled = false;
  setTerminalRestorer([] { restorerCalled = true; });
  setAttribute(0x1F);
  // A mark away from the blank state, and a cursor away from column 1, so that the checks below
  // show the clearing.
  cellAt(5, 5).character = 'Q';
  moveCursor(40, 12);

  cleanUpForExit();

  // Clearing leaves a space in the attribute that was current, 0x1F here.
  EXPECT_EQ(cellAt(5, 5), (Cell{0x20, 0x1F}));
  EXPECT_EQ(cursorColumn(), 1);
  EXPECT_EQ(terminal.terminalClears(), 1);
  EXPECT_EQ(cursorShape(), CursorShape::NormalCursor);
  EXPECT_TRUE(restorerCalled);
  EXPECT_FALSE(std::filesystem::exists("master.{}"));
  EXPECT_FALSE(std::filesystem::exists("other.{}"));
  EXPECT_TRUE(std::filesystem::exists("master.lex"));

  cleanUpForExit();  // a second way out does nothing more
  EXPECT_EQ(terminal.terminalClears(), 1);
}

TEST_F(AbnormalTerminationTest, CleanUpWritesWhatWasListedToAnOpenOutputFile) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("words.out"));
  screenState().output.writeLine("shoe");
  screenState().output.writeLine("shod");
  cleanUpForExit();
  EXPECT_FALSE(screenState().output.isOpen());
  // The file is read only after the clean-up, which is what closes it. Lines end in CR LF.
  EXPECT_EQ(readFile("words.out"), "shoe\r\nshod\r\n");
}

using AbnormalTerminationDeathTest = AbnormalTerminationTest;

// The child ends the way the real program would, so the test's ender goes.
void asTheProgram() {
  // The fixture's ender throws ProgramEnded, which would not end the child with a status.
  setProgramEnder(nullptr);
  installAbnormalTermination();
}

TEST_F(AbnormalTerminationDeathTest, StandardExitReportsTheErrorAndKeepsItsStatus) {
  EXPECT_EXIT(
      {
        asTheProgram();
        errno = EMFILE;
        std::exit(kAbnormalExitStatus);
      },
      ::testing::ExitedWithCode(kAbnormalExitStatus), "^Quandry Abnormal Termination: Too many open files\n$");
}

TEST_F(AbnormalTerminationDeathTest, UnknownErrorNumbersReportUnknownError) {
  EXPECT_EXIT(
      {
        asTheProgram();
        errno = 9999;
        std::exit(kAbnormalExitStatus);
      },
      ::testing::ExitedWithCode(kAbnormalExitStatus), "^Quandry Abnormal Termination: Unknown error\n$");
}

TEST_F(AbnormalTerminationDeathTest, FailedAllocationEndsNonZero) {
  EXPECT_EXIT(
      {
        asTheProgram();
        std::get_new_handler()();
      },
      ::testing::ExitedWithCode(kAbnormalExitStatus), "^Quandry Abnormal Termination: Cannot allocate memory\n$");
}

// The handler only records the signal; the main flow, at its next wait or
// poll, cleans up and ends with 128 + the signal.
TEST_F(AbnormalTerminationDeathTest, TerminationSignalsCleanUpInTheMainFlowAndEndWith128PlusTheSignal) {
  ScopedTempDir dir;
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    // Written anew in each round, because the child of the round before removed it.
    writeFile("master.{}", "x");
    // Status 90 means the signal was not recorded. Status 91 means that the file had gone too
    // early or that the main flow's check returned instead of ending.
    EXPECT_EXIT(
        {
          asTheProgram();
          std::raise(signalNumber);
          if (pendingTermination() != signalNumber) std::_Exit(90);
          if (std::filesystem::exists("master.{}")) endIfTerminationRequested();
          std::_Exit(91);
        },
        ::testing::ExitedWithCode(128 + signalNumber), "^Quandry Abnormal Termination: .+\n$")
        << "signal " << signalNumber;
    EXPECT_FALSE(std::filesystem::exists("master.{}")) << "signal " << signalNumber;
  }
}

// SIGTERM arrives while the answer to SIGHUP is cleaning up. The status must stay 128 + 1 = 129,
// not 128 + 15 = 143, and both subset files must be gone.
TEST_F(AbnormalTerminationDeathTest, ASignalDuringTheCleanUpWaitsForItsEnd) {
  ScopedTempDir dir;
  writeFile("master.{}", "x");
  writeFile("other.{}", "x");
  EXPECT_EXIT(
      {
        asTheProgram();
        // The restorer runs last: a signal there must not cut anything short.
        setTerminalRestorer([] { std::raise(SIGTERM); });
        std::raise(SIGHUP);
        endIfTerminationRequested();
      },
      ::testing::ExitedWithCode(128 + SIGHUP), "^Quandry Abnormal Termination: Hangup\n$");
  EXPECT_FALSE(std::filesystem::exists("master.{}"));
  EXPECT_FALSE(std::filesystem::exists("other.{}"));
}

// The pattern has no anchors, unlike the others here, so further output around the report is
// accepted.
TEST_F(AbnormalTerminationDeathTest, ACrashRemovesSubsetFilesAndEndsNonZero) {
  ScopedTempDir dir;
  writeFile("master.{}", "x");
  EXPECT_EXIT(
      {
        asTheProgram();
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(128 + SIGSEGV), "Quandry Abnormal Termination: Segmentation fault");
  EXPECT_FALSE(std::filesystem::exists("master.{}"));
}

}  // namespace
}  // namespace quandry::test_support

#include "app/console_engine_host.h"

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/app_test_fixture.h"
#include "app/startup.h"
#include "dictionary/dictionary_reader.h"
#include "screen_text.h"
#include "temp_dir.h"

namespace quandry::test_support {
namespace {

using ConsoleEngineHostDeathTest = AppTest;
using ConsoleEngineHostTest = AppTest;

// A limit of 8 allows only descriptors 0 to 7. The hard limit drops too, and an ordinary process
// cannot raise it again, so this is called only in the child.
void lowerFileLimit(rlim_t files) {
  struct rlimit limit;
  limit.rlim_cur = files;
  limit.rlim_max = files;
  setrlimit(RLIMIT_NOFILE, &limit);
}

TEST_F(ConsoleEngineHostDeathTest, NoFreeFileHandleShowsTheNoticeThenEndsAbnormally) {
  ScopedTempDir dir;
  writeFile("words.lex", std::string(1560, '\0'));
  writeFile("master.{}", "");
  writeFile("other.{}", "");
  applyColourSet(detectDisplayMode());  // start-up asks the terminal first, as the program does
  EXPECT_EXIT(
      {
        setProgramEnder(nullptr);
        installAbnormalTermination();
        reserveFileHandle();
        terminal.pushKey(' ');  // closes the notice
        // Nothing of the fixture is reached without a handle: UBSan's vptr check needs one.
        SearchContext& readerContext = context;
        lowerFileLimit(8);
        std::vector<std::unique_ptr<DictionaryReader>> readers;
        for (int i = 0; i < kMaxOpenReaders; ++i) {
          readers.push_back(std::make_unique<DictionaryReader>(readerContext, "words.lex", kSmallBufferSize));
        }
        std::exit(0);  // not reached: the readers run out of file handles first
      },
      ::testing::ExitedWithCode(kAbnormalExitStatus), "^Quandry Abnormal Termination: Too many open files\n$");
  // The reserved handle let the clean-up find and delete the subsets.
  EXPECT_FALSE(std::filesystem::exists("master.{}"));
  EXPECT_FALSE(std::filesystem::exists("other.{}"));
  EXPECT_TRUE(std::filesystem::exists("words.lex"));
}

TEST_F(ConsoleEngineHostDeathTest, TheNoticeIsTheTenLinesInTheErrorColours) {
  ScopedTempDir dir;
  writeFile("words.lex", std::string(1560, '\0'));
  applyColourSet(detectDisplayMode());
  EXPECT_EXIT(
      {
        setProgramEnder(nullptr);
        SearchContext& readerContext = context;  // as above
        lowerFileLimit(8);
        std::vector<std::unique_ptr<DictionaryReader>> readers;
        try {
          for (int i = 0; i < kMaxOpenReaders; ++i) {
            readers.push_back(std::make_unique<DictionaryReader>(readerContext, "words.lex", kSmallBufferSize));
          }
        } catch (const ScriptedTerminal::ScriptEnded&) {
          // The notice waits for a key: check it, then say so through the status.
          const std::vector<Cell>& notice = terminal.screens.back();
          bool shown = rowContains(notice, 8, "There are no more files available from DOS.") &&
                       rowContains(notice, 17, "facility") &&
                       screenText(notice, 1, 19, 80).find("***Press Any Key to Continue***") != std::string::npos &&
                       notice[7 * kScreenColumns + 19].attribute == colourSet().errorBox.attribute();
          std::_Exit(shown ? 42 : 43);
        }
        std::_Exit(44);
      },
      ::testing::ExitedWithCode(42), "");
}

TEST_F(ConsoleEngineHostTest, StopsAtEscapeAmongTheWaitingKeysAndTakesThemAll) {
  terminal.pushTypeAhead('x');
  terminal.pushTypeAhead(Key::Up);
  EXPECT_FALSE(host.stopRequested()) << "keys but no ESC";
  terminal.pushTypeAhead(Key::F1);
  terminal.pushTypeAhead(Key::Escape);
  terminal.pushTypeAhead('y');
  EXPECT_TRUE(host.stopRequested());
  EXPECT_FALSE(host.stopRequested()) << "every key was taken";
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

}  // namespace
}  // namespace quandry::test_support

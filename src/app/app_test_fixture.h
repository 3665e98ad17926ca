#pragma once

#include <gtest/gtest.h>

#include "app/abnormal_termination.h"
#include "app/console_engine_host.h"
#include "dictionary/search_context.h"
#include "output/output_file.h"
#include "platform/process.h"
#include "screens/match_list.h"
#include "screens/screen_state.h"
#include "ui/ui_test_fixture.h"

namespace quandry::test_support {

/// Thrown by the test's program ender in place of ending the process.
struct ProgramEnded {
  int status;
};

/// Start-up state for every module the shell touches, a scripted terminal,
/// a search context with the console's host, and an ender that hands
/// control back to the test.
class AppTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    resetAbnormalTermination();
    resetScreenState();
    setProgramEnder([](int status) { throw ProgramEnded{status}; });
  }
  void TearDown() override {
    setProgramEnder(nullptr);
    setTerminalRestorer(nullptr);
    resetScreenState();
    UiTest::TearDown();
  }

  ConsoleEngineHost host;
  SearchContext context{host};
};

}  // namespace quandry::test_support

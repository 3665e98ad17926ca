#pragma once

#include <gtest/gtest.h>

#include "app/abnormal_termination.h"
#include "dictionary/dictionary_reader.h"
#include "dictionary/next_match.h"
#include "output/output_file.h"
#include "platform/process.h"
#include "screens/complex_form.h"
#include "screens/dialog_flags.h"
#include "screens/match_list.h"
#include "search/search_criteria.h"
#include "ui/ui_test_fixture.h"

namespace quandry::test_support {

/// Thrown by the test's program ender in place of ending the process.
struct ProgramEnded {
  int status;
};

/// Start-up state for every module the shell touches, a scripted terminal,
/// and an ender that hands control back to the test.
class AppTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    resetAbnormalTermination();
    resetOutputFile();
    resetDialogFlags();
    resetMatchList();
    resetSearchCriteria();
    resetSearchForm();
    resetSearchState();
    resetReaderState();
    setProgramEnder([](int status) { throw ProgramEnded{status}; });
  }
  void TearDown() override {
    setProgramEnder(nullptr);
    setTerminalRestorer(nullptr);
    resetOutputFile();
    UiTest::TearDown();
  }
};

}  // namespace quandry::test_support

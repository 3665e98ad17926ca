#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "output/output_file.h"
#include "screens/match_list.h"
#include "screens/output_test_support.h"
#include "screens/redirect_dialog.h"
#include "temp_dir.h"
#include "ui/console.h"

/// Two ways of listing the same matches compared by all they leave to be seen.
namespace quandry::test_support {

/// Everything a listing leaves to be seen: the screen at every key wait, the
/// cells, cursor, attribute and match list at the end, and the output file.
struct ListingSeen {
  std::vector<std::vector<Cell>> waits;
  std::vector<Cell> cells;
  int cursorColumn = 0;
  int cursorRow = 0;
  std::uint8_t attribute = 0;
  MatchList list;
  std::string file;
};

/// What the listing left; closes the output file and reads it when `file` names one.
inline ListingSeen seenAfterListing(const CapturingTerminal& terminal, const std::string& file) {
  ListingSeen seen{
      terminal.screens, screenSnapshot(), cursorColumn(), cursorRow(), currentTextAttribute(), matchList(), ""};
  closeOutput();
  if (!file.empty()) seen.file = readFile(file);
  return seen;
}

/// Expects a listing to have left what the other did.
inline void expectSameListing(const ListingSeen& actual, const ListingSeen& expected) {
  ASSERT_EQ(actual.waits.size(), expected.waits.size());
  for (std::size_t i = 0; i < expected.waits.size(); ++i) {
    EXPECT_TRUE(actual.waits[i] == expected.waits[i]) << "screen of wait " << i;
  }
  EXPECT_TRUE(actual.cells == expected.cells) << "the cells at the end";
  EXPECT_EQ(actual.cursorColumn, expected.cursorColumn);
  EXPECT_EQ(actual.cursorRow, expected.cursorRow);
  EXPECT_EQ(actual.attribute, expected.attribute);
  EXPECT_EQ(actual.list.matchCount, expected.list.matchCount);
  EXPECT_EQ(actual.list.listColumn, expected.list.listColumn);
  EXPECT_EQ(actual.list.listRow, expected.list.listRow);
  EXPECT_EQ(actual.file, expected.file);
}

}  // namespace quandry::test_support

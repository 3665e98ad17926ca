/*
 * Turns screen cells into plain text so that tests can compare and print them. The functions that
 * take a vector do this for a screen a test has kept, and most of the live versions copy the
 * terminal's cells and pass them on. Columns and rows count from 1.
 */
#include "screen_text.h"

#include "ui/console.h"

namespace quandry::test_support {

namespace {

std::vector<Cell> liveScreen() { return {screenCells(), screenCells() + kScreenCellCount}; }

}  // namespace

std::string screenText(const std::vector<Cell>& screen, int column, int row, int length) {
  std::string text;
  // A vector that is not one full screen gives an empty string instead of being indexed.
  if (screen.size() != static_cast<std::size_t>(kScreenCellCount)) return text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    // Row 2, column 5 is index 80 + 5 - 1 = 84.
    std::uint8_t ch = screen[static_cast<std::size_t>((row - 1) * kScreenColumns + c - 1)].character;
    text.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
  }
  return text;
}

bool rowContains(const std::vector<Cell>& screen, int row, const std::string& text) {
  return screenText(screen, 1, row, kScreenColumns).find(text) != std::string::npos;
}

std::string screenDump(const std::vector<Cell>& screen) {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line = screenText(screen, 1, row, kScreenColumns);
    // In a blank row the search gives npos, and npos + 1 wraps to 0, so the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    dump += line + "\n";
  }
  return dump;
}

std::string screenText(int column, int row, int length) { return screenText(liveScreen(), column, row, length); }

std::string screenRow(int row) { return screenText(1, row, kScreenColumns); }

std::uint8_t attributeAt(int column, int row) { return cellAt(column, row).attribute; }

bool rowContains(int row, const std::string& text) { return screenRow(row).find(text) != std::string::npos; }

std::string screenDump() { return screenDump(liveScreen()); }

}  // namespace quandry::test_support

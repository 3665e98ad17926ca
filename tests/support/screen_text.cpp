#include "screen_text.h"

#include "ui/console.h"

namespace quandry::testing {

std::string screenText(int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    std::uint8_t ch = cellAt(c, row).character;
    text.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
  }
  return text;
}

std::string screenRow(int row) { return screenText(1, row, kScreenColumns); }

std::uint8_t attributeAt(int column, int row) { return cellAt(column, row).attribute; }

bool rowContains(int row, const std::string& text) {
  return screenRow(row).find(text) != std::string::npos;
}

std::string screenDump() {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line = screenRow(row);
    line.erase(line.find_last_not_of(' ') + 1);
    dump += line + "\n";
  }
  return dump;
}

}  // namespace quandry::testing

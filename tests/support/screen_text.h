#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace quandry::test_support {

/// The characters of `length` cells of a row from a column (1-based), with
/// cells holding 0 shown as blanks.
std::string screenText(int column, int row, int length);
/// A whole row, 80 characters.
std::string screenRow(int row);
/// The attribute of one cell.
std::uint8_t attributeAt(int column, int row);
/// True when the row holds the text anywhere.
bool rowContains(int row, const std::string& text);
/// Every row joined by newlines, trailing blanks removed: for failure messages.
std::string screenDump();

/// The same for a screen kept by a test (ScriptedTerminal::screens).
std::string screenText(const std::vector<Cell>& screen, int column, int row, int length);
bool rowContains(const std::vector<Cell>& screen, int row, const std::string& text);
std::string screenDump(const std::vector<Cell>& screen);

}  // namespace quandry::test_support

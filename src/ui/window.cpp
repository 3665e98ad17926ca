/*
 * Draws framed, shadowed windows by writing to the screen cells, and can save what they cover.
 * openWindow settles the position, saves if asked, then draws; drawWindowText and closeWindow work
 * from the Window it filled in, whose position and size must stay unchanged until the close.
 * Colours and frame characters come from one shared set, read at drawing time, so a change reaches
 * later drawing only. Overlapping windows must be closed in reverse order, since each saves
 * whatever the screen held when it opened.
 */
#include "ui/window.h"

#include <new>

#include "ui/console.h"

namespace quandry {
namespace {

WindowColours colours;

// One row per style, in the order of WindowColours::borderChars; row 3 equals the start-up
// characters. The range check in selectBorderStyle must match the number of rows.
constexpr std::uint8_t kBorderStyles[5][6] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3}, {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3}, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
};

// Columns and rows count from 1 here, while a Window's top and left count from 0.
bool onScreen(int column, int row) { return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows; }

// A window that does not fit must not write outside the cell array.
void putCell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
  if (onScreen(column, row)) cellAt(column, row) = Cell{character, attribute};
}

void putAttribute(int column, int row, std::uint8_t attribute) {
  if (onScreen(column, row)) cellAt(column, row).attribute = attribute;
}

// The saved area: H + 3 rows of W + 4 cells from the frame's corner.
int savedRows(const Window& window) { return window.height < 0 ? 3 : window.height + 3; }
// The frame takes W + 2 columns and the shadow two more. A negative size counts as 0, so a saved
// area has at least 3 * 4 = 12 cells and an empty vector can only mean that nothing is saved.
int savedColumns(const Window& window) { return window.width < 0 ? 4 : window.width + 4; }

}  // namespace

WindowColours& windowColours() { return colours; }

void resetWindowColours() { colours = WindowColours{}; }

bool openWindow(int top, int left, int height, int width, bool saveBackground, Window& window) {
  window.savedCells.clear();
  window.width = static_cast<std::int16_t>(width);
  window.height = static_cast<std::int16_t>(height);
  // The move-up test looks at the top as passed, before any centring.
  if (top + height + 2 > 24) top = 22 - height;
  if (left < 0) left = (79 - width) / 2;
  // Also catches a top that the move-up made negative: height 30 at top 0 gives 22 - 30 = -8, then
  // (23 - 30) / 2 = -3, and the rows above the screen are skipped.
  if (top < 0) top = (23 - height) / 2;
  window.top = static_cast<std::int16_t>(top);
  window.left = static_cast<std::int16_t>(left);

  const int t = top + 1;
  const int l = left + 1;
  const int w = width < 0 ? 0 : width;
  const int h = height < 0 ? 0 : height;

  // Saving comes before the first write to the screen, so a failed allocation leaves the cells as
  // they were, though window already holds the new position and size.
  if (saveBackground) {
    const int rows = savedRows(window);
    const int columns = savedColumns(window);
    try {
      window.savedCells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    } catch (const std::bad_alloc&) {
      window.savedCells.clear();
      return false;
    }
    // The index moves on for off-screen cells too, which keeps every saved cell where closeWindow
    // looks for it.
    std::size_t index = 0;
    for (int row = t; row < t + rows; ++row) {
      for (int column = l; column < l + columns; ++column, ++index) {
        if (onScreen(column, row)) window.savedCells[index] = cellAt(column, row);
      }
    }
  }

  const std::uint8_t border = colours.borderColours.attribute();
  for (int row = t; row <= t + h + 1; ++row) {
    for (int column = l; column <= l + w + 1; ++column) putCell(column, row, 0, border);
  }
  const std::uint8_t* chars = colours.borderChars;
  putCell(l, t, chars[0], border);
  putCell(l + w + 1, t, chars[1], border);
  putCell(l, t + h + 1, chars[2], border);
  putCell(l + w + 1, t + h + 1, chars[3], border);
  for (int column = l + 1; column <= l + w; ++column) {
    putCell(column, t, chars[4], border);
    putCell(column, t + h + 1, chars[4], border);
  }
  for (int row = t + 1; row <= t + h; ++row) {
    putCell(l, row, chars[5], border);
    putCell(l + w + 1, row, chars[5], border);
  }

  // The shadow darkens what lies beneath it and keeps its characters.
  for (int row = t + 1; row <= t + h + 2; ++row) {
    putAttribute(l + w + 2, row, colours.shadowAttribute);
    putAttribute(l + w + 3, row, colours.shadowAttribute);
  }
  for (int column = l + 2; column <= l + w + 3; ++column) {
    putAttribute(column, t + h + 2, colours.shadowAttribute);
  }
  return true;
}

bool closeWindow(Window& window) {
  if (window.savedCells.empty()) return false;
  const int t = window.top + 1;
  const int l = window.left + 1;
  const int rows = savedRows(window);
  const int columns = savedColumns(window);
  std::size_t index = 0;
  for (int row = t; row < t + rows; ++row) {
    for (int column = l; column < l + columns; ++column, ++index) {
      if (onScreen(column, row) && index < window.savedCells.size()) {
        cellAt(column, row) = window.savedCells[index];
      }
    }
  }
  // Swapping with an empty vector gives the memory back, and a second close then returns false.
  std::vector<Cell>().swap(window.savedCells);
  return true;
}

bool drawWindowText(const Window& window, const char* text) {
  if (text == nullptr) return true;
  const int firstColumn = window.left + 2;
  const int firstRow = window.top + 2;
  const std::uint8_t textAttribute = colours.textColours.attribute();
  const std::uint8_t highlightAttribute = colours.highlightColours.attribute();
  std::uint8_t attribute = textAttribute;
  bool highlighted = false;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;

  for (int row = 0; row < window.height; ++row) {
    int count = 0;
    // A full row ends without consuming input, so a newline right after it uses up the next row.
    while (count < window.width) {
      const unsigned char c = p[i];
      if (c == '\0') return true;
      // Only the byte just before counts, and the backslash is itself drawn and takes a cell.
      const bool escaped = i > 0 && p[i - 1] == '\\';
      ++i;
      if (!escaped && c == '\n') break;
      if (!escaped && c == '\v') {
        highlighted = !highlighted;
        attribute = highlighted ? highlightAttribute : textAttribute;
        continue;
      }
      if (!escaped && c == '\t') {
        // A tab without its digit writes nothing; the next character stands alone.
        if (p[i] < '0' || p[i] > '9') continue;
        int blanks = p[i] - '0';
        ++i;
        // Blanks that would pass the interior's right edge are dropped.
        for (; blanks > 0 && count < window.width; --blanks, ++count) {
          putCell(firstColumn + count, firstRow + row, 0x20, attribute);
        }
        continue;
      }
      putCell(firstColumn + count, firstRow + row, c, attribute);
      ++count;
    }
  }
  return true;
}

void selectBorderStyle(int style) {
  if (style < 0 || style > 4) return;
  for (int i = 0; i < 6; ++i) colours.borderChars[i] = kBorderStyles[style][i];
}

void setBorderColours(int foreground, int background) {
  colours.borderColours = {static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
}

void setTextColours(int foreground, int background) {
  colours.textColours = {static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
}

void setHighlightColours(int foreground, int background) {
  colours.highlightColours = {static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
}

}  // namespace quandry

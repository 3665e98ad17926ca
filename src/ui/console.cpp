/*
 * Keeps a text screen in memory and passes keys from the attached terminal to the program. Output
 * changes only the cells, cursor and attribute in the state; presentScreen sends them on, and both
 * kinds of key read call it, a wait each time and a poll at most once in 33 milliseconds. The
 * other key functions build on readRawKey and keyWaiting, which share the pending half of an
 * extended key.
 */
#include "ui/console.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace quandry {
namespace {

struct ConsoleState {
  Cell cells[kScreenCellCount];
  int column = 1;
  int row = 1;
  std::uint8_t attribute = 0x07;
  CursorShape shape = CursorShape::NormalCursor;
  // -1 means none; 0 or more is a scan code that the next readRawKey gives back.
  int pendingScanCode = -1;  // second half of an extended key
  bool searchPause = false;  // the wait answers a search's page pause
  std::chrono::steady_clock::time_point lastPollPresent{};
  std::function<void()> beforeLook;  // brings the cells up to date for a look
};

ConsoleState state;
Terminal* terminal = nullptr;

// Keys poll during long searches; the screen follows at about 30 frames a second.
constexpr auto kPollPresentInterval = std::chrono::milliseconds(33);

}  // namespace

void attachTerminal(Terminal* newTerminal) { terminal = newTerminal; }
Terminal* attachedTerminal() { return terminal; }

void resetConsole() { state = ConsoleState{}; }

Cell* screenCells() { return state.cells; }

// Does no clamping, so the position must already lie within 80 columns and 25 rows; moveCursor is
// what limits the cursor's.
Cell& cellAt(int column, int row) { return state.cells[(row - 1) * kScreenColumns + (column - 1)]; }

void moveCursor(int column, int row) {
  if (column < 1) column = 1;
  if (column > kScreenColumns) column = kScreenColumns;
  if (row < 1) row = 1;
  if (row > kScreenRows) row = kScreenRows;
  state.column = column;
  state.row = row;
}

int cursorColumn() { return state.column; }
int cursorRow() { return state.row; }

void consolePrint(const char* format, ...) {
  char small[256];
  std::va_list args;
  va_start(args, format);
  std::va_list copy;
  // The first vsnprintf uses up args, so the second pass for long text needs a copy taken
  // beforehand.
  va_copy(copy, args);
  int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::vector<char> large;
  const char* text = small;
  // The length leaves out the terminator, so a text of 256 characters already misses fitting in
  // small and gets a buffer of 257.
  if (length >= static_cast<int>(sizeof small)) {
    large.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, copy);
    text = large.data();
  }
  va_end(copy);
  // A negative length, vsnprintf's sign of failure, writes nothing.
  consoleWrite(std::string_view(text, static_cast<std::size_t>(length > 0 ? length : 0)));
}

void consoleWrite(std::string_view text) {
  for (char c : text) {
    // Whatever is left of the text is dropped here, and the cursor stays on the last cell.
    if (state.column == kScreenColumns && state.row == kScreenRows) break;
    Cell& cell = cellAt(state.column, state.row);
    cell.character = static_cast<std::uint8_t>(c);
    cell.attribute = state.attribute;
    // The row cannot pass 25: on row 25 the check above ends the loop before column 80 is written.
    if (++state.column > kScreenColumns) {
      state.column = 1;
      ++state.row;
    }
  }
}

void setForeground(int colour) {
  // The foreground is the low four bits and the background the high four: from 0x07,
  // setForeground(14) gives 0x0E and setBackground(1) then 0x1E.
  state.attribute = static_cast<std::uint8_t>((state.attribute & 0xF0) | (colour & 0x0F));
}

void setBackground(int colour) {
  state.attribute = static_cast<std::uint8_t>((state.attribute & 0x0F) | ((colour & 0x0F) << 4));
}

void setAttribute(std::uint8_t attribute) { state.attribute = attribute; }
std::uint8_t currentTextAttribute() { return state.attribute; }

int currentVideoMode() {
  const char* noColour = std::getenv("NO_COLOR");
  bool colour = terminal != nullptr && terminal->hasColour();
  if ((noColour != nullptr && noColour[0] != '\0') || !colour) return 7;
  return 3;
}

void forceTerminalColour() {
  if (terminal != nullptr) terminal->forceColour();
}

void setCursorShape(CursorShape shape) { state.shape = shape; }
CursorShape cursorShape() { return state.shape; }

void clearScreen() {
  for (Cell& cell : state.cells) cell = Cell{0x20, state.attribute};
  state.column = 1;
  state.row = 1;
}

void setBeforeLook(std::function<void()> update) { state.beforeLook = std::move(update); }

namespace {
void updateForLook() {
  if (state.beforeLook) state.beforeLook();
}
}  // namespace

void presentScreen() {
  if (terminal == nullptr) return;
  terminal->present(ScreenImage{state.cells, state.column, state.row, state.shape});
}

int readRawKey() {
  // The second half comes from the state alone, without a new wait: F1, code 359, gives 0 first
  // and 59 on this call.
  if (state.pendingScanCode >= 0) {
    int scanCode = state.pendingScanCode;
    state.pendingScanCode = -1;
    return scanCode;
  }
  if (terminal == nullptr) return Key::Escape;
  // The update must run before presentScreen, or the terminal would be sent the cells as they were
  // before it.
  updateForLook();
  presentScreen();
  KeyCode key = state.searchPause ? terminal->waitSearchKey() : terminal->waitKey();
  if (key >= kExtendedKeyBase) {
    state.pendingScanCode = key - kExtendedKeyBase;
    return 0;
  }
  return key;
}

bool keyWaiting() {
  if (state.pendingScanCode >= 0) return true;
  if (terminal == nullptr) return false;
  updateForLook();
  auto now = std::chrono::steady_clock::now();
  // Limits only the sending to the terminal; updateForLook above runs at each poll that gets this
  // far.
  if (now - state.lastPollPresent >= kPollPresentInterval) {
    state.lastPollPresent = now;
    presentScreen();
  }
  return terminal->keyReady();
}

bool takeWaitingEscape() {
  bool escape = false;
  while (keyWaiting()) {
    int code = readRawKey();
    // After a 0 the scan code is still pending, and reading it here keeps the two halves together.
    if (code == 0) code = readRawKey();
    if (code == Key::Escape) escape = true;
  }
  return escape;
}

KeyCode readKey() {
  const int code = readRawKey();
  if (code == 0) return kExtendedKeyBase + readRawKey();
  return code;
}

KeyCode readSearchPauseKey() {
  // Set for this one key only: readRawKey looks at it to choose waitSearchKey over waitKey.
  state.searchPause = true;
  const KeyCode key = readKey();
  state.searchPause = false;
  return key;
}

bool biosKeyWaiting() { return keyWaiting(); }

KeyCode biosTakeKey() { return readKey(); }

void beep() {
  if (terminal != nullptr) terminal->bell();
}

}  // namespace quandry

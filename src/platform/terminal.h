#pragma once

#include <cstdint>

#include "platform/key_codes.h"

namespace quandry {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCellCount = kScreenColumns * kScreenRows;

/// One cell of the text screen: a code page 437 character and a PC attribute
/// (foreground in bits 0-3, background in bits 4-7, bit 7 blinks).
struct Cell {
  std::uint8_t character = 0x20;
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

/// The attribute bit that makes a cell blink.
inline constexpr std::uint8_t kBlinkBit = 0x80;

enum class CursorShape { NoCursor, SolidCursor, NormalCursor };

/// What a terminal back end shows: the 80 x 25 cells in row order and the cursor.
struct ScreenImage {
  const Cell* cells = nullptr;
  int cursorColumn = 1;  // 1-based
  int cursorRow = 1;     // 1-based
  CursorShape cursorShape = CursorShape::NormalCursor;
};

/// The device that presents the screen model and supplies keys.
class Terminal {
 public:
  virtual ~Terminal() = default;
  /// Shows the image; only cells that changed need to be sent.
  virtual void present(const ScreenImage& image) = 0;
  /// Waits for the next key and returns its KeyCode.
  virtual KeyCode waitKey() = 0;
  /// Waits for the key that answers a pause of a running search: where a
  /// back end gives ESC another use (the curses one's size notice, where it
  /// leaves the program), here ESC stays the search's.
  virtual KeyCode waitSearchKey() { return waitKey(); }
  /// True when a key can be read at once.
  virtual bool keyReady() = 0;
  /// Sounds the bell.
  virtual void bell() = 0;
  /// True when the terminal can show colours.
  virtual bool hasColour() = 0;
  /// Draws in colour from now on where the terminal can, even when NO_COLOR
  /// asks for none: the user chose a colour set on the command line.
  virtual void forceColour() = 0;
  /// Clears the real terminal itself (what "cls" did).
  virtual void clearTerminal() = 0;
};

}  // namespace quandry

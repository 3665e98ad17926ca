#pragma once

#include <cstdint>
#include <vector>

#include "platform/terminal.h"

/// Framed, shadowed windows drawn straight into the screen cells, with the
/// cells beneath saved so that closing puts the screen back as it was.
/// top and left count from 0; a negative value asks for centring.
namespace quandry {

struct ColourPair {
  std::uint8_t foreground = 0;
  std::uint8_t background = 0;
  std::uint8_t attribute() const { return static_cast<std::uint8_t>(background * 16 + foreground); }
};

struct Window {
  std::int16_t top = 0;
  std::int16_t left = 0;
  std::int16_t height = 0;
  std::int16_t width = 0;
  std::vector<Cell> savedCells;  // empty when nothing is saved
};

/// The frame characters and colours every window is drawn with.
struct WindowColours {
  ColourPair borderColours{0, 15};
  ColourPair textColours{0, 15};
  ColourPair highlightColours{15, 0};
  std::uint8_t shadowAttribute = 0x08;
  // top-left, top-right, bottom-left, bottom-right, horizontal, vertical
  std::uint8_t borderChars[6] = {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
};

WindowColours& windowColours();
/// Back to the start-up values (resetUi calls this).
void resetWindowColours();

/// Places and draws a window; false (nothing drawn) when the cells beneath
/// cannot be saved.
bool openWindow(int top, int left, int height, int width, bool saveBackground, Window& window);
/// Puts the saved cells back; false, doing nothing, when none are held.
bool closeWindow(Window& window);
/// Writes formatted text into the interior: \n next row, \t plus a digit that
/// many blanks, \v toggles the highlight pair, a backslash escapes the next one.
bool drawWindowText(const Window& window, const char* text);

/// Border style 0 (blanks) to 4 for later windows.
void selectBorderStyle(int style);
void setBorderColours(int foreground, int background);
void setTextColours(int foreground, int background);
void setHighlightColours(int foreground, int background);

}  // namespace quandry

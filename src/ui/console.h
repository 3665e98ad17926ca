#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/terminal.h"

/// The PC text console: 80 x 25 cells in memory, a cursor with a shape, the
/// current attribute and the BIOS keyboard. Screens write here; the attached
/// Terminal shows it. Positions are 1-based (column, row).
namespace quandry {

/// Connects the console to the device that shows it and supplies keys
/// (nullptr: none; waits then give ESC and polls find nothing).
void attachTerminal(Terminal* terminal);
Terminal* attachedTerminal();

/// Puts the console back to its start-up state (resetUi calls this).
void resetConsole();

/// The 2000 cells in row order; cell (c, r) is number (r - 1) * 80 + (c - 1).
Cell* screenCells();
Cell& cellAt(int column, int row);

void moveCursor(int column, int row);
int cursorColumn();
int cursorRow();

/// printf-style output at the cursor in the current attribute; the cursor
/// ends after the text, wrapping at column 80. Cell (80, 25) is never
/// written, so the screen never scrolls.
void consolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// The text as it is, as consolePrint writes it, without formatting.
void consoleWrite(std::string_view text);

void setForeground(int colour);
void setBackground(int colour);
void setAttribute(std::uint8_t attribute);
std::uint8_t currentTextAttribute();

/// 7 (monochrome text) when the terminal has no colours or NO_COLOR is set
/// to a non-empty value, else 3.
int currentVideoMode();
/// Has the terminal draw in colour where it can, NO_COLOR or not.
void forceTerminalColour();

void setCursorShape(CursorShape shape);
CursorShape cursorShape();

/// Every cell blank in the current attribute, the cursor at (1, 1).
void clearScreen();

/// Waits for a key without echo: its character code, or 0 and then, on the
/// next call, the key's scan code.
int readRawKey();
/// Waits for a key: its character code, or 300 + the scan code. Every
/// wait for a whole key goes through here.
KeyCode readKey();
/// readKey for the pause of a running search at a full page: ESC there is
/// always the search's, even where the terminal gives it another use.
KeyCode readSearchPauseKey();
/// True while a key is waiting (including the second half of an extended key).
bool keyWaiting();
/// Takes every key waiting, both halves of an extended one; true when one
/// of them was ESC: how a busy program asks whether the user wants it to stop.
bool takeWaitingEscape();
/// The BIOS keyboard buffer: test for a key, and take one whole key.
bool biosKeyWaiting();
KeyCode biosTakeKey();

/// The bell.
void beep();

/// Sends the screen to the terminal now.
void presentScreen();

/// Called whenever the screen may be looked at (each keyboard poll and key
/// wait), so that a search can leave drawing what only a look would show
/// until then; an empty function for none.
void setBeforeLook(std::function<void()> update);

}  // namespace quandry

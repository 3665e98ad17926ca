#pragma once

#include <span>

/// Key codes as the whole program sees them: the character code (1-255) of an
/// ordinary key, or 300 plus the BIOS scan code of an extended key.
namespace quandry {

using KeyCode = int;

inline constexpr KeyCode kExtendedKeyBase = 300;

namespace Key {
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Enter = 13;
inline constexpr KeyCode Escape = 27;
inline constexpr KeyCode Space = 32;

inline constexpr KeyCode AltQ = 316, AltW = 317, AltE = 318, AltR = 319, AltT = 320;
inline constexpr KeyCode AltY = 321, AltU = 322, AltI = 323, AltO = 324, AltP = 325;
inline constexpr KeyCode AltA = 330, AltS = 331, AltD = 332, AltF = 333, AltG = 334;
inline constexpr KeyCode AltH = 335, AltJ = 336, AltK = 337, AltL = 338;
inline constexpr KeyCode AltZ = 344, AltX = 345, AltC = 346, AltV = 347, AltB = 348;
inline constexpr KeyCode AltN = 349, AltM = 350;

inline constexpr KeyCode F1 = 359, F2 = 360, F3 = 361, F4 = 362, F5 = 363;
inline constexpr KeyCode F6 = 364, F7 = 365, F8 = 366, F9 = 367, F10 = 368;
inline constexpr KeyCode F11 = 433, F12 = 434;

inline constexpr KeyCode Home = 371, Up = 372, PageUp = 373, Left = 375, Right = 377;
inline constexpr KeyCode End = 379, Down = 380, PageDown = 381, Insert = 382, Delete = 383;
inline constexpr KeyCode CtrlLeft = 415, CtrlRight = 416, CtrlEnd = 417;
inline constexpr KeyCode CtrlDown = 445, CtrlDelete = 447;
}  // namespace Key

/// The Alt key for a letter ('a'-'z' or 'A'-'Z'), or 0 for any other character.
KeyCode altKeyFor(char letter);

/// The function key that Alt with a digit stands for ('1' F1 ... '9' F9,
/// '0' F10), or 0 for any other character: for terminals that keep the
/// function keys to themselves.
KeyCode functionKeyForDigit(char digit);

/// A Ctrl-letter key that stands for an Alt jump, for terminals that keep
/// Alt to themselves.
struct KeyAlternative {
  char control;  // the character Ctrl with the letter sends (Ctrl-A is 1)
  KeyCode key;   // the Alt key it stands for
};

/// Every Ctrl-letter alternative; none is a key the screens give a meaning.
std::span<const KeyAlternative> controlKeyAlternatives();

/// The Alt key a Ctrl-letter character stands for, or the character itself.
KeyCode withControlAlternative(KeyCode key);

}  // namespace quandry

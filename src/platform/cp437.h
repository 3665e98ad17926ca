#pragma once

#include <cstdint>

/// Code page 437, the character set of the PC text screen, and its Unicode
/// glyphs.
namespace quandry {

/// The Unicode glyph a code page 437 character is drawn as. Code 0 is a blank;
/// codes 1-31 and 127 are the PC's pictures (smileys, arrows, the house).
char32_t cp437ToUnicode(std::uint8_t code);

/// The code page 437 character for a Unicode character, or -1 when the code
/// page has none. Inverts cp437ToUnicode for codes 1-255 and also accepts a
/// few look-alikes (Greek beta for sharp s, the ohm sign for omega).
int unicodeToCp437(char32_t character);

/// Which arms a box-drawing character has, for terminals that can only draw
/// plain lines: a mask of the BoxArm bits, 0 for other characters.
enum BoxArm : unsigned { BoxUp = 1, BoxDown = 2, BoxLeft = 4, BoxRight = 8 };
unsigned cp437BoxArms(std::uint8_t code);

}  // namespace quandry

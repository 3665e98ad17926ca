#pragma once

#include <cstdint>

/// How a PC attribute byte is shown on a terminal with a given colour depth.
namespace quandry {

enum class ColourDepth {
  Monochrome,  // no colours (or NO_COLOR): attributes only
  Eight,       // eight colours: bright foregrounds become bold
  Sixteen,     // sixteen or more: bright foregrounds are bright colours
};

/// The terminal's rendering of one attribute: ANSI colour numbers (-1 when
/// monochrome) and the video attributes.
struct CellStyle {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool dim = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const CellStyle&) const = default;
};

/// The ANSI colour number of a PC colour 0-7 (PC 1 blue is ANSI 4, PC 4 red
/// is ANSI 1, PC 6 brown is ANSI 3 yellow).
int ansiColourFor(int pcColour);

/// The style of an attribute: foreground in bits 0-3, background in bits
/// 4-6, bit 7 blinks.
CellStyle cellStyleFor(std::uint8_t attribute, ColourDepth depth);

/// The depth to draw with, from what the terminal reports and NO_COLOR.
ColourDepth colourDepthFor(bool terminalHasColours, int colourCount, const char* noColour);

}  // namespace quandry

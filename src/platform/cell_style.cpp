/*
 * Turns a PC attribute byte into terminal colours and video attributes: the depth is settled from
 * what the terminal reports, and the byte is then split into foreground, background and blink and
 * mapped for that depth.
 */
#include "platform/cell_style.h"

#include "platform/terminal.h"

namespace quandry {

int ansiColourFor(int pcColour) {
  // The PC palette puts blue in bit 0 and red in bit 2; ANSI the other way round.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pcColour & 7];
}

CellStyle cellStyleFor(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  CellStyle style;
  style.blink = (attribute & kBlinkBit) != 0;
  switch (depth) {
    case ColourDepth::Sixteen:
      // The bright bit is added after the reordering: 0x4E has foreground 14, whose low bits 6
      // become 3, and 3 + 8 gives 11.
      style.foreground = ansiColourFor(foreground) + (foreground & 8);
      style.background = ansiColourFor(background);
      break;
    case ColourDepth::Eight:
      style.foreground = ansiColourFor(foreground);
      style.background = ansiColourFor(background);
      style.bold = (foreground & 8) != 0;
      break;
    case ColourDepth::Monochrome:
      style.reverse = background == 7;
      style.bold = foreground == 15;
      style.dim = foreground == 8;
      break;
  }
  return style;
}

ColourDepth colourDepthFor(bool terminalHasColours, int colourCount, const char* noColour) {
  // Tested before the colour count, so a non-empty value wins even over 256 colours.
  if (noColour != nullptr && noColour[0] != '\0') return ColourDepth::Monochrome;
  if (!terminalHasColours || colourCount < 8) return ColourDepth::Monochrome;
  return colourCount >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
}

}  // namespace quandry

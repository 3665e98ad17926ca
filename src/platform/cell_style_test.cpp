/*
 * Checks how a PC attribute byte turns into a terminal style at each colour depth, and how that
 * depth is chosen. The style cases form one suite per depth and share one test body, so a failing
 * suite tells which depth went wrong. A second table pairs a terminal's colour report and a
 * NO_COLOR value with the depth expected.
 */
#include "platform/cell_style.h"

#include <gtest/gtest.h>

namespace quandry {
namespace {

TEST(CellStyleTest, PcColoursMapToAnsiOrder) {
  // black, blue, green, cyan, red, magenta, brown, light grey
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The two orders swap the lowest and highest of three bits: PC 1 (001) becomes 4 (100), PC 3
  // (011) becomes 6 (110), and 0, 2, 5 and 7 stay.
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(ansiColourFor(pc), expected[pc]) << "PC " << pc;
}

struct StyleCase {
  std::uint8_t attribute;
  ColourDepth depth;
  CellStyle style;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StyleCase. Without its cast the attribute would print as a character.
void PrintTo(const StyleCase& c, std::ostream* out) {
  *out << "attribute 0x" << std::hex << int(c.attribute) << " depth " << int(c.depth);
}

class CellStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(CellStyleTest, AttributeGetsItsStyle) {
  const CellStyle got = cellStyleFor(GetParam().attribute, GetParam().depth);
  const CellStyle& want = GetParam().style;
  EXPECT_EQ(got.foreground, want.foreground);
  EXPECT_EQ(got.background, want.background);
  EXPECT_EQ(got.bold, want.bold);
  EXPECT_EQ(got.dim, want.dim);
  EXPECT_EQ(got.reverse, want.reverse);
  EXPECT_EQ(got.blink, want.blink);
}

// The flags run bold, dim, reverse, blink; a case spells them out only up to its last true one.
constexpr CellStyle style(int fg, int bg, bool bold = false, bool dim = false, bool reverse = false,
                          bool blink = false) {
  return CellStyle{fg, bg, bold, dim, reverse, blink};
}

// 0x4E is foreground 14 on background 4: 14 is PC 6 plus 8 for bright, so ANSI 3 + 8 = 11, on ANSI
// 1. In 0xF1 the top bit is blink, which leaves background 7, not 15.
INSTANTIATE_TEST_SUITE_P(
    SixteenColours, CellStyleTest,
    ::testing::Values(StyleCase{0x1F, ColourDepth::Sixteen, style(15, 4)},  // white on blue
                      StyleCase{0x4E, ColourDepth::Sixteen, style(11, 1)},  // yellow on red
                      StyleCase{0x60, ColourDepth::Sixteen, style(0, 3)},   // black on brown
                      StyleCase{0x08, ColourDepth::Sixteen, style(8, 0)},   // dark grey
                      StyleCase{0x31, ColourDepth::Sixteen, style(4, 6)},   // blue on cyan
                      StyleCase{0x8F, ColourDepth::Sixteen, style(15, 0, false, false, false, true)},
                      StyleCase{0xF1, ColourDepth::Sixteen, style(4, 7, false, false, false, true)}));

// Bold takes the place of the added 8: 0x4E gives 3 bold, not 11.
INSTANTIATE_TEST_SUITE_P(EightColours, CellStyleTest,
                         ::testing::Values(StyleCase{0x1F, ColourDepth::Eight, style(7, 4, true)},
                                           StyleCase{0x17, ColourDepth::Eight, style(7, 4)},
                                           StyleCase{0x4E, ColourDepth::Eight, style(3, 1, true)},
                                           StyleCase{0x08, ColourDepth::Eight, style(0, 0, true)},
                                           StyleCase{0x25, ColourDepth::Eight, style(5, 2)},
                                           StyleCase{0xCE, ColourDepth::Eight, style(3, 1, true, false, false, true)}));

// With no colour numbers left, black on light grey (0x70, 0xF0) shows as reverse. 0x08 is dim here
// but bold with eight colours. The bright bit alone does not make bold: 0x0F has it and is bold,
// 0x6E stays plain.
INSTANTIATE_TEST_SUITE_P(
    Monochrome, CellStyleTest,
    ::testing::Values(StyleCase{0x07, ColourDepth::Monochrome, style(-1, -1)},
                      StyleCase{0x70, ColourDepth::Monochrome, style(-1, -1, false, false, true)},
                      StyleCase{0x0F, ColourDepth::Monochrome, style(-1, -1, true)},
                      StyleCase{0x08, ColourDepth::Monochrome, style(-1, -1, false, true)},
                      StyleCase{0x7F, ColourDepth::Monochrome, style(-1, -1, true, false, true)},
                      StyleCase{0x1F, ColourDepth::Monochrome, style(-1, -1, true)},  // dark background
                      StyleCase{0x6E, ColourDepth::Monochrome, style(-1, -1)},
                      StyleCase{0x87, ColourDepth::Monochrome, style(-1, -1, false, false, false, true)},
                      StyleCase{0xF0, ColourDepth::Monochrome, style(-1, -1, false, false, true, true)}));

struct DepthCase {
  bool hasColours;
  int colours;
  const char* noColour;
  ColourDepth depth;
};

class ColourDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ColourDepthTest, TerminalAndNoColorChooseTheDepth) {
  const DepthCase& c = GetParam();
  EXPECT_EQ(colourDepthFor(c.hasColours, c.colours, c.noColour), c.depth)
      << c.hasColours << " " << c.colours << " " << (c.noColour ? c.noColour : "(unset)");
}

// A NO_COLOR of 1 wins even over 256 colours, and a count of 2 is too few for any colour.
INSTANTIATE_TEST_SUITE_P(Cases, ColourDepthTest,
                         ::testing::Values(DepthCase{true, 256, nullptr, ColourDepth::Sixteen},
                                           DepthCase{true, 16, nullptr, ColourDepth::Sixteen},
                                           DepthCase{true, 8, nullptr, ColourDepth::Eight},
                                           DepthCase{true, 8, "", ColourDepth::Eight},
                                           DepthCase{true, 256, "1", ColourDepth::Monochrome},
                                           DepthCase{true, 2, nullptr, ColourDepth::Monochrome},
                                           DepthCase{false, -1, nullptr, ColourDepth::Monochrome}));

}  // namespace
}  // namespace quandry

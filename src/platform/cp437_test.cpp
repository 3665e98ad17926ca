/*
 * Checks the code page 437 tables in both directions and the arms of the box-drawing codes. Chosen
 * codes are compared with literal glyphs, then the reverse map is held against the forward one.
 * The reverse table is built from the forward lookup, so a wrong glyph would pass the round trip
 * and show only in the literal cases.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace quandry {
namespace {

struct GlyphCase {
  std::uint8_t code;
  char32_t glyph;
};

class Cp437GlyphTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(Cp437GlyphTest, CodeShowsAsItsUnicodeGlyph) {
  // The cast makes the code print as a number, not a character.
  EXPECT_EQ(cp437ToUnicode(GetParam().code), GetParam().glyph) << "code 0x" << std::hex << int(GetParam().code);
}

// Among these are the ends of each range the lookup branches on: 0x00 and 0x1F, space and tilde,
// 0x7F alone, 0x80 and 0xFF.
INSTANTIATE_TEST_SUITE_P(SpotChecks, Cp437GlyphTest,
                         ::testing::Values(GlyphCase{0xB3, U'│'}, GlyphCase{0xC4, U'─'}, GlyphCase{0xCD, U'═'},
                                           GlyphCase{0xD5, U'╒'}, GlyphCase{0xB8, U'╕'}, GlyphCase{0xD4, U'╘'},
                                           GlyphCase{0xBE, U'╛'}, GlyphCase{0xB1, U'▒'}, GlyphCase{0xC9, U'╔'},
                                           GlyphCase{0xBB, U'╗'}, GlyphCase{0xDA, U'┌'}, GlyphCase{0xD9, U'┘'},
                                           GlyphCase{0xDB, U'█'}, GlyphCase{0xB0, U'░'}, GlyphCase{0x00, U' '},
                                           GlyphCase{0x01, U'☺'}, GlyphCase{0x10, U'►'}, GlyphCase{0x1F, U'▼'},
                                           GlyphCase{0x7F, U'⌂'}, GlyphCase{0x80, U'Ç'}, GlyphCase{0x82, U'é'},
                                           GlyphCase{0x9E, U'₧'}, GlyphCase{0xE1, U'ß'}, GlyphCase{0xE6, U'µ'},
                                           GlyphCase{0xFA, U'·'}, GlyphCase{0xFE, U'■'}, GlyphCase{0xFF, U'\u00A0'},
                                           GlyphCase{'A', U'A'}, GlyphCase{'~', U'~'}, GlyphCase{' ', U' '}));

TEST(Cp437Test, ReverseMapInvertsTheTableForEveryCodeButZero) {
  // A glyph shared by two codes would fail for one of them, since the search returns a single
  // entry. Code 0 is left out because it shares U+0020 with code 32.
  for (int code = 1; code < 256; ++code) {
    char32_t glyph = cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(unicodeToCp437(glyph), code)
        << "code " << code << " glyph U+" << std::hex << static_cast<unsigned>(glyph);
  }
}

TEST(Cp437Test, CodeZeroIsABlankThatMapsBackToSpace) {
  EXPECT_EQ(cp437ToUnicode(0), U' ');
  EXPECT_EQ(unicodeToCp437(U' '), 0x20);
}

// Look-alikes work one way: U+03B2 gives 0xE1, yet 0xE1 is still drawn as U+00DF.
TEST(Cp437Test, LookAlikesMapToTheSameCode) {
  EXPECT_EQ(unicodeToCp437(U'β'), 0xE1);
  EXPECT_EQ(unicodeToCp437(U'Ω'), 0xEA);       // ohm sign
  EXPECT_EQ(unicodeToCp437(U'\u03A9'), 0xEA);  // Greek omega
  EXPECT_EQ(unicodeToCp437(U'μ'), 0xE6);
}

// The search can miss in two ways: U+1F600 lies past the last entry, while U+2603 lands on the
// next greater one, U+263A, which is not equal.
TEST(Cp437Test, CharactersOutsideTheCodePageHaveNoCode) {
  for (char32_t character : {U'€', U'ø', U'ł', U'\u2603', U'\u0000', U'\U0001F600'}) {
    EXPECT_EQ(unicodeToCp437(character), -1) << "U+" << std::hex << static_cast<unsigned>(character);
  }
}

struct ArmsCase {
  std::uint8_t code;
  unsigned arms;
};

class Cp437BoxArmsTest : public ::testing::TestWithParam<ArmsCase> {};

TEST_P(Cp437BoxArmsTest, BoxCharacterHasItsArms) {
  EXPECT_EQ(cp437BoxArms(GetParam().code), GetParam().arms) << "code 0x" << std::hex << int(GetParam().code);
}

// Single and double lines share a mask: 0xC4 and 0xCD are both 4 + 8 = 12. 0xD5 is entry 0xD5 -
// 0xB3 = 34, down and right, 2 + 8 = 10. 0xDB comes just after the table's last code, so it has no
// arms.
INSTANTIATE_TEST_SUITE_P(SpotChecks, Cp437BoxArmsTest,
                         ::testing::Values(ArmsCase{0xB3, BoxUp | BoxDown}, ArmsCase{0xBA, BoxUp | BoxDown},
                                           ArmsCase{0xC4, BoxLeft | BoxRight}, ArmsCase{0xCD, BoxLeft | BoxRight},
                                           ArmsCase{0xC9, BoxDown | BoxRight}, ArmsCase{0xD5, BoxDown | BoxRight},
                                           ArmsCase{0xBB, BoxDown | BoxLeft}, ArmsCase{0xB8, BoxDown | BoxLeft},
                                           ArmsCase{0xC8, BoxUp | BoxRight}, ArmsCase{0xD4, BoxUp | BoxRight},
                                           ArmsCase{0xBC, BoxUp | BoxLeft}, ArmsCase{0xBE, BoxUp | BoxLeft},
                                           ArmsCase{0xD9, BoxUp | BoxLeft}, ArmsCase{0xC3, BoxUp | BoxDown | BoxRight},
                                           ArmsCase{0xB4, BoxUp | BoxDown | BoxLeft},
                                           ArmsCase{0xC2, BoxDown | BoxLeft | BoxRight},
                                           ArmsCase{0xCA, BoxUp | BoxLeft | BoxRight},
                                           ArmsCase{0xCE, BoxUp | BoxDown | BoxLeft | BoxRight},
                                           ArmsCase{0xD8, BoxUp | BoxDown | BoxLeft | BoxRight}, ArmsCase{0xB1, 0},
                                           ArmsCase{0xDB, 0}, ArmsCase{'-', 0}));

}  // namespace
}  // namespace quandry

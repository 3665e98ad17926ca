#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quandry {
namespace {

// Codes 0-31 and 128-255; 32-126 are ASCII and 127 is the house.
constexpr char32_t kLow[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
                               0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
                               0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr char32_t kHigh[128] = {0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
                                 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
                                 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
                                 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
                                 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
                                 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
                                 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
                                 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
                                 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
                                 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
                                 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
                                 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
                                 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
                                 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
                                 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
                                 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Characters other tables (and keyboards) use for the same glyph.
constexpr std::pair<char32_t, std::uint8_t> kLookAlikes[] = {
    {0x03B2, 0xE1},  // Greek beta for sharp s
    {0x03BC, 0xE6},  // Greek mu for the micro sign
    {0x2126, 0xEA},  // ohm sign for omega
    {0x2205, 0xED},  // empty set for phi
    {0x03D5, 0xED},  // phi symbol
    {0x2208, 0xEE},  // element of for epsilon
    {0x2211, 0xE4},  // n-ary sum for sigma
};

struct ReverseEntry {
  char32_t character;
  std::uint8_t code;
};

// Sorted by character, for a binary search.
using ReverseTable = std::array<ReverseEntry, 255 + std::size(kLookAlikes)>;

ReverseTable buildReverseTable() {
  ReverseTable table{};
  std::size_t count = 0;
  for (int code = 1; code < 256; ++code) {
    table[count++] = {cp437ToUnicode(static_cast<std::uint8_t>(code)), static_cast<std::uint8_t>(code)};
  }
  for (const auto& [character, code] : kLookAlikes) table[count++] = {character, code};
  std::sort(table.begin(), table.end(),
            [](const ReverseEntry& a, const ReverseEntry& b) { return a.character < b.character; });
  return table;
}

constexpr unsigned U = BoxUp, D = BoxDown, L = BoxLeft, R = BoxRight;

// Arms of the box-drawing codes 0xB3-0xDA, single and double lines alike.
constexpr unsigned char kBoxArms[0xDA - 0xB3 + 1] = {
    U | D,         U | D | L,     U | D | L,     U | D | L,      // B3 B4 B5 B6
    D | L,         D | L,         U | D | L,     U | D,          // B7 B8 B9 BA
    D | L,         U | L,         U | L,         U | L,          // BB BC BD BE
    D | L,         U | R,         U | L | R,     D | L | R,      // BF C0 C1 C2
    U | D | R,     L | R,         U | D | L | R, U | D | R,      // C3 C4 C5 C6
    U | D | R,     U | R,         D | R,         U | L | R,      // C7 C8 C9 CA
    D | L | R,     U | D | R,     L | R,         U | D | L | R,  // CB CC CD CE
    U | L | R,     U | L | R,     D | L | R,     D | L | R,      // CF D0 D1 D2
    U | R,         U | R,         D | R,         D | R,          // D3 D4 D5 D6
    U | D | L | R, U | D | L | R, U | L,         D | R};         // D7 D8 D9 DA

}  // namespace

char32_t cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLow[code];
  if (code < 127) return code;
  if (code == 127) return 0x2302;
  return kHigh[code - 128];
}

int unicodeToCp437(char32_t character) {
  static const ReverseTable table = buildReverseTable();
  auto it = std::lower_bound(table.begin(), table.end(), character,
                             [](const ReverseEntry& entry, char32_t wanted) { return entry.character < wanted; });
  if (it == table.end() || it->character != character) return -1;
  return it->code;
}

unsigned cp437BoxArms(std::uint8_t code) {
  if (code < 0xB3 || code > 0xDA) return 0;
  return kBoxArms[code - 0xB3];
}

}  // namespace quandry

#include "platform/key_codes.h"

#include "platform/ascii_case.h"

namespace quandry {

KeyCode altKeyFor(char letter) {
  // BIOS scan codes of the letter keys, in alphabetical order.
  static constexpr unsigned char kScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  letter = lowerAscii(letter);
  if (letter < 'a' || letter > 'z') return 0;
  return kExtendedKeyBase + kScanCodes[letter - 'a'];
}

KeyCode functionKeyForDigit(char digit) {
  if (digit == '0') return Key::F10;
  if (digit < '1' || digit > '9') return 0;
  return Key::F1 + (digit - '1');
}

namespace {
// Each the Ctrl form of its Alt key's letter, but for Alt-C: Ctrl-C is what a
// user presses to get out, and would land in a fresh form instead.
constexpr KeyAlternative kControlAlternatives[] = {
    {'F' - '@', Key::AltF}, {'N' - '@', Key::AltN}, {'A' - '@', Key::AltA},
    {'P' - '@', Key::AltP}, {'W' - '@', Key::AltW}, {'O' - '@', Key::AltC},
};
}  // namespace

std::span<const KeyAlternative> controlKeyAlternatives() { return kControlAlternatives; }

KeyCode withControlAlternative(KeyCode key) {
  for (const KeyAlternative& alternative : kControlAlternatives) {
    if (key == alternative.control) return alternative.key;
  }
  return key;
}

}  // namespace quandry

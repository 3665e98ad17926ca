#include "platform/key_codes.h"

namespace quandry {

KeyCode altKeyFor(char letter) {
  // BIOS scan codes of the letter keys, in alphabetical order.
  static constexpr unsigned char kScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return 0;
  return kExtendedKeyBase + kScanCodes[letter - 'a'];
}

}  // namespace quandry

/*
 * Packs letters into entry bytes from left to right, using a pair code when a letter and its
 * successor are both in their tables and a single code otherwise, so the output never exceeds one
 * byte per letter.
 */
#include "dictionary/lex_codes.h"

namespace quandry {
namespace {

int positionIn(std::string_view letters, char letter) {
  std::size_t position = letters.find(letter);
  return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

}  // namespace

std::size_t encodeEntry(std::string_view letters, std::uint8_t* out) {
  std::size_t written = 0;
  std::size_t i = 0;
  while (i < letters.size()) {
    int first = positionIn(pairFirstLetters, letters[i]);
    // The last letter has no partner and goes alone: "ten" becomes 163 for "te" and 238 for 'n'.
    int second = i + 1 < letters.size() ? positionIn(pairSecondLetters, letters[i + 1]) : -1;
    if (first >= 0 && second >= 0) {
      out[written++] = static_cast<std::uint8_t>(pairCode(first, second));
      i += 2;
    } else {
      out[written++] = static_cast<std::uint8_t>(singleCode(letters[i]));
      i += 1;
    }
  }
  return written;
}

}  // namespace quandry

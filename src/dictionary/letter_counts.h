#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quandry {

/// Set in a word's need mask when the mask alone cannot tell whether the
/// word fits: a letter three times or more, or a character other than a-z.
inline constexpr std::uint64_t kExactCheck = std::uint64_t{1} << 63;

/// The bits a pool's mask must hold for the word to fit: bit i for a letter
/// 'a' + i the word uses, bit 32 + i when it uses it twice; kExactCheck when
/// that is not the whole story.
std::uint64_t needMask(std::string_view word);

/// A multiset of characters: how many of each of a-z, and the others as
/// they came. Letters taken from it are taken whatever their place, which is
/// all that a search's letter test looks at.
struct LetterCounts {
  std::array<std::uint8_t, 26> counts{};
  std::string others;
  int size = 0;
  std::uint64_t have = 0;  // bit i for a letter held once or more, bit 32 + i for twice or more

  /// The characters of the text.
  static LetterCounts of(std::string_view text);
  /// Adds every character of the text.
  void add(std::string_view text);
  /// Takes one of each character of the word, which the counts must hold.
  void take(std::string_view word);
  /// The same for a word of letters a-z only.
  void takeLetters(const char* letters, int length) {
    for (int i = 0; i < length; ++i) {
      const unsigned slot = static_cast<unsigned>(letters[i] - 'a');
      const int count = --counts[slot];
      have &=
          ~((static_cast<std::uint64_t>(count == 1) << (32 + slot)) | (static_cast<std::uint64_t>(count == 0) << slot));
    }
    size -= length;
  }
  /// True when the counts hold every character of the word as often.
  bool holds(std::string_view word) const;
  /// True when these counts hold all of `part`.
  bool contains(const LetterCounts& part) const;
  /// True when a lower-case vowel (y included) is among the letters.
  bool hasVowel() const { return (have & kVowelBits) != 0; }

  static constexpr std::uint64_t kVowelBits = (1u << ('a' - 'a')) | (1u << ('e' - 'a')) | (1u << ('i' - 'a')) |
                                              (1u << ('o' - 'a')) | (1u << ('u' - 'a')) | (1u << ('y' - 'a'));
  /// The characters as a text: vowels first, then the other letters, then the rest.
  std::string text() const;
};

/// True when a word with this need mask fits the counts.
inline bool fitsCounts(std::uint64_t need, const LetterCounts& counts, std::string_view word) {
  const std::uint64_t missing = need & ~counts.have;
  if (missing == kExactCheck) [[unlikely]]
    return counts.holds(word);
  return missing == 0;
}

}  // namespace quandry

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// The byte codes of a dictionary file's entry stream.
namespace quandry {

/// Letters that can start a pair code.
inline constexpr std::string_view pairFirstLetters = "aeilnortsc";
/// Letters that can end a pair code; the first ten are pairFirstLetters.
inline constexpr std::string_view pairSecondLetters = "aeilnortscbdfghkmpuvy";

/// Bytes below this are prefix bytes (shared-letter counts 0 to 14).
inline constexpr int kFirstPairCode = 15;
/// Bytes from this up to 254 stand for one character, the byte minus 128.
inline constexpr int kFirstSingleCode = 225;
/// The last single-letter code a writer produces ('z').
inline constexpr int kLastLetterCode = 250;
/// Stands between entries: the words after it are one letter longer.
inline constexpr int kLengthMark = 255;

/// The pair code of the letters at these positions of the two tables.
constexpr int pairCode(int firstPosition, int secondPosition) {
  return kFirstPairCode + 21 * firstPosition + secondPosition;
}

/// What a code byte stands for: one or two characters, or none for prefix
/// bytes and length marks.
struct alignas(4) CodeLetters {
  char first = 0;  // the two characters first, so a decoder can copy both at once
  char second = 0;
  std::uint8_t count = 0;
};

/// The meaning of every byte value, built at compile time.
constexpr std::array<CodeLetters, 256> buildCodeLetters() {
  std::array<CodeLetters, 256> table{};
  for (std::size_t i = 0; i < pairFirstLetters.size(); ++i) {
    for (std::size_t j = 0; j < pairSecondLetters.size(); ++j) {
      table[static_cast<std::size_t>(pairCode(static_cast<int>(i), static_cast<int>(j)))] = {pairSecondLetters[i],
                                                                                             pairSecondLetters[j], 2};
    }
  }
  for (int code = kFirstSingleCode; code < kLengthMark; ++code) {
    table[static_cast<std::size_t>(code)] = {static_cast<char>(code - 128), 0, 1};
  }
  return table;
}
/// The table itself, for decoding without arithmetic.
inline constexpr std::array<CodeLetters, 256> kCodeLetters = buildCodeLetters();

/// The meaning of every byte value, for decoding without arithmetic.
inline const std::array<CodeLetters, 256>& codeLetters() { return kCodeLetters; }

/// Encodes letters ('a'-'z') from left to right, pairing greedily; returns
/// the number of bytes stored in `out`, which needs room for letters.size().
std::size_t encodeEntry(std::string_view letters, std::uint8_t* out);

/// The single-letter code of a character: a letter ('a'-'z') in the words a writer makes.
constexpr int singleCode(char letter) { return letter + 128; }

/// Letters no pair code holds, bit 0 for 'a': an entry holds one of them
/// only as that letter's own code byte.
constexpr std::uint32_t unpairedLetters() {
  std::uint32_t mask = 0;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (pairSecondLetters.find(letter) == std::string_view::npos) mask |= 1u << (letter - 'a');
  }
  return mask;
}

}  // namespace quandry

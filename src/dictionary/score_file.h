#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/section_index.h"

/// The scores of a dictionary's words, 0 to 100 (higher is more common),
/// kept in a small file beside the dictionary so that the dictionary file
/// itself stays as it is. The file holds one score for each word in the
/// dictionary's own order, packed into as few bits as its distinct scores
/// need, and says which dictionary it belongs to (its index and size).
///
///   offset  size  what
///        0     4  "QSCR"
///        4     1  version, 1
///        5     1  bits per word: 0 (every word the one palette score), 4 or 8
///        6     1  palette entries (1 to 16 for 0 and 4 bits, 0 for 8 bits)
///        7     1  0
///        8     4  words in the dictionary
///       12     4  size of the dictionary file
///       16     4  hash (byteHash) of the dictionary's 1560-byte index
///       20  1560  per section (length, first letter): the number of the first
///                 word read from its slot, counting from 0
///     1580  1560  per section: the hash of its bytes, from its slot to the next
///     3140     n  the palette, one score a byte
///   3140+n     m  the words' palette entries (4 bits, low half first) or
///                 their scores (8 bits), in the dictionary's order
///
/// Every number is little-endian. A dictionary without such a file, or with
/// one that belongs to another dictionary, has every word scored
/// kDefaultScore; so have the words of a section whose bytes are not those
/// the file was made for (a word changed in place).
namespace quandry {

inline constexpr int kLowestScore = 0;
inline constexpr int kHighestScore = 100;
/// The score of a word nothing else scores: a plain list's, a dictionary's without scores.
inline constexpr int kDefaultScore = 50;
/// The score of a word of the user dictionary: the user chose it.
inline constexpr int kUserWordScore = 100;

/// What a score file's name ends in, in place of the dictionary's extension.
inline constexpr char kScoreExtension[] = "scores";
/// Bytes before the palette.
inline constexpr std::size_t kScoreHeaderBytes = 20 + 2 * kIndexBytes;

/// The score file's name for a dictionary file's: "master.lex" becomes
/// "master.scores" (the same folder, the part before the last '.').
std::string scoreFileName(std::string_view dictionaryPath);

/// The hash that ties a score file to the dictionary's index and sections.
std::uint32_t byteHash(std::span<const std::uint8_t> bytes);

/// The bytes of a score file for the dictionary file `dictionary`, whose
/// words (in its order) have these scores (0 to 100).
std::vector<std::uint8_t> encodeScoreFile(std::span<const std::uint8_t> dictionary, std::span<const std::string> words,
                                          std::span<const std::uint8_t> scores);

/// A score file read and found sound as far as its own bytes go.
struct ScoreFileView {
  std::uint32_t wordCount = 0;
  std::uint32_t dictionarySize = 0;
  std::uint32_t indexHash = 0;
  std::array<std::uint32_t, kSlotCount> slotWord{};
  std::array<std::uint32_t, kSlotCount> sectionHash{};
  int bits = 0;
  std::vector<std::uint8_t> palette;  // 16 entries, those the file lacks kDefaultScore
  std::span<const std::uint8_t> packed;

  /// The score of the word with this number (below wordCount).
  int scoreOf(std::uint32_t word) const {
    if (bits == 8) return packed[word] <= kHighestScore ? packed[word] : kDefaultScore;
    if (bits == 0) return palette[0];
    return palette[paletteEntry(word)];
  }
  /// The palette entry of the word with this number, at 4 bits a word.
  int paletteEntry(std::uint32_t word) const { return (packed[word / 2] >> (4 * (word % 2))) & 0x0f; }
  /// The words read from a slot on, up to the next slot's first.
  std::uint32_t wordsInSection(int slot) const {
    const std::uint32_t next = slot + 1 < kSlotCount ? slotWord[static_cast<std::size_t>(slot) + 1] : wordCount;
    return next - slotWord[static_cast<std::size_t>(slot)];
  }
  /// True when the file is of the dictionary with this index and size.
  bool belongsTo(std::span<const std::uint8_t> indexBytes, std::uint64_t size) const {
    return size == dictionarySize && indexHash == byteHash(indexBytes);
  }
};

/// What is wrong with a score file, at which offset.
struct ScoreFileCheck {
  bool sound = true;
  std::uint64_t faultOffset = 0;
  std::string fault;
};

/// Reads a score file's head into `view` (which then points into the
/// bytes), without looking at each word's entry: a damaged one scores as
/// no score would (kDefaultScore), and checkScoreFile finds it.
ScoreFileCheck readScoreFile(std::span<const std::uint8_t> bytes, ScoreFileView& view);

/// The bytes of each section of a dictionary, from its slot to the next.
std::span<const std::uint8_t> sectionBytes(std::span<const std::uint8_t> dictionary, const SectionIndex& index,
                                           int slot);

/// Checks a score file whole against its dictionary's bytes: its own bytes,
/// that it belongs to the dictionary, and that its word count and sections
/// are the dictionary's (`words`: the dictionary's words, as checkLexBytes gives them).
ScoreFileCheck checkScoreFile(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> dictionary,
                              std::span<const std::string> words);

}  // namespace quandry

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dictionary/section_index.h"

namespace quandry {

/// Room each word of a table takes: its letters, padded.
inline constexpr std::size_t kTableWordRoom = 16;

/// The words of a dictionary file decoded once, in file order, with the word
/// each section's slot leads to. Only made for a file that is exactly what
/// the writer makes of these words, so that reading from any slot gives the
/// words of the table from that slot's word on.
struct WordTable {
  std::vector<char> letters;                         // kTableWordRoom bytes per word
  std::vector<std::uint8_t> lengths;                 // letters per word
  std::array<std::uint32_t, kSlotCount> slotWord{};  // first word read from each slot

  std::size_t size() const { return lengths.size(); }
  const char* lettersOf(std::size_t word) const { return letters.data() + word * kTableWordRoom; }
  std::string_view word(std::size_t word) const { return {lettersOf(word), lengths[word]}; }
  /// The first word a search started at this length and letter reads (past
  /// the last word for a length over 15; a letter outside a-z counts as 'a').
  std::uint32_t startWord(int length, char letter) const;
};

/// Decodes a whole dictionary file; nullptr when its bytes are not exactly
/// what the writer makes of the words they decode to.
std::shared_ptr<const WordTable> decodeWordTable(const std::uint8_t* bytes, std::size_t size);

}  // namespace quandry

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quandry {

/// Longest word a dictionary file holds.
inline constexpr int kMaxWordLength = 15;
/// Number of first letters, 'a' to 'z'.
inline constexpr int kLetterCount = 26;
/// Number of sections: one per word length and first letter.
inline constexpr int kSlotCount = kMaxWordLength * kLetterCount;
/// Size of the index at the start of every dictionary file; the entry stream
/// begins right after it.
inline constexpr std::uint32_t kIndexBytes = kSlotCount * 4;

/// The largest file the format can describe: its offsets are 32 bits.
inline constexpr std::uint64_t kLargestDictionaryBytes = 0xFFFFFFFFu;

/// The table of section offsets at the start of a dictionary file.
struct SectionIndex {
  std::array<std::uint32_t, kSlotCount> slots{};

  /// Slot number of words of `length` (1-15) starting with `letter` ('a'-'z').
  static constexpr int slotNumber(int length, char letter) { return (length - 1) * kLetterCount + (letter - 'a'); }
  std::uint32_t& at(int length, char letter) { return slots[slotNumber(length, letter)]; }
  std::uint32_t at(int length, char letter) const { return slots[slotNumber(length, letter)]; }

  /// Fills the slots from the 1560 little-endian bytes of a file.
  void decode(const std::uint8_t* bytes);
  /// Writes the slots as 1560 little-endian bytes.
  void encode(std::uint8_t* bytes) const;
  /// True when a file of `fileSize` bytes that begins with this index can be
  /// a dictionary: it holds the whole index, the first section begins right
  /// after it, and the file is no larger than the offsets can reach.
  bool fitsFileOf(std::uint64_t fileSize) const {
    return fileSize >= kIndexBytes && fileSize <= kLargestDictionaryBytes && slots[0] == kIndexBytes;
  }
};

/// An unsigned 32-bit little-endian value.
std::uint32_t readLittleEndian32(const std::uint8_t* bytes);
/// Stores an unsigned 32-bit value little-endian.
void writeLittleEndian32(std::uint8_t* bytes, std::uint32_t value);

}  // namespace quandry

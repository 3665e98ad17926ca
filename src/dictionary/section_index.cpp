/*
 * Converts the section index between its slots and file bytes, four per slot in slot order; the
 * caller's buffer must hold kIndexBytes.
 */
#include "dictionary/section_index.h"

namespace quandry {

std::uint32_t readLittleEndian32(const std::uint8_t* bytes) {
  // Each byte is widened before shifting; otherwise it would promote to signed int, which a top
  // byte of 128 or more would overflow.
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void writeLittleEndian32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void SectionIndex::decode(const std::uint8_t* bytes) {
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = readLittleEndian32(bytes + 4 * i);
}

void SectionIndex::encode(std::uint8_t* bytes) const {
  for (std::size_t i = 0; i < slots.size(); ++i) writeLittleEndian32(bytes + 4 * i, slots[i]);
}

}  // namespace quandry

#pragma once

#include <cstddef>

/// Records of one fixed width sorted in place by their bytes, taken as
/// unsigned: for words of one length, and for words with a number after
/// them.
namespace quandry {

/// The widest record the sort takes.
inline constexpr std::size_t kWidestRecord = 32;

/// Puts `count` records of `width` bytes (1 to kWidestRecord) in the order
/// of their bytes, in place. A most-significant-byte radix sort: each pass
/// deals the records out by one byte, so the time is in proportion to the
/// bytes sorted.
void sortRecords(char* records, std::size_t count, std::size_t width);

/// True when no record comes before the one in front of it.
bool recordsInOrder(const char* records, std::size_t count, std::size_t width);

}  // namespace quandry

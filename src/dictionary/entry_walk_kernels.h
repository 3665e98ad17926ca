#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "dictionary/entry_decoder.h"

// The vector walks are written for x86-64 and GCC's or clang's intrinsics.
#if defined(__x86_64__) && defined(__GNUC__)
#define QUANDRY_VECTOR_WALK 1
#else
#define QUANDRY_VECTOR_WALK 0
#endif

/// The pieces the walk over entries is made of: the reference walk, one
/// entry at a time, and the vector walks, which count whole runs of entries
/// at once and are tested against it. docs/lex-format.md describes the
/// stream and how the walks read it.
namespace quandry::entry_walk {

/// Whole entries walked from a cursor: how many, where the last one ends,
/// and a prefix that no prefix byte walked over is below (0 where the walk
/// did not look).
struct Walk {
  std::uint32_t entries = 0;
  const std::uint8_t* end = nullptr;
  int lowestPrefix = 0;
};

/// Letters each byte adds to an entry, for walking entries without decoding
/// them: for a byte that cannot stand inside an entry (a prefix byte, a
/// length mark) more than any entry holds.
constexpr std::array<std::uint8_t, 256> buildWalkLetters() {
  std::array<std::uint8_t, 256> letters{};
  for (std::size_t byte = 0; byte < letters.size(); ++byte) {
    const std::uint8_t count = kCodeLetters[byte].count;
    letters[byte] = count == 0 ? 64 : count;
  }
  return letters;
}
inline constexpr std::array<std::uint8_t, 256> kWalkLetters = buildWalkLetters();

/// The reference walk. Walks entries one at a time from `cursor`, at most
/// `most` of them. Stops before the first entry that decodeEntry would
/// refuse or that reaches `limit`. Inline, so that each vector walk's tail
/// costs no call.
inline Walk walkEntriesOneByOne(const EntryCursor& cursor, const std::uint8_t* limit, std::uint32_t most) {
  Walk walk{0, cursor.next};
  int prefix = cursor.prefix;
  while (walk.entries < most && walk.end < limit) {
    const std::uint8_t* byte = walk.end;
    int entryPrefix = prefix;
    if (*byte < kFirstPairCode) entryPrefix = *byte++;
    if (entryPrefix >= cursor.length) break;
    // The entry's codes must give exactly the letters its prefix leaves.
    int left = cursor.length - entryPrefix;
    while (left > 0 && byte < limit) left -= kWalkLetters[*byte++];
    if (left != 0) break;
    prefix = entryPrefix;
    walk.end = byte;
    ++walk.entries;
  }
  return walk;
}

/// The most letters a vector walk lets one run of entries hold. Each lane
/// counts its run's letters in a byte. The count rises by at most two from
/// one byte to the next, so before it could wrap past 255 some lane shows a
/// count at or above this limit, and the walk then leaves the bytes to the
/// reference walk. The runs a writer makes are far shorter.
inline constexpr int kMostRunLetters = 200;

/// 2^15 / n rounded up, for n of 1 to 15 (0 for 0), split into its low and
/// its high byte so that a byte shuffle can look it up. A run's letters,
/// doubled and multiplied by it, give the run's entries in the high 16
/// bits. This is exact for up to 2000 letters, and n = 1 needs no case of
/// its own.
struct ReciprocalBytes {
  alignas(16) std::array<std::uint8_t, 16> low{};
  alignas(16) std::array<std::uint8_t, 16> high{};
};
constexpr ReciprocalBytes buildReciprocalBytes() {
  ReciprocalBytes bytes;
  for (std::uint32_t n = 1; n < 16; ++n) {
    const std::uint32_t reciprocal = (0x8000u + n - 1) / n;
    bytes.low[n] = static_cast<std::uint8_t>(reciprocal & 0xFF);
    bytes.high[n] = static_cast<std::uint8_t>(reciprocal >> 8);
  }
  return bytes;
}
inline constexpr ReciprocalBytes kReciprocalBytes = buildReciprocalBytes();

#if QUANDRY_VECTOR_WALK
#define QUANDRY_SSSE3 __attribute__((target("ssse3")))
#define QUANDRY_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vbmi")))

/// The reference walk's result, read sixteen bytes at a time (SSSE3), up
/// to `limit`, which must come before any stop byte or length mark.
/// Nullopt where some byte might be one decodeEntry refuses: the caller
/// then walks one entry at a time.
QUANDRY_SSSE3 std::optional<Walk> walkIn16(const EntryCursor& cursor, const std::uint8_t* limit, std::uint32_t most);
/// The same sixty-four bytes at a time (AVX-512), up to `limit` or the
/// first `stop` byte or length mark, whichever comes first.
QUANDRY_AVX512 std::optional<Walk> walkIn64(const EntryCursor& cursor, const std::uint8_t* limit, std::uint8_t stop,
                                            std::uint32_t most);
#endif

}  // namespace quandry::entry_walk

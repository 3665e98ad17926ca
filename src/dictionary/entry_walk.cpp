#include "dictionary/entry_walk.h"

#include <array>
#include <cstring>
#include <optional>

#include "dictionary/entry_walk_kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quandry {
namespace entry_walk {
namespace {

/// The last byte below `lowest` (1 or more) in [first, end), found sixteen
/// bytes at a time; nullptr when there is none.
const std::uint8_t* lastBelow(const std::uint8_t* first, const std::uint8_t* end, int lowest) {
#if defined(__SSE2__)
  const __m128i highestWanted = _mm_set1_epi8(static_cast<char>(lowest - 1));
  while (end - first >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
    const int below = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, highestWanted), v));
    if (below != 0) return end - 16 + (31 - __builtin_clz(static_cast<unsigned>(below)));
    end -= 16;
  }
#endif
  while (end > first) {
    if (*--end < lowest) return end;
  }
  return nullptr;
}

/// Puts the letters of the last entry walked into the field, which holds
/// the word before the first, and says that entry's prefix. Letter i comes
/// from the last entry whose prefix is i or less: going back from the end,
/// each prefix byte below all those after it begins such a run of entries;
/// decoded in order, each run writes its letters over the earlier ones'.
/// When the entry after the walk has a prefix byte of its own, only the
/// letters below it are needed, and only the runs that write them are decoded.
int decodeLastWalked(const EntryCursor& cursor, const Walk& walk, const std::uint8_t* limit, char* field) {
  struct Run {
    const std::uint8_t* begin;
    int prefix;
  };
  std::array<Run, kFirstPairCode + 1> runs;  // the first `count` are set
  std::size_t count = 0;
  const std::uint8_t* end =
      walk.lowestPrefix < kFirstPairCode ? lastBelow(cursor.next, walk.end, kFirstPairCode) : nullptr;
  const int lastPrefix = end != nullptr ? *end : cursor.prefix;
  int lowest = walk.end < limit && *walk.end < kFirstPairCode ? *walk.end : kFirstPairCode;
  if (end == nullptr) {
    end = cursor.next;
  } else if (*end < lowest) {
    lowest = *end;
    runs[count++] = {end, lowest};
  }
  while (lowest > walk.lowestPrefix) {
    const std::uint8_t* byte = lastBelow(cursor.next, end, lowest);
    if (byte == nullptr) break;
    lowest = *byte;
    runs[count++] = {byte, lowest};
    end = byte;
  }
  // The entries before the first prefix byte share the cursor's prefix.
  if (lowest > 0 && *cursor.next >= kFirstPairCode && cursor.prefix < lowest)
    runs[count++] = {cursor.next, cursor.prefix};
  while (count > 0) {
    const Run run = runs[--count];
    EntryCursor decoder{run.begin, cursor.length, run.prefix, cursor.length};
    do {
      decodeEntry<false>(decoder, field, nullptr);
    } while (decoder.next < walk.end && *decoder.next >= kFirstPairCode);
  }
  return lastPrefix;
}

}  // namespace
}  // namespace entry_walk

PassedEntries passEntries([[maybe_unused]] WalkWidth width, EntryCursor cursor, const std::uint8_t* limit,
                          std::uint8_t stop, std::uint32_t most, char* field) {
  using namespace entry_walk;
  // Where a walk that does not look for the stop byte and length marks itself must end.
  const auto stopOrLimit = [&] {
    const std::uint8_t* end = limit;
    for (const int byte : {int{stop}, kLengthMark}) {
      const void* found = std::memchr(cursor.next, byte, static_cast<std::size_t>(end - cursor.next));
      if (found != nullptr) end = static_cast<const std::uint8_t*>(found);
    }
    return end;
  };
  std::optional<Walk> walk;
#if QUANDRY_VECTOR_WALK
  if (width == WalkWidth::Bytes64) {
    walk = walkIn64(cursor, limit, stop, most);
  } else if (width == WalkWidth::Bytes16) {
    walk = walkIn16(cursor, stopOrLimit(), most);
  }
#endif
  // The reference walk, also where a vector walk saw a byte that may be refused.
  if (!walk) walk = walkEntriesOneByOne(cursor, stopOrLimit(), most);
  if (walk->entries == 0) return {0, cursor};
  const int prefix = decodeLastWalked(cursor, *walk, limit, field);
  return {walk->entries, EntryCursor{walk->end, cursor.length, prefix, cursor.length}};
}

}  // namespace quandry

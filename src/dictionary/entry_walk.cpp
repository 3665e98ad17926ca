#include "dictionary/entry_walk.h"

#include <algorithm>
#include <array>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// The vector walk needs SSSE3's byte shuffle, asked of the processor once.
#define QUANDRY_VECTOR_WALK 1
#include <cpuid.h>
#include <tmmintrin.h>
#else
#define QUANDRY_VECTOR_WALK 0
#endif

namespace quandry {
namespace {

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
constexpr std::array<std::uint8_t, 256> kWalkLetters = buildWalkLetters();

/// Whole entries walked from a cursor: how many, and where the last ends.
struct Walk {
  std::uint32_t entries = 0;
  const std::uint8_t* end = nullptr;
};

/// Entries walked one at a time from `cursor`, at most `most`, stopping
/// before the first entry that decodeEntry would refuse or that reaches
/// `limit`.
Walk walkEntriesExactly(const EntryCursor& cursor, const std::uint8_t* limit, std::uint32_t most) {
  Walk walk{0, cursor.next};
  int prefix = cursor.prefix;
  while (walk.entries < most && walk.end < limit) {
    const std::uint8_t* byte = walk.end;
    int entryPrefix = prefix;
    if (*byte < kFirstPairCode) entryPrefix = *byte++;
    if (entryPrefix >= cursor.length) break;
    int left = cursor.length - entryPrefix;
    while (left > 0 && byte < limit) left -= kWalkLetters[*byte++];
    if (left != 0) break;
    prefix = entryPrefix;
    walk.end = byte;
    ++walk.entries;
  }
  return walk;
}

#if QUANDRY_VECTOR_WALK
bool processorHasSsse3() {
  static const bool has = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_SSSE3) != 0;
  }();
  return has;
}

/// 2^16 / n rounded up, as its low and its high byte, for n of 2 to 15 (0
/// for 0 and 1): a run's letters times it, the high half kept, is its entries.
struct ReciprocalBytes {
  alignas(16) std::array<std::uint8_t, 16> low{};
  alignas(16) std::array<std::uint8_t, 16> high{};
};
constexpr ReciprocalBytes buildReciprocalBytes() {
  ReciprocalBytes bytes;
  for (std::uint32_t n = 2; n < 16; ++n) {
    const std::uint32_t reciprocal = (0x10000u + n - 1) / n;
    bytes.low[n] = static_cast<std::uint8_t>(reciprocal & 0xFF);
    bytes.high[n] = static_cast<std::uint8_t>(reciprocal >> 8);
  }
  return bytes;
}
constexpr ReciprocalBytes kReciprocalBytes = buildReciprocalBytes();

#define QUANDRY_SSSE3 __attribute__((target("ssse3")))

/// Each lane and those before it: summed, or the largest, or any set.
QUANDRY_SSSE3 inline __m128i sumsSoFar(__m128i v) {
  v = _mm_add_epi8(v, _mm_slli_si128(v, 1));
  v = _mm_add_epi8(v, _mm_slli_si128(v, 2));
  v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
  return _mm_add_epi8(v, _mm_slli_si128(v, 8));
}
QUANDRY_SSSE3 inline __m128i largestSoFar(__m128i v) {
  v = _mm_max_epu8(v, _mm_slli_si128(v, 1));
  v = _mm_max_epu8(v, _mm_slli_si128(v, 2));
  v = _mm_max_epu8(v, _mm_slli_si128(v, 4));
  return _mm_max_epu8(v, _mm_slli_si128(v, 8));
}
/// One step of carriedForward: lanes without a flag yet take those `kShift` before.
template <int kShift>
QUANDRY_SSSE3 inline void carryStep(__m128i& value, __m128i& flag) {
  value = _mm_or_si128(value, _mm_andnot_si128(flag, _mm_slli_si128(value, kShift)));
  flag = _mm_or_si128(flag, _mm_slli_si128(flag, kShift));
}
/// The value of the nearest flagged lane at or before each lane (0 before the first).
QUANDRY_SSSE3 inline __m128i carriedForward(__m128i value, __m128i flag) {
  value = _mm_and_si128(value, flag);
  carryStep<1>(value, flag);
  carryStep<2>(value, flag);
  carryStep<4>(value, flag);
  carryStep<8>(value, flag);
  return value;
}

/// Quotient and remainder of 16-bit lanes by divisors of 1 to 15.
struct Division {
  __m128i quotient;
  __m128i remainder;
};
QUANDRY_SSSE3 inline Division divide(__m128i dividend, __m128i divisor, __m128i reciprocal) {
  const __m128i one = _mm_set1_epi16(1);
  __m128i quotient = _mm_mulhi_epu16(dividend, reciprocal);
  // A divisor of 1 has no reciprocal in 16 bits: the dividend is the quotient.
  quotient = _mm_or_si128(quotient, _mm_and_si128(_mm_cmpeq_epi16(divisor, one), dividend));
  return {quotient, _mm_sub_epi16(dividend, _mm_mullo_epi16(quotient, divisor))};
}

/// The whole entries from `cursor.next` on, sixteen bytes at a time, with
/// no branch on the bytes. Every byte below 15 begins an entry with its
/// prefix, so it ends a run of entries that each hold the letters the
/// run's prefix leaves: in each lane, the letters of its run so far (a
/// byte each, one more for a pair code) and their remainder by that say
/// whether the run before a prefix byte is a whole number of entries and
/// whether a pair code holds the last letter of one and the first of the
/// next. The entries after the last prefix byte are walked one by one.
/// Nullopt when some byte is one decodeEntry might refuse.
QUANDRY_SSSE3 std::optional<Walk> walkInVectors(const EntryCursor& cursor, const std::uint8_t* limit,
                                                std::uint32_t most) {
  const std::uint8_t* const bytes = cursor.next;
  const auto size = static_cast<int>(limit - bytes);
  const int length = cursor.length;
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi8(1);
  const __m128i lastPrefix = _mm_set1_epi8(kFirstPairCode - 1);
  const __m128i lastPair = _mm_set1_epi8(static_cast<char>(kFirstSingleCode - 1));
  const __m128i tooLong = _mm_set1_epi8(static_cast<char>(length));
  const __m128i lengthPlusOne = _mm_set1_epi8(static_cast<char>(length + 1));
  const __m128i reciprocalLow = _mm_load_si128(reinterpret_cast<const __m128i*>(kReciprocalBytes.low.data()));
  const __m128i reciprocalHigh = _mm_load_si128(reinterpret_cast<const __m128i*>(kReciprocalBytes.high.data()));
  const __m128i lane15 = _mm_set1_epi8(15);
  // What each vector hands on, kept in vectors: the open run's letters and
  // prefix (plus one) in every lane, and the last vector's letters,
  // remainders and quotients, whose lane 15 comes before the next's lane 0.
  __m128i runLetters = zero;
  __m128i runPrefixPlusOne = _mm_set1_epi8(static_cast<char>(cursor.prefix + 1));
  // The walk begins between entries: no run ends empty at its first byte.
  __m128i lastLetters = _mm_slli_si128(_mm_cvtsi32_si128(1), 15);
  __m128i lastRemainder = zero;
  __m128i lastQuotient = zero;
  const __m128i mostLetters = _mm_set1_epi8(static_cast<char>(200));  // well below a byte's 255
  std::uint64_t entries = 0;  // of the runs ended so far
  int lastPrefixByte = -1;    // where the open run begins
  __m128i wrong = zero;
  for (int offset = 0; offset + 16 <= size; offset += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset));
    const __m128i isPrefix = _mm_cmpeq_epi8(_mm_min_epu8(v, lastPrefix), v);
    const __m128i isPair = _mm_andnot_si128(isPrefix, _mm_cmpeq_epi8(_mm_min_epu8(v, lastPair), v));
    const __m128i letters = _mm_sub_epi8(_mm_add_epi8(one, _mm_and_si128(isPair, one)), _mm_and_si128(isPrefix, one));
    const __m128i sums = sumsSoFar(letters);
    const __m128i afterPrefix = _mm_cmpeq_epi8(largestSoFar(_mm_and_si128(isPrefix, one)), one);
    // Letters of each lane's run so far.
    const __m128i runSums = _mm_sub_epi8(sums, largestSoFar(_mm_and_si128(isPrefix, sums)));
    const __m128i carried = _mm_add_epi8(sums, runLetters);
    const __m128i inRun = _mm_or_si128(_mm_and_si128(afterPrefix, runSums), _mm_andnot_si128(afterPrefix, carried));
    // Letters each entry of the lane's run holds.
    const __m128i prefixPlusOne = _mm_or_si128(carriedForward(_mm_add_epi8(v, one), isPrefix),
                                               _mm_andnot_si128(afterPrefix, runPrefixPlusOne));
    const __m128i perEntry = _mm_and_si128(_mm_sub_epi8(lengthPlusOne, prefixPlusOne), lane15);
    const __m128i reciprocalLowBytes = _mm_shuffle_epi8(reciprocalLow, perEntry);
    const __m128i reciprocalHighBytes = _mm_shuffle_epi8(reciprocalHigh, perEntry);
    const Division low = divide(_mm_unpacklo_epi8(inRun, zero), _mm_unpacklo_epi8(perEntry, zero),
                                _mm_unpacklo_epi8(reciprocalLowBytes, reciprocalHighBytes));
    const Division high = divide(_mm_unpackhi_epi8(inRun, zero), _mm_unpackhi_epi8(perEntry, zero),
                                 _mm_unpackhi_epi8(reciprocalLowBytes, reciprocalHighBytes));
    const __m128i quotient = _mm_packus_epi16(low.quotient, high.quotient);
    const __m128i remainder = _mm_packus_epi16(low.remainder, high.remainder);
    // A pair code whose first letter ends an entry.
    const __m128i spanning =
        _mm_and_si128(isPair, _mm_or_si128(_mm_cmpeq_epi8(remainder, one), _mm_cmpeq_epi8(perEntry, one)));
    // At a prefix byte: the lane before ends a run, which must hold whole entries, and some.
    const __m128i lettersBefore = _mm_alignr_epi8(inRun, lastLetters, 15);
    const __m128i remainderBefore = _mm_alignr_epi8(remainder, lastRemainder, 15);
    const __m128i quotientBefore = _mm_alignr_epi8(quotient, lastQuotient, 15);
    const __m128i badEnd = _mm_and_si128(isPrefix, _mm_or_si128(_mm_xor_si128(_mm_cmpeq_epi8(remainderBefore, zero),
                                                                                _mm_set1_epi8(-1)),
                                                                  _mm_cmpeq_epi8(lettersBefore, zero)));
    const __m128i prefixTooLong = _mm_and_si128(isPrefix, _mm_cmpeq_epi8(_mm_max_epu8(v, tooLong), v));
    // A run too long for a byte's count is left to the walk by runs.
    const __m128i runTooLong = _mm_cmpeq_epi8(_mm_max_epu8(inRun, mostLetters), inRun);
    wrong = _mm_or_si128(wrong, _mm_or_si128(_mm_or_si128(spanning, runTooLong), _mm_or_si128(badEnd, prefixTooLong)));
    const __m128i ended = _mm_sad_epu8(_mm_and_si128(isPrefix, quotientBefore), zero);
    const std::uint64_t endedHere = static_cast<std::uint64_t>(_mm_cvtsi128_si64(ended)) +
                                    static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(ended, ended)));
    if (entries + endedHere > most) break;
    entries += endedHere;
    const int prefixBytes = _mm_movemask_epi8(isPrefix);
    if (prefixBytes != 0) lastPrefixByte = offset + 31 - __builtin_clz(static_cast<unsigned>(prefixBytes));
    runLetters = _mm_shuffle_epi8(inRun, lane15);
    runPrefixPlusOne = _mm_shuffle_epi8(prefixPlusOne, lane15);
    lastLetters = inRun;
    lastRemainder = remainder;
    lastQuotient = quotient;
  }
  if (_mm_movemask_epi8(wrong) != 0) return std::nullopt;
  // The entries from the open run's prefix byte on, one at a time.
  const EntryCursor open = lastPrefixByte >= 0 ? EntryCursor{bytes + lastPrefixByte, length, 0, length} : cursor;
  const Walk rest = walkEntriesExactly(open, limit, most - static_cast<std::uint32_t>(entries));
  return Walk{static_cast<std::uint32_t>(entries) + rest.entries, rest.end};
}
#endif

/// Goes back from `at` towards `first` sixteen bytes at a time while none
/// of them is below `lowest` (a prefix byte the backward search wants).
const std::uint8_t* skipBackAbove(const std::uint8_t* at, const std::uint8_t* first, int lowest) {
#if defined(__SSE2__)
  if (lowest == 0) return at;
  const __m128i highestWanted = _mm_set1_epi8(static_cast<char>(lowest - 1));
  while (at - first >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 16));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, highestWanted), v)) != 0) break;
    at -= 16;
  }
#else
  (void)first;
  (void)lowest;
#endif
  return at;
}

/// Puts the word of the last entry walked into the field, which holds the
/// word before the first, and says that entry's prefix. Letter i comes from
/// the last entry whose prefix is i or less: going back from the end, each
/// prefix byte below all those after it begins such a run of entries;
/// decoded in order, each run writes its letters over the earlier ones'.
int decodeLastWalked(const EntryCursor& cursor, const Walk& walk, char* field) {
  struct Run {
    const std::uint8_t* begin;
    int prefix;
  };
  std::array<Run, kFirstPairCode + 1> runs{};
  std::size_t count = 0;
  int lowest = kFirstPairCode;
  const std::uint8_t* at = skipBackAbove(walk.end, cursor.next, lowest);
  while (at > cursor.next && lowest > 0) {
    --at;
    if (*at < lowest) {
      lowest = *at;
      runs[count++] = {at, lowest};
      at = skipBackAbove(at, cursor.next, lowest);
    }
  }
  // The entries before the first prefix byte share the cursor's prefix.
  if (at == cursor.next && *at >= kFirstPairCode && cursor.prefix < lowest) runs[count++] = {at, cursor.prefix};
  const int lastPrefix = count > 0 ? runs[0].prefix : cursor.prefix;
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

std::uint32_t passEntries(EntryCursor& cursor, const std::uint8_t* limit, std::uint32_t most, char* field) {
  std::optional<Walk> walk;
#if QUANDRY_VECTOR_WALK
  if (processorHasSsse3()) walk = walkInVectors(cursor, limit, most);
#endif
  // Elsewhere, and where a byte there may be refused, one entry at a time.
  if (!walk) walk = walkEntriesExactly(cursor, limit, most);
  if (walk->entries == 0) return 0;
  const int prefix = decodeLastWalked(cursor, *walk, field);
  cursor = EntryCursor{walk->end, cursor.length, prefix, cursor.length};
  return walk->entries;
}

}  // namespace quandry

#include "dictionary/entry_walk.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// The vector walks need SSSE3's byte shuffle, or AVX-512's byte permutes;
// the C library has asked the processor already (a CPUID costs some 10 µs
// in a virtual machine, as much as the whole walk of a short search).
#define QUANDRY_VECTOR_WALK 1
#include <immintrin.h>
#if defined(__clang__)
// The C library's header is written for C, where C++'s bool is _Bool.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#else
#define QUANDRY_VECTOR_WALK 0
#endif

namespace quandry {
namespace {

int narrowestAsked = 0;  // narrowWalkTo's width; 0: the widest there is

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

/// Whole entries walked from a cursor: how many, where the last ends, and a
/// prefix no prefix byte walked over is below (0 where the walk did not look).
struct Walk {
  std::uint32_t entries = 0;
  const std::uint8_t* end = nullptr;
  int lowestPrefix = 0;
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
int widestVectorWalk() {
  static const int widest = [] {
    if (CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512DQ) &&
        CPU_FEATURE_ACTIVE(AVX512_VBMI)) {
      return 64;
    }
    return CPU_FEATURE_ACTIVE(SSSE3) ? 16 : 1;
  }();
  return widest;
}

/// 2^15 / n rounded up, as its low and its high byte, for n of 1 to 15 (0
/// for 0): a run's letters, doubled, times it, the high half kept, is its
/// entries (exact for up to 2000 letters, and a divisor of 1 needs no case
/// of its own).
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
  const __m128i quotient = _mm_mulhi_epu16(_mm_add_epi16(dividend, dividend), reciprocal);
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
QUANDRY_SSSE3 std::optional<Walk> walkIn16(const EntryCursor& cursor, const std::uint8_t* limit, std::uint32_t most) {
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
  std::uint64_t entries = 0;                                          // of the runs ended so far
  int lastPrefixByte = -1;                                            // where the open run begins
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
    const __m128i prefixPlusOne =
        _mm_or_si128(carriedForward(_mm_add_epi8(v, one), isPrefix), _mm_andnot_si128(afterPrefix, runPrefixPlusOne));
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
    const __m128i badEnd =
        _mm_and_si128(isPrefix, _mm_or_si128(_mm_xor_si128(_mm_cmpeq_epi8(remainderBefore, zero), _mm_set1_epi8(-1)),
                                             _mm_cmpeq_epi8(lettersBefore, zero)));
    const __m128i prefixTooLong = _mm_and_si128(isPrefix, _mm_cmpeq_epi8(_mm_max_epu8(v, tooLong), v));
    // A run too long for a byte's count is left to the walk one entry at a time.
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

// GCC 12's AVX-512 headers start some results from an undefined vector and
// warn of it where they are inlined (GCC bug 105593).
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define QUANDRY_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vbmi")))

/// Each lane and those before it summed, for lanes of at most 2 whose sum
/// stays below 256: a multiply sums each eight-byte word's lanes, and the
/// words' totals are carried up three steps.
QUANDRY_AVX512 inline __m512i sumsSoFar64(__m512i v) {
  const __m512i everyByte = _mm512_set1_epi64(0x0101010101010101);
  const __m512i zero = _mm512_setzero_si512();
  const __m512i inWord = _mm512_mullo_epi64(v, everyByte);
  __m512i before = _mm512_alignr_epi64(_mm512_srli_epi64(inWord, 56), zero, 7);
  before = _mm512_add_epi64(before, _mm512_alignr_epi64(before, zero, 7));
  before = _mm512_add_epi64(before, _mm512_alignr_epi64(before, zero, 6));
  before = _mm512_add_epi64(before, _mm512_alignr_epi64(before, zero, 4));
  return _mm512_add_epi8(inWord, _mm512_mullo_epi64(before, everyByte));
}
/// Each lane's largest so far: inside each eight-byte word by shifts, then
/// each word's largest carried up over the words after it.
QUANDRY_AVX512 inline __m512i largestSoFar64(__m512i v) {
  const __m512i zero = _mm512_setzero_si512();
  v = _mm512_max_epu8(v, _mm512_slli_epi64(v, 8));
  v = _mm512_max_epu8(v, _mm512_slli_epi64(v, 16));
  v = _mm512_max_epu8(v, _mm512_slli_epi64(v, 32));
  // Byte 7 of each word, in all eight of its bytes.
  const __m512i lastOfWord =
      _mm512_set4_epi64(0x0F0F0F0F0F0F0F0F, 0x0707070707070707, 0x0F0F0F0F0F0F0F0F, 0x0707070707070707);
  __m512i words = _mm512_shuffle_epi8(v, lastOfWord);
  words = _mm512_max_epu8(words, _mm512_alignr_epi64(words, zero, 7));
  words = _mm512_max_epu8(words, _mm512_alignr_epi64(words, zero, 6));
  words = _mm512_max_epu8(words, _mm512_alignr_epi64(words, zero, 4));
  return _mm512_max_epu8(v, _mm512_alignr_epi64(words, zero, 7));
}

/// Quotient and remainder of 16-bit lanes by divisors of 1 to 15.
struct Division64 {
  __m512i quotient;
  __m512i remainder;
};
QUANDRY_AVX512 inline Division64 divide64(__m512i dividend, __m512i divisor, __m512i reciprocal) {
  const __m512i quotient = _mm512_mulhi_epu16(_mm512_add_epi16(dividend, dividend), reciprocal);
  return {quotient, _mm512_sub_epi16(dividend, _mm512_mullo_epi16(quotient, divisor))};
}

constexpr std::array<std::uint8_t, 64> buildLaneNumbers() {
  std::array<std::uint8_t, 64> lanes{};
  for (std::size_t lane = 0; lane < lanes.size(); ++lane) lanes[lane] = static_cast<std::uint8_t>(lane);
  return lanes;
}
alignas(64) constexpr std::array<std::uint8_t, 64> kLaneNumbers = buildLaneNumbers();

/// The smallest of the vector's bytes.
QUANDRY_AVX512 inline int smallestByte(__m512i v) {
  const __m256i half = _mm256_min_epu8(_mm512_castsi512_si256(v), _mm512_extracti64x4_epi64(v, 1));
  __m128i quarter = _mm_min_epu8(_mm256_castsi256_si128(half), _mm256_extracti128_si256(half, 1));
  quarter = _mm_min_epu8(quarter, _mm_srli_si128(quarter, 8));
  return _mm_cvtsi128_si32(_mm_minpos_epu16(_mm_cvtepu8_epi16(quarter))) & 0xFFFF;
}

/// walkIn16's reckoning, sixty-four bytes at a time, up to `limit` or the
/// first `stop` byte or length mark (the last vector loaded or cut under a
/// mask): in each lane the nearest prefix byte at or before it is found as
/// the largest lane number so far, and the run's letters and prefix are
/// read from there.
QUANDRY_AVX512 std::optional<Walk> walkIn64(const EntryCursor& cursor, const std::uint8_t* limit, std::uint8_t stop,
                                            std::uint32_t most) {
  const std::uint8_t* const bytes = cursor.next;
  auto size = static_cast<int>(limit - bytes);
  const __m512i stopBytes = _mm512_set1_epi8(static_cast<char>(stop));
  const __m512i lengthMarks = _mm512_set1_epi8(static_cast<char>(kLengthMark));
  const int length = cursor.length;
  const __m512i zero = _mm512_setzero_si512();
  const __m512i one = _mm512_set1_epi8(1);
  const __m512i lanes = _mm512_load_si512(kLaneNumbers.data());
  // Lane 0 takes lane 63 of the vector before, the others the lane before theirs.
  const __m512i laneBefore = _mm512_add_epi8(lanes, _mm512_set1_epi8(63));
  const __m512i lane63 = _mm512_set1_epi8(63);
  const __m512i reciprocalLow =
      _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(kReciprocalBytes.low.data())));
  const __m512i reciprocalHigh =
      _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(kReciprocalBytes.high.data())));
  // A lane past the limit reads as a one-letter code, and its flags are not kept.
  const __m512i beyondLimit = _mm512_set1_epi8(static_cast<char>(kFirstSingleCode));
  const __m512i lengthPlusOne = _mm512_set1_epi8(static_cast<char>(length + 1));
  // A run handed on with under 120 letters stays within a byte when a
  // vector adds its 128 at most.
  const __m512i mostLetters = _mm512_set1_epi8(120);
  __m512i runLetters = zero;
  __m512i runPrefixPlusOne = _mm512_set1_epi8(static_cast<char>(cursor.prefix + 1));
  // The walk begins between entries: no run ends empty at its first byte.
  __m512i lastLetters = _mm512_maskz_set1_epi8(1ull << 63, 1);
  __m512i lastRemainder = zero;
  __m512i lastQuotient = zero;
  __m512i ended = zero;     // entries of the runs ended so far, in eight sums
  int lastPrefixByte = -1;  // where the open run begins
  // In each lane, of the bytes read: the lowest and the highest prefix
  // byte, and the most letters of a run.
  __m512i lowestPrefix = _mm512_set1_epi8(kFirstPairCode);
  __m512i highestPrefix = zero;
  __m512i mostInRun = zero;
  __mmask64 wrong = 0;
  for (int offset = 0; offset < size; offset += 64) {
    __mmask64 inside = size - offset >= 64 ? ~0ull : (1ull << (size - offset)) - 1;
    __m512i v = _mm512_mask_loadu_epi8(beyondLimit, inside, bytes + offset);
    // The walk ends at the first stop byte: the lanes from it on are cut off.
    const __mmask64 stops =
        _mm512_mask_cmpeq_epi8_mask(inside, v, stopBytes) | _mm512_mask_cmpeq_epi8_mask(inside, v, lengthMarks);
    if (stops != 0) {
      size = offset + __builtin_ctzll(stops);
      inside &= (stops & (0 - stops)) - 1;
      v = _mm512_mask_mov_epi8(beyondLimit, inside, v);
    }
    const __mmask64 isPrefix = _mm512_cmplt_epu8_mask(v, _mm512_set1_epi8(kFirstPairCode));
    const __mmask64 isPair = _mm512_cmplt_epu8_mask(v, beyondLimit) & ~isPrefix;
    const __m512i letters = _mm512_mask_add_epi8(_mm512_maskz_mov_epi8(~isPrefix, one), isPair, one, one);
    const __m512i sums = sumsSoFar64(letters);
    // Lanes from the first prefix byte on, and the lane of each one's last prefix byte.
    const __mmask64 afterPrefix = ~((isPrefix & (0 - isPrefix)) - 1);
    const __m512i prefixLane = _mm512_sub_epi8(largestSoFar64(_mm512_maskz_add_epi8(isPrefix, lanes, one)), one);
    // Letters of each lane's run so far, and the letters each entry of it holds.
    const __m512i inRun = _mm512_mask_sub_epi8(_mm512_add_epi8(sums, runLetters), afterPrefix, sums,
                                               _mm512_permutexvar_epi8(prefixLane, sums));
    const __m512i prefixPlusOne =
        _mm512_mask_permutexvar_epi8(runPrefixPlusOne, afterPrefix, prefixLane, _mm512_add_epi8(v, one));
    const __m512i perEntry = _mm512_and_si512(_mm512_sub_epi8(lengthPlusOne, prefixPlusOne), _mm512_set1_epi8(15));
    const __m512i reciprocalLowBytes = _mm512_shuffle_epi8(reciprocalLow, perEntry);
    const __m512i reciprocalHighBytes = _mm512_shuffle_epi8(reciprocalHigh, perEntry);
    const Division64 low = divide64(_mm512_unpacklo_epi8(inRun, zero), _mm512_unpacklo_epi8(perEntry, zero),
                                    _mm512_unpacklo_epi8(reciprocalLowBytes, reciprocalHighBytes));
    const Division64 high = divide64(_mm512_unpackhi_epi8(inRun, zero), _mm512_unpackhi_epi8(perEntry, zero),
                                     _mm512_unpackhi_epi8(reciprocalLowBytes, reciprocalHighBytes));
    const __m512i quotient = _mm512_packus_epi16(low.quotient, high.quotient);
    const __m512i remainder = _mm512_packus_epi16(low.remainder, high.remainder);
    // A pair code whose first letter ends an entry.
    const __mmask64 spanning =
        isPair & (_mm512_cmpeq_epi8_mask(remainder, one) | _mm512_cmpeq_epi8_mask(perEntry, one));
    // At a prefix byte: the lane before ends a run, which must hold whole entries, and some.
    const __m512i lettersBefore = _mm512_permutex2var_epi8(lastLetters, laneBefore, inRun);
    const __m512i remainderBefore = _mm512_permutex2var_epi8(lastRemainder, laneBefore, remainder);
    const __m512i quotientBefore = _mm512_permutex2var_epi8(lastQuotient, laneBefore, quotient);
    const __mmask64 badEnd = isPrefix & (_mm512_test_epi8_mask(remainderBefore, remainderBefore) |
                                         _mm512_testn_epi8_mask(lettersBefore, lettersBefore));
    wrong |= (spanning | badEnd) & inside;
    const __mmask64 prefixesRead = isPrefix & inside;
    highestPrefix = _mm512_mask_max_epu8(highestPrefix, prefixesRead, highestPrefix, v);
    mostInRun = _mm512_mask_max_epu8(mostInRun, inside, mostInRun, inRun);
    const __m512i endedHere = _mm512_sad_epu8(_mm512_maskz_mov_epi8(isPrefix, quotientBefore), zero);
    // No more entries have ended than bytes were read: the count is summed
    // up only when it may pass `most`.
    if (static_cast<std::uint64_t>(offset) + 64 > most &&
        static_cast<std::uint64_t>(_mm512_reduce_add_epi64(_mm512_add_epi64(ended, endedHere))) > most) {
      // The entries after the open run's prefix byte are then walked past
      // the bytes read: nothing is known of their prefixes.
      lowestPrefix = _mm512_setzero_si512();
      break;
    }
    lowestPrefix = _mm512_mask_min_epu8(lowestPrefix, prefixesRead, lowestPrefix, v);
    ended = _mm512_add_epi64(ended, endedHere);
    if (isPrefix != 0) lastPrefixByte = offset + 63 - __builtin_clzll(isPrefix);
    runLetters = _mm512_permutexvar_epi8(lane63, inRun);
    runPrefixPlusOne = _mm512_permutexvar_epi8(lane63, prefixPlusOne);
    lastLetters = inRun;
    lastRemainder = remainder;
    lastQuotient = quotient;
  }
  // A prefix too large, or a run too long for a byte's count, is left to
  // the walk one entry at a time.
  if (wrong != 0 || _mm512_cmpge_epu8_mask(highestPrefix, _mm512_set1_epi8(static_cast<char>(length))) != 0 ||
      _mm512_cmpge_epu8_mask(mostInRun, mostLetters) != 0) {
    return std::nullopt;
  }
  const auto entries = static_cast<std::uint64_t>(_mm512_reduce_add_epi64(ended));
  // The entries from the open run's prefix byte on, one at a time.
  const EntryCursor open = lastPrefixByte >= 0 ? EntryCursor{bytes + lastPrefixByte, length, 0, length} : cursor;
  const Walk rest = walkEntriesExactly(open, bytes + size, most - static_cast<std::uint32_t>(entries));
  return Walk{static_cast<std::uint32_t>(entries) + rest.entries, rest.end, smallestByte(lowestPrefix)};
}
#pragma GCC diagnostic pop
#endif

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

int widestWalk() {
#if QUANDRY_VECTOR_WALK
  return narrowestAsked != 0 ? std::min(narrowestAsked, widestVectorWalk()) : widestVectorWalk();
#else
  return 1;
#endif
}

void narrowWalkTo(int bytes) { narrowestAsked = bytes; }

PassedEntries passEntries(EntryCursor cursor, const std::uint8_t* limit, std::uint8_t stop, std::uint32_t most,
                          char* field) {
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
  const int width = widestWalk();
  if (width == 64) {
    walk = walkIn64(cursor, limit, stop, most);
  } else if (width == 16) {
    walk = walkIn16(cursor, stopOrLimit(), most);
  }
#endif
  // Elsewhere, and where a byte there may be refused, one entry at a time.
  if (!walk) walk = walkEntriesExactly(cursor, stopOrLimit(), most);
  if (walk->entries == 0) return {0, cursor};
  const int prefix = decodeLastWalked(cursor, *walk, limit, field);
  return {walk->entries, EntryCursor{walk->end, cursor.length, prefix, cursor.length}};
}

}  // namespace quandry

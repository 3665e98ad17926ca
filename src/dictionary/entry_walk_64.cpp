// The walk over entries, sixty-four bytes at a time (AVX-512 F, BW, DQ and
// VBMI). It counts as the sixteen-byte walk does (entry_walk_16.cpp and
// docs/lex-format.md, "Passing over entries"); the byte permutes let each
// lane read its run's start directly.
#include "dictionary/entry_walk_kernels.h"

#if QUANDRY_VECTOR_WALK
#include <immintrin.h>

// GCC 12's AVX-512 headers start some results from an undefined vector and
// warn of it where they are inlined (GCC bug 105593).
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace quandry::entry_walk {
namespace {

/// Each lane summed with the lanes before it, for lanes of at most 2. A
/// multiply sums the lanes inside each eight-byte word, and three steps
/// carry the words' totals up.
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
/// The largest of each lane and the lanes before it. Shifts find it inside
/// each eight-byte word; each word's largest is then carried up over the
/// words after it.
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

}  // namespace

// Each lane finds the nearest prefix byte at or before it as the largest
// prefix lane number so far, and reads its run's letters and prefix from
// that lane. The last vector is loaded under a mask, and so is a vector cut
// short at the first stop byte or length mark. A prefix too large and a run
// too long are looked for once, at the end, from the largest ones met.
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
  // A lane past the limit reads as a one-letter code. Its flags are not kept.
  const __m512i beyondLimit = _mm512_set1_epi8(static_cast<char>(kFirstSingleCode));
  const __m512i lengthPlusOne = _mm512_set1_epi8(static_cast<char>(length + 1));
  const __m512i mostLetters = _mm512_set1_epi8(static_cast<char>(kMostRunLetters));
  __m512i runLetters = zero;
  __m512i runPrefixPlusOne = _mm512_set1_epi8(static_cast<char>(cursor.prefix + 1));
  // The walk begins between entries, so a prefix byte first ends no empty run.
  __m512i lastLetters = _mm512_maskz_set1_epi8(1ull << 63, 1);
  __m512i lastRemainder = zero;
  __m512i lastQuotient = zero;
  __m512i ended = zero;     // entries of the runs ended so far, in eight sums
  int lastPrefixByte = -1;  // where the open run begins
  // Of the bytes read, in each lane: the lowest and the highest prefix
  // byte, and the most letters of a run.
  __m512i lowestPrefix = _mm512_set1_epi8(kFirstPairCode);
  __m512i highestPrefix = zero;
  __m512i mostInRun = zero;
  __mmask64 wrong = 0;
  for (int offset = 0; offset < size; offset += 64) {
    __mmask64 inside = size - offset >= 64 ? ~0ull : (1ull << (size - offset)) - 1;
    __m512i v = _mm512_mask_loadu_epi8(beyondLimit, inside, bytes + offset);
    // The walk ends at the first stop byte or length mark: the lanes from it on are cut off.
    const __mmask64 stops =
        _mm512_mask_cmpeq_epi8_mask(inside, v, stopBytes) | _mm512_mask_cmpeq_epi8_mask(inside, v, lengthMarks);
    if (stops != 0) {
      size = offset + __builtin_ctzll(stops);
      inside &= (stops & (0 - stops)) - 1;
      v = _mm512_mask_mov_epi8(beyondLimit, inside, v);
    }
    const __mmask64 isPrefix = _mm512_cmplt_epu8_mask(v, _mm512_set1_epi8(kFirstPairCode));
    const __mmask64 isPair = _mm512_cmplt_epu8_mask(v, beyondLimit) & ~isPrefix;
    // Letters of each byte: none for a prefix byte, two for a pair code, else one.
    const __m512i letters = _mm512_mask_add_epi8(_mm512_maskz_mov_epi8(~isPrefix, one), isPair, one, one);
    const __m512i sums = sumsSoFar64(letters);
    // The lanes from the first prefix byte on, and for each lane the lane
    // of the last prefix byte at or before it.
    const __mmask64 afterPrefix = ~((isPrefix & (0 - isPrefix)) - 1);
    const __m512i prefixLane = _mm512_sub_epi8(largestSoFar64(_mm512_maskz_add_epi8(isPrefix, lanes, one)), one);
    // Letters of each lane's run so far, and the letters each entry of it holds.
    const __m512i inRun = _mm512_mask_sub_epi8(_mm512_add_epi8(sums, runLetters), afterPrefix, sums,
                                               _mm512_permutexvar_epi8(prefixLane, sums));
    const __m512i prefixPlusOne =
        _mm512_mask_permutexvar_epi8(runPrefixPlusOne, afterPrefix, prefixLane, _mm512_add_epi8(v, one));
    const __m512i perEntry = _mm512_and_si512(_mm512_sub_epi8(lengthPlusOne, prefixPlusOne), _mm512_set1_epi8(15));
    // Whole entries of the run so far, and the letters of the entry begun.
    const __m512i reciprocalLowBytes = _mm512_shuffle_epi8(reciprocalLow, perEntry);
    const __m512i reciprocalHighBytes = _mm512_shuffle_epi8(reciprocalHigh, perEntry);
    const Division64 low = divide64(_mm512_unpacklo_epi8(inRun, zero), _mm512_unpacklo_epi8(perEntry, zero),
                                    _mm512_unpacklo_epi8(reciprocalLowBytes, reciprocalHighBytes));
    const Division64 high = divide64(_mm512_unpackhi_epi8(inRun, zero), _mm512_unpackhi_epi8(perEntry, zero),
                                     _mm512_unpackhi_epi8(reciprocalLowBytes, reciprocalHighBytes));
    const __m512i quotient = _mm512_packus_epi16(low.quotient, high.quotient);
    const __m512i remainder = _mm512_packus_epi16(low.remainder, high.remainder);
    // A pair code whose first letter ends an entry: the decoder refuses it.
    const __mmask64 spanning =
        isPair & (_mm512_cmpeq_epi8_mask(remainder, one) | _mm512_cmpeq_epi8_mask(perEntry, one));
    // The lane before each lane. At a prefix byte it ends a run, which must
    // hold at least one letter and whole entries only.
    const __m512i lettersBefore = _mm512_permutex2var_epi8(lastLetters, laneBefore, inRun);
    const __m512i remainderBefore = _mm512_permutex2var_epi8(lastRemainder, laneBefore, remainder);
    const __m512i quotientBefore = _mm512_permutex2var_epi8(lastQuotient, laneBefore, quotient);
    const __mmask64 badEnd = isPrefix & (_mm512_test_epi8_mask(remainderBefore, remainderBefore) |
                                         _mm512_testn_epi8_mask(lettersBefore, lettersBefore));
    wrong |= (spanning | badEnd) & inside;
    const __mmask64 prefixesRead = isPrefix & inside;
    highestPrefix = _mm512_mask_max_epu8(highestPrefix, prefixesRead, highestPrefix, v);
    mostInRun = _mm512_mask_max_epu8(mostInRun, inside, mostInRun, inRun);
    // The entries of the runs this vector ends.
    const __m512i endedHere = _mm512_sad_epu8(_mm512_maskz_mov_epi8(isPrefix, quotientBefore), zero);
    // Each entry takes a byte at least, so the count can pass `most` only
    // once `most` bytes are read; only then is it summed up.
    if (static_cast<std::uint64_t>(offset) + 64 > most &&
        static_cast<std::uint64_t>(_mm512_reduce_add_epi64(_mm512_add_epi64(ended, endedHere))) > most) {
      // The reference walk then goes on past the bytes read, whose prefixes
      // are not known.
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
  if (wrong != 0 || _mm512_cmpge_epu8_mask(highestPrefix, _mm512_set1_epi8(static_cast<char>(length))) != 0 ||
      _mm512_cmpge_epu8_mask(mostInRun, mostLetters) != 0) {
    return std::nullopt;
  }
  const auto entries = static_cast<std::uint64_t>(_mm512_reduce_add_epi64(ended));
  // The entries from the open run's prefix byte on, one at a time.
  const EntryCursor open = lastPrefixByte >= 0 ? EntryCursor{bytes + lastPrefixByte, length, 0, length} : cursor;
  const Walk rest = walkEntriesOneByOne(open, bytes + size, most - static_cast<std::uint32_t>(entries));
  return Walk{static_cast<std::uint32_t>(entries) + rest.entries, rest.end, smallestByte(lowestPrefix)};
}

}  // namespace quandry::entry_walk
#pragma GCC diagnostic pop
#endif

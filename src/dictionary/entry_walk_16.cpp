// The walk over entries, sixteen bytes at a time (SSSE3). How it counts
// runs of entries is drawn in docs/lex-format.md, "Passing over entries".
#include "dictionary/entry_walk_kernels.h"

#if QUANDRY_VECTOR_WALK
#include <immintrin.h>

namespace quandry::entry_walk {
namespace {

/// Each lane summed with the lanes before it.
QUANDRY_SSSE3 inline __m128i sumsSoFar(__m128i v) {
  v = _mm_add_epi8(v, _mm_slli_si128(v, 1));
  v = _mm_add_epi8(v, _mm_slli_si128(v, 2));
  v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
  return _mm_add_epi8(v, _mm_slli_si128(v, 8));
}
/// The largest of each lane and the lanes before it.
QUANDRY_SSSE3 inline __m128i largestSoFar(__m128i v) {
  v = _mm_max_epu8(v, _mm_slli_si128(v, 1));
  v = _mm_max_epu8(v, _mm_slli_si128(v, 2));
  v = _mm_max_epu8(v, _mm_slli_si128(v, 4));
  return _mm_max_epu8(v, _mm_slli_si128(v, 8));
}
/// One step of carriedForward: lanes without a flag yet take the value `kShift` lanes before.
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

}  // namespace

// Each lane works out which run of entries its byte belongs to, how many
// letters that run holds so far, and how many letters each of its entries
// holds. At a prefix byte the run before it ends: it must hold a whole
// number of entries, and that number is added to the count. The bytes are
// never branched on. The entries from the last prefix byte on are left to
// the reference walk.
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
  const __m128i mostLetters = _mm_set1_epi8(static_cast<char>(kMostRunLetters));
  // What one vector hands on to the next. The open run's letters and its
  // prefix plus one fill every lane. The last vector's letters, remainders
  // and quotients are kept whole: its lane 15 is the lane before the next
  // vector's lane 0.
  __m128i runLetters = zero;
  __m128i runPrefixPlusOne = _mm_set1_epi8(static_cast<char>(cursor.prefix + 1));
  // The walk begins between entries, so a prefix byte first ends no empty run.
  __m128i lastLetters = _mm_slli_si128(_mm_cvtsi32_si128(1), 15);
  __m128i lastRemainder = zero;
  __m128i lastQuotient = zero;
  std::uint64_t entries = 0;  // in the runs ended so far
  int lastPrefixByte = -1;    // where the open run begins
  __m128i wrong = zero;
  for (int offset = 0; offset + 16 <= size; offset += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset));
    const __m128i isPrefix = _mm_cmpeq_epi8(_mm_min_epu8(v, lastPrefix), v);
    const __m128i isPair = _mm_andnot_si128(isPrefix, _mm_cmpeq_epi8(_mm_min_epu8(v, lastPair), v));
    // Letters of each byte: none for a prefix byte, two for a pair code, else one.
    const __m128i letters = _mm_sub_epi8(_mm_add_epi8(one, _mm_and_si128(isPair, one)), _mm_and_si128(isPrefix, one));
    const __m128i sums = sumsSoFar(letters);
    const __m128i afterPrefix = _mm_cmpeq_epi8(largestSoFar(_mm_and_si128(isPrefix, one)), one);
    // Letters of each lane's run so far. A run that began in an earlier
    // vector adds the letters handed on.
    const __m128i runSums = _mm_sub_epi8(sums, largestSoFar(_mm_and_si128(isPrefix, sums)));
    const __m128i carried = _mm_add_epi8(sums, runLetters);
    const __m128i inRun = _mm_or_si128(_mm_and_si128(afterPrefix, runSums), _mm_andnot_si128(afterPrefix, carried));
    // Letters each entry of the lane's run holds: the length less the run's prefix.
    const __m128i prefixPlusOne =
        _mm_or_si128(carriedForward(_mm_add_epi8(v, one), isPrefix), _mm_andnot_si128(afterPrefix, runPrefixPlusOne));
    const __m128i perEntry = _mm_and_si128(_mm_sub_epi8(lengthPlusOne, prefixPlusOne), lane15);
    // Whole entries of the run so far, and the letters of the entry begun.
    const __m128i reciprocalLowBytes = _mm_shuffle_epi8(reciprocalLow, perEntry);
    const __m128i reciprocalHighBytes = _mm_shuffle_epi8(reciprocalHigh, perEntry);
    const Division low = divide(_mm_unpacklo_epi8(inRun, zero), _mm_unpacklo_epi8(perEntry, zero),
                                _mm_unpacklo_epi8(reciprocalLowBytes, reciprocalHighBytes));
    const Division high = divide(_mm_unpackhi_epi8(inRun, zero), _mm_unpackhi_epi8(perEntry, zero),
                                 _mm_unpackhi_epi8(reciprocalLowBytes, reciprocalHighBytes));
    const __m128i quotient = _mm_packus_epi16(low.quotient, high.quotient);
    const __m128i remainder = _mm_packus_epi16(low.remainder, high.remainder);
    // A pair code whose first letter ends an entry: the decoder refuses it.
    const __m128i spanning =
        _mm_and_si128(isPair, _mm_or_si128(_mm_cmpeq_epi8(remainder, one), _mm_cmpeq_epi8(perEntry, one)));
    // The lane before each lane. At a prefix byte it ends a run, which must
    // hold at least one letter and whole entries only.
    const __m128i lettersBefore = _mm_alignr_epi8(inRun, lastLetters, 15);
    const __m128i remainderBefore = _mm_alignr_epi8(remainder, lastRemainder, 15);
    const __m128i quotientBefore = _mm_alignr_epi8(quotient, lastQuotient, 15);
    const __m128i badEnd =
        _mm_and_si128(isPrefix, _mm_or_si128(_mm_xor_si128(_mm_cmpeq_epi8(remainderBefore, zero), _mm_set1_epi8(-1)),
                                             _mm_cmpeq_epi8(lettersBefore, zero)));
    const __m128i prefixTooLong = _mm_and_si128(isPrefix, _mm_cmpeq_epi8(_mm_max_epu8(v, tooLong), v));
    const __m128i runTooLong = _mm_cmpeq_epi8(_mm_max_epu8(inRun, mostLetters), inRun);
    wrong = _mm_or_si128(wrong, _mm_or_si128(_mm_or_si128(spanning, runTooLong), _mm_or_si128(badEnd, prefixTooLong)));
    // The entries of the runs this vector ends.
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
  const EntryCursor open = lastPrefixByte >= 0 ? EntryCursor{bytes + lastPrefixByte, length, 0, length} : cursor;
  const Walk rest = walkEntriesOneByOne(open, limit, most - static_cast<std::uint32_t>(entries));
  return Walk{static_cast<std::uint32_t>(entries) + rest.entries, rest.end};
}

}  // namespace quandry::entry_walk
#endif

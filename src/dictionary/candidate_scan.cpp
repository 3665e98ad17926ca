#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dictionary/dictionary_reader.h"

namespace quandry {
namespace {

/// Letters each byte adds to an entry, for walking entries without decoding
/// them: none for a prefix byte, and for a byte that cannot stand inside an
/// entry more than any entry holds.
constexpr std::array<std::uint8_t, 256> buildWalkLetters() {
  std::array<std::uint8_t, 256> letters{};
  for (std::size_t byte = 0; byte < letters.size(); ++byte) {
    const std::uint8_t count = kCodeLetters[byte].count;
    letters[byte] = byte < kFirstPairCode ? 0 : count == 0 ? 64 : count;
  }
  return letters;
}
constexpr std::array<std::uint8_t, 256> kWalkLetters = buildWalkLetters();

/// Whole entries walked from a cursor: how many, and where the last ends.
struct Walk {
  std::uint32_t entries = 0;
  const std::uint8_t* end = nullptr;
  int prefix = 0;  // of the last entry
};

/// Entries walked one at a time from `cursor`, at most `most`, stopping
/// before the first entry that decodeEntry would refuse or that reaches
/// `limit`.
Walk walkEntriesExactly(const EntryCursor& cursor, const std::uint8_t* limit, std::uint32_t most) {
  Walk walk{0, cursor.next, cursor.prefix};
  while (walk.entries < most && walk.end < limit) {
    const std::uint8_t* byte = walk.end;
    int entryPrefix = walk.prefix;
    if (*byte < kFirstPairCode) entryPrefix = *byte++;
    if (entryPrefix >= cursor.length) break;
    int left = cursor.length - entryPrefix;
    while (left > 0 && byte < limit) left -= kWalkLetters[*byte++];
    if (left != 0) break;
    walk.prefix = entryPrefix;
    walk.end = byte;
    ++walk.entries;
  }
  return walk;
}

/// The bits set in a word, by halves: a library call on processors taken
/// to lack a popcount instruction would cost more than the bits.
inline int bitsSet(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

/// Bit i stands for byte i of up to 64: which are prefix bytes, which pair codes.
struct ByteClasses {
  std::uint64_t prefixes = 0;
  std::uint64_t pairs = 0;
};

ByteClasses classify(const std::uint8_t* bytes, int count) {
  ByteClasses classes;
#if defined(__SSE2__)
  if (count == 64) {
    const __m128i lastPrefix = _mm_set1_epi8(kFirstPairCode - 1);
    const __m128i lastPair = _mm_set1_epi8(static_cast<char>(kFirstSingleCode - 1));
    for (int i = 0; i < 64; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      const auto prefixes =
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, lastPrefix), v)));
      const auto codes = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, lastPair), v)));
      classes.prefixes |= static_cast<std::uint64_t>(prefixes) << i;
      classes.pairs |= static_cast<std::uint64_t>(codes & ~prefixes) << i;
    }
    return classes;
  }
#endif
  for (int i = 0; i < count; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (bytes[i] < kFirstPairCode) {
      classes.prefixes |= bit;
    } else if (bytes[i] < kFirstSingleCode) {
      classes.pairs |= bit;
    }
  }
  return classes;
}

/// walkEntriesExactly with fewer branches that cannot be foreseen. Between
/// two prefix bytes lies a run of entries that share one prefix, so each
/// holds as many letters as the next. Most runs hold one entry, which then
/// holds just the run's letters (a byte each, one more for a pair code):
/// such a run is taken whole. A run of several, and the last, which
/// `limit` may cut, are walked an entry at a time, which also sees a pair
/// code that spans two entries.
/// Where the latest run walked for each prefix begins (its first code byte),
/// counting only runs with an entry walked.
using LatestRuns = std::array<const std::uint8_t*, kFirstPairCode>;

Walk walkEntriesQuickly(const EntryCursor& cursor, const std::uint8_t* limit, std::uint32_t most, LatestRuns& runs) {
  const std::uint8_t* const bytes = cursor.next;
  const auto size = static_cast<int>(limit - bytes);
  const int length = cursor.length;
  Walk walk{0, bytes, cursor.prefix};
  // The run being read: from its first code byte on, and the pair codes before it.
  int runStart = 0;
  int runPrefix = cursor.prefix;
  int pairsBeforeRun = 0;
  int pairsBeforeBlock = 0;
  // Takes in the whole entries of the run that ends at `end`; false once
  // the walk ends there.
  const auto takeRun = [&](int end, int letters, bool last) {
    if (!last && letters == length - runPrefix && walk.entries + 1 < most) {
      walk = Walk{walk.entries + 1, bytes + end, runPrefix};
      runs[static_cast<std::size_t>(runPrefix)] = bytes + runStart;
      return true;
    }
    const EntryCursor run{bytes + runStart, length, runPrefix, length};
    const Walk exact = walkEntriesExactly(run, bytes + end, most - walk.entries);
    if (exact.entries > 0) {
      walk = Walk{walk.entries + exact.entries, exact.end, runPrefix};
      runs[static_cast<std::size_t>(runPrefix)] = bytes + runStart;
    }
    return !last && walk.entries < most && exact.end == bytes + end;
  };
  for (int block = 0; block < size; block += 64) {
    const ByteClasses classes = classify(bytes + block, std::min(64, size - block));
    for (std::uint64_t prefixes = classes.prefixes; prefixes != 0; prefixes &= prefixes - 1) {
      const int bit = __builtin_ctzll(prefixes);
      const int at = block + bit;
      const int pairs = pairsBeforeBlock + bitsSet(classes.pairs & ((std::uint64_t{1} << bit) - 1));
      const int letters = at - runStart + pairs - pairsBeforeRun;
      // Two prefix bytes in a row: the entry of the first is refused.
      if (letters == 0 && runStart > 0) return walk;
      if (!takeRun(at, letters, false)) return walk;
      if (bytes[at] >= length) return walk;
      runStart = at + 1;
      runPrefix = bytes[at];
      pairsBeforeRun = pairs;
    }
    pairsBeforeBlock += bitsSet(classes.pairs);
  }
  takeRun(size, 0, true);
  return walk;
}

/// Puts the word of the last entry walked into the field, which holds the
/// word before the first. Letter i comes from the last entry whose prefix
/// is i or less: of the latest runs, those that begin after every run of a
/// smaller prefix; decoded in order, each writes its letters over the
/// earlier ones'.
void decodeLastWalked(const EntryCursor& cursor, const Walk& walk, const LatestRuns& runs, char* field) {
  const std::uint8_t* latest = nullptr;
  for (std::size_t shared = 0; shared < runs.size(); ++shared) {
    const std::uint8_t* begin = runs[shared];
    if (begin == nullptr || (latest != nullptr && begin <= latest)) continue;
    latest = begin;
    EntryCursor decoder{begin, cursor.length, static_cast<int>(shared), cursor.length};
    do {
      decodeEntry<false>(decoder, field, nullptr);
    } while (decoder.next < walk.end && *decoder.next >= kFirstPairCode);
  }
}

/// Passes over whole entries of the words' length from `cursor.next` up to
/// `limit`, at most `most` of them, as decodeEntry would read them: it stops
/// before an entry that decodeEntry would refuse or that reaches `limit`.
/// The field then holds the last word passed over. The field's word (of the
/// same length) must lack a letter whose code byte is not in [next, limit):
/// then none of the words passed holds it either, for a word's letters are
/// those it shares with the word before and those of its own bytes.
std::uint32_t passEntries(EntryCursor& cursor, const std::uint8_t* limit, std::uint32_t most, char* field) {
  LatestRuns runs{};
  const Walk walk = walkEntriesQuickly(cursor, limit, most, runs);
  if (walk.entries == 0) return 0;
  decodeLastWalked(cursor, walk, runs, field);
  cursor = EntryCursor{walk.end, cursor.length, walk.prefix, cursor.length};
  return walk.entries;
}

}  // namespace

// Most words of an unanchored pattern search fail at once: they are decoded
// and turned down here with the decoder's state in registers, and only the
// words that need the search's full tests leave the loop. When every
// fitting word holds a letter that only stands as a byte of its own, the
// words between two of those bytes are passed over without decoding.
template <bool kMasks>
bool DictionaryReader::scanWithMasks(std::uint32_t quiet, std::uint32_t& counted) {
  const std::uint8_t* const start = stream_.window();
  const std::uint8_t* const windowEnd = start + stream_.windowSize();
  // An entry that starts at or before this lies whole in the window.
  const std::uint8_t* const last = windowEnd - kLongestEntryBytes;
  EntryCursor cursor{start, currentLength_, sharedPrefix_, previousLength_};
  PrefixMasks masks{};
  const auto maskField = [&](int from) {
    for (int i = from; i < cursor.previousLength; ++i) {
      masks[static_cast<std::size_t>(i) + 1] =
          masks[static_cast<std::size_t>(i)] | letterMask(wordField_ + i, 1);
    }
  };
  if constexpr (kMasks) maskField(0);
  const LetterPattern& pattern = letterPattern_;
  const int patternLength = patternLength_;
  const char passLetter = passLetter_;
  const std::uint8_t* passCodeAt = nullptr;  // the next byte of the letter's code, or the window's end
  const std::uint8_t* lengthMarkAt = nullptr;
  std::uint32_t passed = 0;
  std::uint64_t decoded = 0;
  bool candidate = false;
  while (cursor.next <= last) {
    if (passLetter != 0 && cursor.previousLength == cursor.length && cursor.length >= patternLength &&
        passed < quiet) {
      const auto length = static_cast<std::size_t>(cursor.length);
      const bool fieldLacksLetter =
          kMasks ? (masks[length] & (1u << (passLetter - 'a'))) == 0
                 : std::memchr(wordField_, passLetter, length) == nullptr;
      if (fieldLacksLetter) {
        const auto find = [&](const std::uint8_t*& at, int byte) {
          if (at != nullptr && at >= cursor.next) return;
          const void* found = std::memchr(cursor.next, byte, static_cast<std::size_t>(windowEnd - cursor.next));
          at = found != nullptr ? static_cast<const std::uint8_t*>(found) : windowEnd;
        };
        find(passCodeAt, singleCode(passLetter));
        find(lengthMarkAt, kLengthMark);
        // Every word passed over lacks the letter: a candidate that cannot fit.
        const std::uint32_t words =
            passEntries(cursor, std::min(passCodeAt, lengthMarkAt), quiet - passed, wordField_);
        if (words > 0) {
          passed += words;
          decoded += words;
          if constexpr (kMasks) maskField(0);
          continue;
        }
      }
    }
    EntryCursor after = cursor;
    // A wrong byte is left to decodeNext, which refuses it where it lies.
    if (!decodeEntry<kMasks>(after, wordField_, &masks)) break;
    cursor = after;
    ++decoded;
    if (cursor.length < patternLength) continue;
    const auto length = static_cast<std::size_t>(cursor.length);
    if ((cursor.length > patternLength && !hasStar_) || passed == quiet || matchesEveryWord_) {
      candidate = true;
      break;
    }
    if (kMasks && (masks[length] & pattern.middleLetters) != pattern.middleLetters) {
      ++passed;
      continue;
    }
    if (!matchLettersWithMask(pattern, wordField_, length, masks[length])) {
      ++passed;
      continue;
    }
    candidate = true;
    break;
  }
  stream_.consume(static_cast<std::size_t>(cursor.next - start));
  currentLength_ = cursor.length;
  sharedPrefix_ = static_cast<std::uint8_t>(cursor.prefix);
  previousLength_ = cursor.previousLength;
  wordsRead_ += decoded;
  counted = passed;
  return candidate;
}

bool DictionaryReader::scanToCandidate(std::uint32_t quiet, std::uint32_t& counted) {
  counted = 0;
  if (damaged_ || stream_.windowSize() < kLongestEntryBytes) return false;
  if (letterPattern_.middleLetters != 0) return scanWithMasks<true>(quiet, counted);
  return scanWithMasks<false>(quiet, counted);
}

}  // namespace quandry

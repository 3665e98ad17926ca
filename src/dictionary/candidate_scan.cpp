#include <cstring>

#include "dictionary/dictionary_reader.h"
#include "dictionary/entry_walk.h"

namespace quandry {

// Most words of an unanchored pattern search fail at once: they are decoded
// and turned down here with the decoder's state in registers, and only the
// words that need the search's full tests leave the loop. When every
// fitting word holds a letter that only stands as a byte of its own, the
// words between two of those bytes are passed over without decoding.
template <bool kMasks>
bool DictionaryReader::scanWithMasks(const WordPattern& search, std::uint32_t quiet, std::uint32_t& counted,
                                     bool& fits) {
  const std::uint8_t* const start = stream_.window();
  const std::uint8_t* const windowEnd = start + stream_.windowSize();
  // An entry that starts at or before this lies whole in the window.
  const std::uint8_t* const last = windowEnd - kLongestEntryBytes;
  EntryCursor cursor{start, currentLength_, sharedPrefix_, previousLength_};
  PrefixMasks masks{};
  const auto maskField = [&](int from) {
    for (int i = from; i < cursor.previousLength; ++i) {
      masks[static_cast<std::size_t>(i) + 1] = masks[static_cast<std::size_t>(i)] | letterMask(wordField_ + i, 1);
    }
  };
  if constexpr (kMasks) maskField(0);
  const LetterPattern& pattern = search.letters;
  const int patternLength = search.length;
  const char passLetter = search.passLetter;
  std::uint32_t passed = 0;
  std::uint64_t decoded = 0;
  bool candidate = false;
  bool walked = false;  // the entry next is one the walk could not pass over
  while (cursor.next <= last) {
    if (!walked && passLetter != 0 && cursor.previousLength == cursor.length && cursor.length >= patternLength &&
        passed < quiet) {
      const auto length = static_cast<std::size_t>(cursor.length);
      const bool fieldLacksLetter = kMasks ? (masks[length] & (1u << (passLetter - 'a'))) == 0
                                           : std::memchr(wordField_, passLetter, length) == nullptr;
      if (fieldLacksLetter) {
        // Every word passed over lacks the letter: a candidate that cannot fit.
        const PassedEntries walk =
            passEntries(walkWidth_, cursor, windowEnd, singleCode(passLetter), quiet - passed, wordField_);
        if (walk.entries > 0) {
          cursor = walk.after;
          passed += walk.entries;
          decoded += walk.entries;
          if constexpr (kMasks) maskField(0);
          walked = true;
          continue;
        }
      }
    }
    walked = false;
    EntryCursor after = cursor;
    // A wrong byte is left to decodeNext, which refuses it where it lies.
    if (!decodeEntry<kMasks>(after, wordField_, &masks)) break;
    cursor = after;
    ++decoded;
    if (cursor.length < patternLength) continue;
    const auto length = static_cast<std::size_t>(cursor.length);
    if ((cursor.length > patternLength && !search.hasStar) || passed == quiet || search.matchesEveryWord) {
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
    fits = true;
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

bool DictionaryReader::scanToCandidate(const WordPattern& pattern, std::uint32_t quiet, std::uint32_t& counted,
                                       bool& fits) {
  counted = 0;
  fits = false;
  if (damaged_ || stream_.windowSize() < kLongestEntryBytes) return false;
  if (pattern.letters.middleLetters != 0) return scanWithMasks<true>(pattern, quiet, counted, fits);
  return scanWithMasks<false>(pattern, quiet, counted, fits);
}

}  // namespace quandry

#include "dictionary/dictionary_reader.h"

namespace quandry {

// Most words of an unanchored pattern search fail at once: they are decoded
// and turned down here with the decoder's state in registers, and only the
// words that need the search's full tests leave the loop.
template <bool kMasks>
bool DictionaryReader::scanWithMasks(std::uint32_t quiet, std::uint32_t& counted) {
  const std::uint8_t* const start = stream_.window();
  // An entry that starts at or before this lies whole in the window.
  const std::uint8_t* const last = start + (stream_.windowSize() - kLongestEntryBytes);
  EntryCursor cursor{start, currentLength_, sharedPrefix_, previousLength_};
  PrefixMasks masks{};
  if constexpr (kMasks) {
    for (int i = 0; i < previousLength_; ++i) {
      masks[static_cast<std::size_t>(i) + 1] =
          masks[static_cast<std::size_t>(i)] | letterMask(wordField_ + i, 1);
    }
  }
  const LetterPattern& pattern = letterPattern_;
  const int patternLength = patternLength_;
  std::uint32_t passed = 0;
  std::uint64_t decoded = 0;
  bool candidate = false;
  while (cursor.next <= last) {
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

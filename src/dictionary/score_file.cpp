/*
 * Writes, reads and checks the packed scores kept beside a dictionary. encodeScoreFile picks the
 * narrowest packing the distinct scores allow and ties the result to the dictionary by its size, a
 * hash of its index and, for each section, a first word number and a hash of the bytes.
 * readScoreFile checks the head and the total length and fills a ScoreFileView; checkScoreFile
 * starts with that, goes on to the words' entries and then compares with the dictionary. Writer
 * and checker share slotWords, sectionBytes and byteHash, so a change to one of these changes the
 * format. Checking stops at the first fault.
 */
#include "dictionary/score_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "dictionary/fault_text.h"

namespace quandry {
namespace {

constexpr std::uint8_t kMagic[4] = {'Q', 'S', 'C', 'R'};
// readScoreFile takes this number and no other, so a new layout or a new byteHash needs a new one.
constexpr std::uint8_t kVersion = 1;
// A half byte can name entries 0 to 15; a seventeenth distinct score forces a whole byte for each
// word.
constexpr std::size_t kMostPaletteEntries = 16;
constexpr std::size_t kWordCountAt = 8;
constexpr std::size_t kDictionarySizeAt = 12;
constexpr std::size_t kIndexHashAt = 16;
constexpr std::size_t kSlotWordsAt = 20;
constexpr std::size_t kSectionHashesAt = kSlotWordsAt + kIndexBytes;

ScoreFileCheck faultAt(std::uint64_t offset, std::string what) {
  return ScoreFileCheck{false, offset, std::move(what)};
}

// The bytes the words' entries take after the palette. At 4 bits two words share a byte, rounded
// up, so 5 words take 3 bytes; at 0 bits the single palette score serves for all words and nothing
// is stored.
std::size_t packedBytes(int bits, std::uint32_t words) {
  if (bits == 8) return words;
  if (bits == 4) return (static_cast<std::size_t>(words) + 1) / 2;
  return 0;
}

// Reads the first letter, so the word must not be empty.
int slotOf(std::string_view word) { return SectionIndex::slotNumber(static_cast<int>(word.size()), word[0]); }

/// The number of the first word of each section, for words in stream order.
std::array<std::uint32_t, kSlotCount> slotWords(std::span<const std::string> words) {
  std::array<std::uint32_t, kSlotCount> first{};
  std::size_t word = 0;
  // `word` carries on from slot to slot, so the list is walked once, and it must be in slot order
  // for that. A section without words gets the number of the next word there is. For an, as, at,
  // ten, the slots up to that of two letters and `a` get 0, those after it up to three letters and
  // `t` get 3, and the rest get 4.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    while (word < words.size() && slotOf(words[word]) < slot) ++word;
    first[static_cast<std::size_t>(slot)] = static_cast<std::uint32_t>(word);
  }
  return first;
}

}  // namespace

std::string scoreFileName(std::string_view dictionaryPath) {
  const std::size_t slash = dictionaryPath.rfind('/');
  const std::size_t dot = dictionaryPath.rfind('.');
  // The last dot begins an extension only if it stands in the file's own name and, after a slash,
  // is not its first character. "lists.d/plain" and "dir/.lex" therefore keep their whole name and
  // have the new extension added.
  const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1);
  std::string name(hasExtension ? dictionaryPath.substr(0, dot) : dictionaryPath);
  name += '.';
  name += kScoreExtension;
  return name;
}

// The length goes into the starting value, because the last chunk is filled up with zeros: the
// bytes {1} and {1, 0} give the same chunk but start from different values.
std::uint32_t byteHash(std::span<const std::uint8_t> bytes) {
  // Eight bytes a step: a section is hashed whenever it is first read.
  std::uint64_t hash = 0x9e3779b97f4a7c15u ^ bytes.size();
  const auto mix = [&](std::uint64_t chunk) {
    hash = (hash ^ chunk) * 0xff51afd7ed558ccdu;
    hash ^= hash >> 32;
  };
  std::size_t at = 0;
  // Whole chunks read at once where the machine's order is the file's.
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + 8 <= bytes.size(); at += 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, bytes.data() + at, 8);
      mix(chunk);
    }
  }
  // On a little-endian machine only the last one to seven bytes come here; on others all of them
  // do. The shifts build the same chunks as the copy above, so a file's hashes hold on either kind
  // of machine.
  while (at < bytes.size()) {
    std::uint64_t chunk = 0;
    const std::size_t take = std::min<std::size_t>(8, bytes.size() - at);
    for (std::size_t i = 0; i < take; ++i) chunk |= std::uint64_t{bytes[at + i]} << (8 * i);
    at += take;
    mix(chunk);
  }
  return static_cast<std::uint32_t>(hash ^ (hash >> 29));
}

std::span<const std::uint8_t> sectionBytes(std::span<const std::uint8_t> dictionary, const SectionIndex& index,
                                           int slot) {
  const auto s = static_cast<std::size_t>(slot);
  // The last section runs to the end of the file. The end is held to the file's size and the
  // beginning to the end, so slots that point past the file or run backwards give a shorter or
  // empty span, never one outside the dictionary.
  const std::size_t end =
      std::min<std::size_t>(slot + 1 < kSlotCount ? index.slots[s + 1] : dictionary.size(), dictionary.size());
  const std::size_t begin = std::min<std::size_t>(index.slots[s], end);
  return dictionary.subspan(begin, end - begin);
}

// The dictionary must hold at least its index, which is decoded and hashed here. `scores` must
// have one entry for each of `words`, in the same order: the word count comes from the scores, the
// section numbers from the words.
std::vector<std::uint8_t> encodeScoreFile(std::span<const std::uint8_t> dictionary, std::span<const std::string> words,
                                          std::span<const std::uint8_t> scores) {
  SectionIndex index;
  index.decode(dictionary.data());
  std::vector<std::uint8_t> palette;
  for (std::uint8_t score : scores) {
    // Seventeen entries already settle on 8 bits, so further scores need no look.
    if (palette.size() > kMostPaletteEntries) break;
    if (std::find(palette.begin(), palette.end(), score) == palette.end()) palette.push_back(score);
  }
  std::sort(palette.begin(), palette.end());
  // With no words the palette still needs an entry, since the reader refuses an empty one at 0
  // bits.
  if (palette.empty()) palette.push_back(kDefaultScore);
  const int bits = palette.size() > kMostPaletteEntries ? 8 : palette.size() == 1 ? 0 : 4;
  if (bits == 8) palette.clear();

  // Starts as zeros, which leaves the unused byte 7 at 0.
  std::vector<std::uint8_t> bytes(kScoreHeaderBytes);
  std::copy(std::begin(kMagic), std::end(kMagic), bytes.begin());
  bytes[4] = kVersion;
  bytes[5] = static_cast<std::uint8_t>(bits);
  bytes[6] = static_cast<std::uint8_t>(palette.size());
  const auto count = static_cast<std::uint32_t>(scores.size());
  writeLittleEndian32(bytes.data() + kWordCountAt, count);
  writeLittleEndian32(bytes.data() + kDictionarySizeAt, static_cast<std::uint32_t>(dictionary.size()));
  writeLittleEndian32(bytes.data() + kIndexHashAt, byteHash(dictionary.first(kIndexBytes)));
  const std::array<std::uint32_t, kSlotCount> first = slotWords(words);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t at = 4 * static_cast<std::size_t>(slot);
    writeLittleEndian32(bytes.data() + kSlotWordsAt + at, first[static_cast<std::size_t>(slot)]);
    writeLittleEndian32(bytes.data() + kSectionHashesAt + at, byteHash(sectionBytes(dictionary, index, slot)));
  }
  bytes.insert(bytes.end(), palette.begin(), palette.end());
  const std::size_t packedAt = bytes.size();
  // The added bytes are 0. The loop below relies on this when it sets half bytes with |=, and it
  // leaves the spare half after an odd count at 0, as checkScoreEntries demands.
  bytes.resize(packedAt + packedBytes(bits, count));
  for (std::uint32_t word = 0; word < count && bits != 0; ++word) {
    if (bits == 8) {
      bytes[packedAt + word] = scores[word];
      continue;
    }
    // The sorted palette holds every score at this point, so the search finds the exact entry.
    // Scores 90, 40, 40, 60 have the palette 40, 60, 90 and the entries 2, 0, 0, 1, packed low
    // half first as 0x02, 0x10.
    const auto entry =
        static_cast<std::uint8_t>(std::lower_bound(palette.begin(), palette.end(), scores[word]) - palette.begin());
    bytes[packedAt + word / 2] |= static_cast<std::uint8_t>(entry << (4 * (word % 2)));
  }
  return bytes;
}

// Fills `view` as it goes, so after a fault the view is only partly set and must not be used. The
// view's `packed` refers to `bytes`, which must outlive it.
ScoreFileCheck readScoreFile(std::span<const std::uint8_t> bytes, ScoreFileView& view) {
  if (bytes.size() < kScoreHeaderBytes) {
    return faultAt(
        0, faultText("%zu bytes: shorter than the %zu-byte head of a score file", bytes.size(), kScoreHeaderBytes));
  }
  if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) return faultAt(0, "not a score file");
  if (bytes[4] != kVersion) return faultAt(4, faultText("version %d, not %d", bytes[4], kVersion));
  view.bits = bytes[5];
  const std::size_t paletteSize = bytes[6];
  if (view.bits != 0 && view.bits != 4 && view.bits != 8) return faultAt(5, faultText("%d bits a word", view.bits));
  // 8 bits take no palette, 0 bits exactly one entry, and 4 bits 1 to 16.
  const bool paletteFits =
      view.bits == 8 ? paletteSize == 0 : paletteSize >= 1 && paletteSize <= (view.bits == 0 ? 1 : kMostPaletteEntries);
  if (!paletteFits) return faultAt(6, faultText("%zu scores in the palette of %d bits a word", paletteSize, view.bits));
  view.wordCount = readLittleEndian32(bytes.data() + kWordCountAt);
  view.dictionarySize = readLittleEndian32(bytes.data() + kDictionarySizeAt);
  view.indexHash = readLittleEndian32(bytes.data() + kIndexHashAt);
  // The size must match exactly, which is what lets scoreOf index `packed` without a bounds check.
  // Five words at 4 bits with a palette of 3 take the head plus 3 + 3 bytes.
  const std::size_t expected = kScoreHeaderBytes + paletteSize + packedBytes(view.bits, view.wordCount);
  if (bytes.size() != expected) {
    return faultAt(kWordCountAt,
                   faultText("%zu bytes, where %u words take %zu", bytes.size(), view.wordCount, expected));
  }
  std::uint32_t before = 0;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t at = kSlotWordsAt + 4 * static_cast<std::size_t>(slot);
    const std::uint32_t first = readLittleEndian32(bytes.data() + at);
    // The numbers begin at 0, never fall and never pass the word count, so the subtraction in
    // wordsInSection cannot go below 0. Equal neighbours are allowed: the section between them is
    // empty.
    if (first < before || first > view.wordCount || (slot == 0 && first != 0)) {
      return faultAt(at, faultText("section %d begins at word %u, out of order", slot, first));
    }
    view.slotWord[static_cast<std::size_t>(slot)] = before = first;
    view.sectionHash[static_cast<std::size_t>(slot)] =
        readLittleEndian32(bytes.data() + kSectionHashesAt + 4 * static_cast<std::size_t>(slot));
  }
  view.palette.assign(bytes.begin() + kScoreHeaderBytes,
                      bytes.begin() + static_cast<std::ptrdiff_t>(kScoreHeaderBytes + paletteSize));
  // Done before the palette is filled up to 16, so that each index still matches a byte of the
  // file.
  for (std::size_t i = 0; i < view.palette.size(); ++i) {
    if (view.palette[i] > kHighestScore) return faultAt(kScoreHeaderBytes + i, faultText("score %d", view.palette[i]));
  }
  view.packed = bytes.subspan(kScoreHeaderBytes + paletteSize);
  // Every half byte names an entry: one the file lacks scores as no score would.
  view.palette.resize(kMostPaletteEntries, kDefaultScore);
  return ScoreFileCheck{};
}

namespace {

// Needs a view that readScoreFile found sound, because it indexes the packed bytes by word number
// unchecked.
ScoreFileCheck checkScoreEntries(std::span<const std::uint8_t> bytes, const ScoreFileView& view) {
  // Taken from the file, since view.palette has been filled up to 16 entries and would let every
  // half byte pass.
  const std::size_t paletteSize = bytes[6];
  const std::size_t packedAt = kScoreHeaderBytes + paletteSize;
  for (std::uint32_t word = 0; word < view.wordCount && view.bits != 0; ++word) {
    if (view.bits == 8) {
      if (view.packed[word] > kHighestScore) {
        return faultAt(packedAt + word, faultText("word %u scores %d", word, view.packed[word]));
      }
      continue;
    }
    const int entry = view.paletteEntry(word);
    if (static_cast<std::size_t>(entry) >= paletteSize) {
      return faultAt(packedAt + word / 2, faultText("word %u has palette entry %d of %zu", word, entry, paletteSize));
    }
  }
  // The half byte after an odd count's last word is left 0 by the writer.
  if (view.bits == 4 && view.wordCount % 2 == 1 && (view.packed.back() >> 4) != 0) {
    return faultAt(bytes.size() - 1, "bits after the last word");
  }
  return ScoreFileCheck{};
}

}  // namespace

ScoreFileCheck checkScoreFile(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> dictionary,
                              std::span<const std::string> words) {
  ScoreFileView view;
  ScoreFileCheck verdict = readScoreFile(bytes, view);
  if (verdict.sound) verdict = checkScoreEntries(bytes, view);
  if (!verdict.sound) return verdict;
  // The size is tested first because first() and decode() need the whole index to be there.
  if (dictionary.size() < kIndexBytes || !view.belongsTo(dictionary.first(kIndexBytes), dictionary.size())) {
    return faultAt(kDictionarySizeAt, "the scores of another dictionary (its size or index differs)");
  }
  if (view.wordCount != words.size()) {
    return faultAt(kWordCountAt,
                   faultText("scores for %u words; the dictionary has %zu", view.wordCount, words.size()));
  }
  const std::array<std::uint32_t, kSlotCount> first = slotWords(words);
  SectionIndex index;
  index.decode(dictionary.data());
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    if (first[s] != view.slotWord[s]) {
      return faultAt(kSlotWordsAt + 4 * s, faultText("section %d begins at word %u; in the dictionary at word %u", slot,
                                                     view.slotWord[s], first[s]));
    }
    // Finds a word changed in place, which can leave the size, the index and the word numbers as
    // they were.
    if (byteHash(sectionBytes(dictionary, index, slot)) != view.sectionHash[s]) {
      return faultAt(kSectionHashesAt + 4 * s,
                     faultText("section %d is not the dictionary's (its words changed)", slot));
    }
  }
  return verdict;
}

}  // namespace quandry

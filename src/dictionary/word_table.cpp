/*
 * Turns the bytes of a dictionary file into a table of words and accepts it only if writing those
 * words again gives the same bytes. Decoding goes through the stream once, building each word on
 * the prefix of the one before. The table then goes through the writer for the comparison, and
 * after that the byte offsets of the index are turned into word numbers. A lookup by length and
 * letter afterwards reads a single array entry.
 */
#include "dictionary/word_table.h"

#include <algorithm>

#include "dictionary/lex_codes.h"
#include "dictionary/lex_writer.h"

namespace quandry {

std::uint32_t WordTable::startWord(int length, char letter) const {
  if (length < 1 || length > kMaxWordLength) return static_cast<std::uint32_t>(size());
  if (letter < 'a' || letter > 'z') letter = 'a';
  return slotWord[static_cast<std::size_t>(SectionIndex::slotNumber(length, letter))];
}

std::shared_ptr<const WordTable> decodeWordTable(const std::uint8_t* bytes, std::size_t size) {
  if (size < kIndexBytes) return nullptr;
  SectionIndex index;
  index.decode(bytes);
  if (index.slots[0] != kIndexBytes) return nullptr;

  auto table = std::make_shared<WordTable>();
  std::vector<std::uint32_t> ends;  // offset just past each word's last byte
  const std::array<CodeLetters, 256>& codes = codeLetters();
  // The buffer, `length` and `shared` carry over from word to word. A word without a mark keeps
  // the last length, one without a prefix count keeps the last count, and the shared letters are
  // still in place.
  char word[kTableWordRoom] = {};
  int length = 1;
  int shared = 0;
  int previousLength = 0;
  std::size_t at = kIndexBytes;
  while (at < size) {
    int byte = bytes[at++];
    // Each mark makes the words one letter longer, so going from length 2 to 4 takes two marks in
    // a row.
    while (byte == kLengthMark) {
      if (length >= kMaxWordLength || at >= size) return nullptr;
      ++length;
      byte = bytes[at++];
    }
    if (byte < kFirstPairCode) {
      shared = byte;
      if (at >= size) return nullptr;
      byte = bytes[at++];
    }
    // The prefix must leave at least one letter to read and cannot be longer than the previous
    // word, whose letters it reuses.
    if (shared >= length || shared > previousLength) return nullptr;
    int position = shared;
    for (;;) {
      const CodeLetters& code = codes[static_cast<std::size_t>(byte)];
      // A pair code is refused when only one letter is still wanted, as it would run past the
      // word's length.
      if (code.count == 0 || position + code.count > length) return nullptr;
      word[position++] = code.first;
      if (code.count == 2) word[position++] = code.second;
      if (position == length) break;
      if (at >= size) return nullptr;
      byte = bytes[at++];
    }
    table->letters.insert(table->letters.end(), word, word + kTableWordRoom);
    table->lengths.push_back(static_cast<std::uint8_t>(length));
    ends.push_back(static_cast<std::uint32_t>(at));
    previousLength = length;
  }

  // The writer's bytes for these words must be the file's, index and all.
  LexWriter writer;
  for (std::size_t i = 0; i < table->size(); ++i) {
    if (writer.addWord(table->word(i)) != WriteResult::Written) return nullptr;
  }
  writer.finish();
  const std::vector<std::uint8_t>& rewritten = writer.bytes();
  if (rewritten.size() != size || !std::equal(rewritten.begin(), rewritten.end(), bytes)) return nullptr;

  for (int slot = 0; slot < kSlotCount; ++slot) {
    const std::uint32_t offset = index.slots[static_cast<std::size_t>(slot)];
    // Counts the words that end at or before the offset, which is the number of the first word
    // read from there. With ends 110, 113 and 117, offset 110 gives word 1 and offset 117 gives 3,
    // the table size.
    table->slotWord[static_cast<std::size_t>(slot)] =
        static_cast<std::uint32_t>(std::upper_bound(ends.begin(), ends.end(), offset) - ends.begin());
  }
  return table;
}

}  // namespace quandry

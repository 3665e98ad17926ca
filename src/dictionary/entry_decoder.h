#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "dictionary/lex_codes.h"
#include "dictionary/section_index.h"

/// Decoding one entry of a compressed word stream from bytes in memory, with
/// the decoder's state in a plain value: a loop over many entries keeps it
/// in registers, and stores into the word cannot make the compiler reload it.
namespace quandry {

/// Where decoding stands between two entries.
struct EntryCursor {
  const std::uint8_t* next = nullptr;  // the next entry's first byte
  int length = 1;                      // letters of the words at this point
  int prefix = 0;                      // letters shared with the word before, until a prefix byte says otherwise
  int previousLength = 0;              // letters of the word in the field
};

/// The letters a code adds, bit 0 for 'a': after its first letter, and after both.
struct CodeMasks {
  std::uint32_t first = 0;
  std::uint32_t both = 0;
};

constexpr std::array<CodeMasks, 256> buildCodeMasks() {
  std::array<CodeMasks, 256> masks{};
  for (std::size_t byte = 0; byte < masks.size(); ++byte) {
    const CodeLetters code = kCodeLetters[byte];
    if (code.count == 0) continue;
    masks[byte].first = 1u << (code.first - 'a');
    masks[byte].both = masks[byte].first | (code.count == 2 ? 1u << (code.second - 'a') : 0u);
  }
  return masks;
}
inline constexpr std::array<CodeMasks, 256> kCodeMasks = buildCodeMasks();

/// Letter masks of the word in the field: entry i holds the letters of its
/// first i characters, so the word after it starts from its shared prefix's.
using PrefixMasks = std::array<std::uint32_t, kMaxWordLength + 2>;

/// Decodes the entry at `cursor.next` into `field` (which holds the word
/// before it), ends the field with the end marker and a zero byte, and moves
/// the cursor past it. With kMasks, `masks` (else unused) follows the letters. The caller
/// makes sure a whole entry (kMaxWordLength * 2 + 2 bytes) lies in memory.
/// False at a byte the format does not allow: `cursor.next` is then just
/// past that byte and the length counts the length marks read.
template <bool kMasks>
inline bool decodeEntry(EntryCursor& cursor, char* field, PrefixMasks* masks) {
  const std::uint8_t* next = cursor.next;
  int length = cursor.length;
  int byte = *next++;
  while (byte == kLengthMark) {
    if (length >= kMaxWordLength) {
      cursor.next = next;
      return false;
    }
    cursor.length = ++length;
    byte = *next++;
  }
  const int prefix = byte < kFirstPairCode ? byte : cursor.prefix;
  if (length < 1 || prefix >= length || prefix > cursor.previousLength) {
    cursor.next = next;
    return false;
  }
  if (byte < kFirstPairCode) byte = *next++;
  const CodeLetters* const codes = kCodeLetters.data();
  char* out = field + prefix;
  char* const end = field + length;
  std::uint32_t mask = kMasks ? (*masks)[static_cast<std::size_t>(prefix)] : 0;
  for (;;) {
    const CodeLetters code = codes[byte];  // a copy: the stores below cannot touch it
    if (code.count == 0 || out + code.count > end) {
      cursor.next = next;
      return false;
    }
    std::memcpy(out, &code.first, 2);  // both characters: within the field even for one letter
    if constexpr (kMasks) {
      const CodeMasks added = kCodeMasks[static_cast<std::size_t>(byte)];
      const auto at = static_cast<std::size_t>(out - field);
      (*masks)[at + 1] = mask | added.first;
      mask |= added.both;
      (*masks)[at + 2] = mask;
    }
    out += code.count;
    if (out == end) break;
    byte = *next++;
  }
  end[0] = ' ';
  end[1] = '\0';
  cursor = EntryCursor{next, length, prefix, length};
  return true;
}

}  // namespace quandry

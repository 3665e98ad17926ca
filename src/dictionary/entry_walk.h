#pragma once

#include <cstdint>

#include "dictionary/entry_decoder.h"
#include "dictionary/walk_width.h"

/// Passing over entries of a compressed word stream without decoding each:
/// counted exactly, and stopping where the decoder would refuse a byte
/// (docs/lex-format.md, "Passing over entries").
namespace quandry {

/// The entries a walk passed over, and the cursor after them.
struct PassedEntries {
  std::uint32_t entries = 0;
  EntryCursor after;
};

/// Passes over whole entries of the words' length from `cursor.next` up to
/// `limit`, at most `most` of them, as decodeEntry would read them: it stops
/// before an entry that decodeEntry would refuse, that holds a `stop` byte
/// or a length mark, or that reaches `limit`. The cursor's field word must
/// be of the words' length (previousLength equal to length); the cursor is
/// taken by value, so that the caller's own can stay in registers. `field`
/// then holds the last word passed over, or, where the entry after it
/// begins with a prefix byte, the letters below that prefix (the ones that
/// entry takes; its decoding writes the rest). `width` must be one this
/// processor can run (walkNoWiderThan); every width gives the same result.
PassedEntries passEntries(WalkWidth width, EntryCursor cursor, const std::uint8_t* limit, std::uint8_t stop,
                          std::uint32_t most, char* field);

}  // namespace quandry

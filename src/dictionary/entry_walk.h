#pragma once

#include <cstdint>

#include "dictionary/entry_decoder.h"

/// Passing over entries of a compressed word stream without decoding each:
/// counted exactly, and stopping where the decoder would refuse a byte.
namespace quandry {

/// Passes over whole entries of the words' length from `cursor.next` up to
/// `limit`, at most `most` of them, as decodeEntry would read them: it stops
/// before an entry that decodeEntry would refuse or that reaches `limit`,
/// which must lie within memory that holds no length mark before it. The
/// cursor's field word must be of the words' length (previousLength equal
/// to length). Returns the entries passed; `field` then holds the last
/// word passed over and the cursor stands after it.
std::uint32_t passEntries(EntryCursor& cursor, const std::uint8_t* limit, std::uint32_t most, char* field);

}  // namespace quandry

#pragma once

#include <cstdint>

namespace quandry {

/// Where a word a search found stands in its dictionary file: the `entry`th
/// entry (counting from 0) read on from the start of section `slot`
/// (SectionIndex::slotNumber), the section the reading last moved to. The
/// word itself may lie in a later section, read on into without a move.
/// With the number of words of each section (a score file holds them), that
/// is the word's number in the file, found without decoding anything again.
struct WordPlace {
  int slot = -1;  // -1: not known (a user dictionary, a reading not begun at a section)
  std::uint32_t entry = 0;

  bool known() const { return slot >= 0; }
};

}  // namespace quandry

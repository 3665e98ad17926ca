#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quandry {

struct SectionIndex;

/// The verdict on a whole dictionary file.
struct LexCheck {
  bool sound = true;
  std::uint64_t faultOffset = 0;  // file offset of the first fault
  std::string fault;              // what is wrong there
  std::uint64_t wordCount = 0;    // words decoded before any fault
};

/// Checks what the head of a file (its first bytes, up to the whole index)
/// and its size show: whether the file can be a dictionary at all
/// (SectionIndex::fitsFileOf), before any more of it is read.
LexCheck checkLexHead(std::span<const std::uint8_t> head, std::uint64_t fileSize);

/// Checks what a file's index and size show without a look at its entries:
/// checkLexHead, then every slot in order and inside the file. A search
/// makes this check of every file it opens, as it costs nothing beside
/// the search.
LexCheck checkLexIndex(const SectionIndex& index, std::uint64_t fileSize);

/// Checks a dictionary file's bytes the way the writer makes them: a complete
/// index whose slots are in order, inside the file and at their sections,
/// and a stream in which every entry decodes within the format's bounds.
/// When `words` is given it receives the words decoded, in stream order.
LexCheck checkLexBytes(std::span<const std::uint8_t> bytes, std::vector<std::string>* words = nullptr);

/// The same for the open file `fd`, read in pieces, so that a file of any
/// size (a sparse one of gigabytes, say) is checked in little memory and
/// only as far as its first fault. nullopt with errno set when it cannot be read.
std::optional<LexCheck> checkLexFile(int fd);

}  // namespace quandry

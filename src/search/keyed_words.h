#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/block_pool.h"

namespace quandry {

/// Words kept under a key (a score, a length), each key's in the order they
/// came: their letters one after another in blocks, each word after a byte
/// that holds its length. No word is a string of its own, and nothing is
/// copied as they grow, so that memory is touched once, as it is used.
class KeyedWords {
 public:
  /// Keys run from 0 to keys - 1.
  explicit KeyedWords(std::size_t keys) : keys_(keys) {}
  KeyedWords(const KeyedWords&) = delete;
  KeyedWords& operator=(const KeyedWords&) = delete;

  std::size_t keys() const { return keys_.size(); }
  /// Keeps a word (of 1 to 255 letters) under its key.
  void add(std::size_t key, std::string_view word) {
    Key& words = keys_[key];
    const std::size_t bytes = 1 + word.size();
    if (static_cast<std::size_t>(words.end - words.next) < bytes) addBlock(words);
    char* const at = words.next;
    at[0] = static_cast<char>(static_cast<unsigned char>(word.size()));
    copyLetters(at + 1, word);
    words.next = at + bytes;
  }
  /// Gives the words of a key to `take`, in the order they came, until it
  /// says false; false then.
  template <typename Take>
  bool each(std::size_t key, const Take& take) const {
    const Key& words = keys_[key];
    for (std::size_t block = 0; block < words.blocks.size(); ++block) {
      const char* at = words.blocks[block];
      const char* const stop = block + 1 < words.blocks.size() ? at + kBlockBytes : words.next;
      // A block's words end where a zero length follows, or at its end.
      while (at < stop && *at != 0) {
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(*at));
        if (!take(std::string_view(at + 1, length))) return false;
        at += 1 + length;
      }
    }
    return true;
  }
  /// Lets the words of a key go (their blocks serve later words).
  void clear(std::size_t key);

 private:
  /// Bytes of a block: some thousands of words, below the size that the
  /// allocator maps (and unmaps) on its own.
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  /// Each key's first block, and the first few more, come from the
  /// allocator, so that a search of some thousands of words takes no huge page.
  static constexpr std::size_t kSmallBlocks = 8;
  struct Key {
    std::vector<char*> blocks;  // the pool's
    char* next = nullptr;       // where the next word goes in the last block
    char* end = nullptr;        // that block's end
  };
  void addBlock(Key& words);
  /// memcpy without a call for the words of 4 to 16 letters: two copies
  /// that overlap, of the first bytes and of the last.
  static void copyLetters(char* to, std::string_view word) {
    const std::size_t size = word.size();
    if (size >= 8 && size <= 16) {
      copyEnds<std::uint64_t>(to, word.data(), size);
    } else if (size >= 4 && size < 8) {
      copyEnds<std::uint32_t>(to, word.data(), size);
    } else {
      std::memcpy(to, word.data(), size);
    }
  }
  /// Copies `size` bytes (from one to two Chunks) as the first Chunk and the last.
  template <typename Chunk>
  static void copyEnds(char* to, const char* from, std::size_t size) {
    Chunk first;
    Chunk last;
    std::memcpy(&first, from, sizeof(Chunk));
    std::memcpy(&last, from + size - sizeof(Chunk), sizeof(Chunk));
    std::memcpy(to, &first, sizeof(Chunk));
    std::memcpy(to + size - sizeof(Chunk), &last, sizeof(Chunk));
  }

  BlockPool pool_{kBlockBytes, kSmallBlocks};
  std::vector<Key> keys_;
};

}  // namespace quandry

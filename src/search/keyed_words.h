#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace quandry {

/// Words kept under a key (a score, a length), each key's in the order they
/// came: their letters one after another in blocks, each word after a byte
/// that holds its length. No word is a string of its own, and nothing is
/// copied as they grow, so that memory is touched once, as it is used.
class KeyedWords {
 public:
  /// Keys run from 0 to keys - 1.
  explicit KeyedWords(std::size_t keys) : keys_(keys) {}

  std::size_t keys() const { return keys_.size(); }
  /// Keeps a word (of 1 to 255 letters) under its key.
  void add(std::size_t key, std::string_view word) {
    Key& words = keys_[key];
    const std::size_t bytes = 1 + word.size();
    if (static_cast<std::size_t>(words.end - words.next) < bytes) addBlock(words);
    words.next[0] = static_cast<char>(static_cast<unsigned char>(word.size()));
    std::memcpy(words.next + 1, word.data(), word.size());
    words.next += bytes;
  }
  /// Gives the words of a key to `take`, in the order they came, until it
  /// says false; false then.
  template <typename Take>
  bool each(std::size_t key, const Take& take) const {
    const Key& words = keys_[key];
    for (std::size_t block = 0; block < words.blocks.size(); ++block) {
      const char* at = words.blocks[block].get();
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
  /// Lets the words of a key go.
  void clear(std::size_t key) { keys_[key] = Key{}; }

 private:
  /// Bytes of a block: some thousands of words, below the size that the
  /// allocator maps (and unmaps) on its own.
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  struct Key {
    std::vector<std::unique_ptr<char[]>> blocks;
    char* next = nullptr;  // where the next word goes in the last block
    char* end = nullptr;   // that block's end
  };
  static void addBlock(Key& words);

  std::vector<Key> keys_;
};

}  // namespace quandry

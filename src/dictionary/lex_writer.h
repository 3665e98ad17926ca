#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/section_index.h"

namespace quandry {

/// What became of a word given to the writer.
enum class WriteResult {
  Written,
  NotAWord,    // empty, longer than 15 letters, or not all 'a'-'z'
  OutOfOrder,  // shorter than the last word, or an earlier first letter
  WriteFailed,
};

/// Writes a dictionary file from words given in stream order (length, then
/// first letter), keeping the section cursor and the index in memory.
class LexWriter {
 public:
  /// Writes to `file` from its start, or keeps the bytes in memory (nullptr).
  explicit LexWriter(std::FILE* file = nullptr);

  /// Starts a new file: the placeholder index, the cursor at (1, 'a').
  void start();
  /// Encodes and writes the next word.
  WriteResult addWord(std::string_view word);
  /// Sets the slots after the last word and writes the index at offset 0.
  /// False when anything could not be written.
  bool finish();
  /// Writes out what was encoded, leaving the placeholder index as it is.
  void abandon();

  /// Bytes written so far: the offset of the next byte.
  std::uint32_t offset() const { return flushedBytes_ + static_cast<std::uint32_t>(pending_.size()); }
  const SectionIndex& index() const { return index_; }
  /// The whole file, for a writer without a file (after finish).
  const std::vector<std::uint8_t>& bytes() const { return pending_; }

  int lastPrefix() const { return lastPrefix_; }

 private:
  /// Moves the section cursor to the word's section, setting the slots passed.
  void writeEntry(int length, char firstLetter);
  void emit(const std::uint8_t* bytes, std::size_t count);
  void flushPending();

  std::FILE* file_;
  std::vector<std::uint8_t> pending_;
  std::uint32_t flushedBytes_ = 0;
  bool failed_ = false;
  SectionIndex index_;
  int writerLength_ = 1;
  char writerLetter_ = 'a';
  int lastPrefix_ = -1;
  char previous_[kMaxWordLength] = {};
  int previousLength_ = 0;
};

}  // namespace quandry

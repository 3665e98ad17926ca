/*
 * Writes a dictionary file in one pass over words ordered by length and first letter, storing each
 * as a prefix count and letter codes. The index at the front is unknown until the end, so start
 * reserves zeroed room for it, addWord fills in slots as sections are reached, and finish puts the
 * real index in place. Bytes gather in pending_ and go to the file in blocks; with a null file
 * they all stay there.
 */
#include "dictionary/lex_writer.h"

#include <algorithm>

#include "dictionary/lex_codes.h"

namespace quandry {
namespace {

constexpr std::size_t kFlushThreshold = 1 << 16;

bool isWord(std::string_view word) {
  if (word.empty() || word.size() > static_cast<std::size_t>(kMaxWordLength)) return false;
  for (char c : word) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

}  // namespace

LexWriter::LexWriter(std::FILE* file) : file_(file) { start(); }

void LexWriter::start() {
  pending_.assign(kIndexBytes, 0);
  flushedBytes_ = 0;
  failed_ = false;
  index_ = SectionIndex{};
  index_.at(1, 'a') = kIndexBytes;
  writerLength_ = 1;
  writerLetter_ = 'a';
  lastPrefix_ = -1;
  previousLength_ = 0;
}

void LexWriter::emit(const std::uint8_t* bytes, std::size_t count) {
  pending_.insert(pending_.end(), bytes, bytes + count);
  if (file_ != nullptr && pending_.size() >= kFlushThreshold) flushPending();
}

void LexWriter::flushPending() {
  if (file_ == nullptr || pending_.empty()) return;
  // failed_ stays set until start runs again, so one short write marks the whole output as bad.
  if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) failed_ = true;
  flushedBytes_ += static_cast<std::uint32_t>(pending_.size());
  pending_.clear();
}

// Moves to the section of the coming word and must run before its bytes are emitted, as the slots
// take the current offset. Going from the start to "an" sets (1, 'b') to (1, 'z') to 1560, puts a
// mark there and sets (2, 'a') to 1561.
void LexWriter::writeEntry(int length, char firstLetter) {
  static constexpr std::uint8_t mark = kLengthMark;
  while (writerLength_ < length) {
    for (char letter = static_cast<char>(writerLetter_ + 1); letter <= 'z'; ++letter) {
      index_.at(writerLength_, letter) = offset();
    }
    emit(&mark, 1);
    ++writerLength_;
    writerLetter_ = 'a';
    index_.at(writerLength_, 'a') = offset();
    lastPrefix_ = -1;
  }
  while (firstLetter > writerLetter_) {
    ++writerLetter_;
    index_.at(writerLength_, writerLetter_) = offset();
    lastPrefix_ = -1;
  }
}

WriteResult LexWriter::addWord(std::string_view word) {
  // Both refusals return before anything changes, so the caller can skip the word and go on.
  if (!isWord(word)) return WriteResult::NotAWord;
  const int length = static_cast<int>(word.size());
  if (length < writerLength_ || (length == writerLength_ && word[0] < writerLetter_)) {
    return WriteResult::OutOfOrder;
  }

  // Room for a prefix byte and one code per letter, the most encodeEntry can produce.
  std::uint8_t entry[1 + kMaxWordLength];
  std::size_t entrySize = 0;
  int shared = 0;
  if (previousLength_ == 0 || length > previousLength_) {
    entry[entrySize++] = 0;
    lastPrefix_ = 0;
  } else {
    while (shared < length && word[shared] == previous_[shared]) ++shared;
    // A word equal to the one before still needs one code to end it.
    if (shared == length) shared = length - 1;
    // The prefix byte is left out while the count stays the same: after "an", "as" stores 1, and
    // "at" stores only its 't'.
    if (shared != lastPrefix_) {
      entry[entrySize++] = static_cast<std::uint8_t>(shared);
      lastPrefix_ = shared;
    }
  }
  entrySize += encodeEntry(word.substr(shared), entry + entrySize);

  writeEntry(length, word[0]);
  emit(entry, entrySize);
  word.copy(previous_, word.size());
  previousLength_ = length;
  // Writing is buffered, so a failure shows up at a flush and may concern earlier words.
  return failed_ ? WriteResult::WriteFailed : WriteResult::Written;
}

// The index is left as zeros, so checkLexHead refuses the file.
void LexWriter::abandon() {
  flushPending();
  if (file_ != nullptr) std::fflush(file_);
}

bool LexWriter::finish() {
  for (int slot = SectionIndex::slotNumber(writerLength_, writerLetter_) + 1; slot < kSlotCount; ++slot) {
    index_.slots[slot] = offset();
  }
  std::uint8_t encoded[kIndexBytes];
  index_.encode(encoded);
  if (file_ == nullptr) {
    std::copy(encoded, encoded + kIndexBytes, pending_.begin());
    return true;
  }
  // The buffered entries must go out before the seek, or they would land on top of the index.
  flushPending();
  if (std::fseek(file_, 0, SEEK_SET) != 0) failed_ = true;
  // Skipped after a failed seek, when the index would be written at the wrong place.
  if (!failed_ && std::fwrite(encoded, 1, kIndexBytes, file_) != kIndexBytes) failed_ = true;
  if (std::fflush(file_) != 0) failed_ = true;
  return !failed_;
}

}  // namespace quandry

/*
 * Decides whether a file is a dictionary as its writer would lay it out, and gives the offset of
 * the first fault met. The checks run from cheap to costly: the head and size, the order of the
 * slots, then a full decode of the stream, which rebuilds the index that is compared with the
 * stored one at the end. Each step leans on those before it, so their order matters. One template
 * serves bytes in memory and an open file alike, reading both through operator[].
 */
#include "dictionary/lex_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dictionary/fault_text.h"
#include "dictionary/lex_codes.h"
#include "dictionary/section_index.h"

namespace quandry {
namespace {

// Slots run through the letters of one length before the next length: slot 28 is 28 / 26 + 1 = 2
// letters long, and 28 % 26 = 2 makes it 'c'.
int slotLength(int slot) { return slot / kLetterCount + 1; }
char slotLetter(int slot) { return static_cast<char>('a' + slot % kLetterCount); }

LexCheck faultAt(std::uint64_t offset, std::string what, std::uint64_t words) {
  return LexCheck{false, offset, std::move(what), words};
}

LexCheck checkIndex(const SectionIndex& index, std::uint64_t size) {
  // Slot 0 is left to checkIndexHead. Equal neighbours pass, as an empty section begins where the
  // next one does, and so does a slot equal to the file's size, which stands for a section after
  // the last word.
  for (int slot = 1; slot < kSlotCount; ++slot) {
    const std::uint32_t value = index.slots[slot];
    const std::uint64_t offset = 4u * static_cast<unsigned>(slot);
    if (value > size) {
      return faultAt(offset,
                     faultText("slot (%d, '%c') points past the end of the file (%u > %llu)", slotLength(slot),
                               slotLetter(slot), value, static_cast<unsigned long long>(size)),
                     0);
    }
    if (value < index.slots[slot - 1]) {
      return faultAt(offset,
                     faultText("slot (%d, '%c') holds %u, before the slot ahead of it (%u)", slotLength(slot),
                               slotLetter(slot), value, index.slots[slot - 1]),
                     0);
    }
  }
  return LexCheck{};
}

/// The checks of the head: the file's size (`held` the bytes of it the
/// index was read from) and the first slot.
LexCheck checkIndexHead(const SectionIndex& index, std::uint64_t held, std::uint64_t fileSize) {
  // This comes first because a short head leaves the index undecoded, and slots[0] below would
  // mean nothing.
  if (fileSize < kIndexBytes || held < kIndexBytes) {
    return faultAt(
        0, faultText("%llu bytes: shorter than the 1560-byte index", static_cast<unsigned long long>(fileSize)), 0);
  }
  if (fileSize > kLargestDictionaryBytes) {
    return faultAt(
        0,
        faultText("%llu bytes: larger than any dictionary (at most %llu)", static_cast<unsigned long long>(fileSize),
                  static_cast<unsigned long long>(kLargestDictionaryBytes)),
        0);
  }
  if (index.slots[0] != kIndexBytes) {
    return faultAt(0, faultText("slot (1, 'a') holds %u, not 1560: not a dictionary", index.slots[0]), 0);
  }
  return LexCheck{};
}

/// A file's bytes read forwards in pieces, so that checking a file of any
/// size takes one piece of memory.
class FileBytes {
 public:
  FileBytes(int fd, std::uint64_t size) : fd_(fd), size_(size), piece_(kPieceBytes) {}
  std::uint64_t size() const { return size_; }
  /// The byte at `position` (0 where it cannot be read: the file shrank).
  std::uint8_t operator[](std::uint64_t position) {
    // A byte outside the piece held starts a new piece at `position`, so reading forwards loads
    // once per piece, while a step back out of it would load a whole piece again.
    if (position < start_ || position >= start_ + held_) load(position);
    return position - start_ < held_ ? piece_[position - start_] : 0;
  }
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kPieceBytes = 1 << 16;
  void load(std::uint64_t position) {
    start_ = position;
    held_ = 0;
    while (held_ < piece_.size()) {
      const ssize_t got =
          ::pread(fd_, piece_.data() + held_, piece_.size() - held_, static_cast<off_t>(position + held_));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        // Zero bytes read is the end of the file and no failure; an error is remembered for good,
        // since operator[] then hands out zeros that callers must not believe.
        failed_ = failed_ || got < 0;
        break;
      }
      held_ += static_cast<std::size_t>(got);
    }
  }

  int fd_;
  std::uint64_t size_;
  std::vector<std::uint8_t> piece_;
  std::uint64_t start_ = 0;
  std::size_t held_ = 0;
  bool failed_ = false;
};

/// Decodes the stream and works out where each section begins, as the
/// writer would have set the slots. `Bytes` is a span or FileBytes: read
/// forwards only.
template <typename Bytes>
class StreamCheck {
 public:
  StreamCheck(Bytes& bytes, std::vector<std::string>* words) : bytes_(bytes), words_(words) {}

  LexCheck run(SectionIndex& expected) {
    expected.at(1, 'a') = kIndexBytes;
    std::uint64_t position = kIndexBytes;
    // Offset of the first mark since the last word, so that a run of marks at the end is reported
    // where it begins.
    std::uint64_t trailingMark = 0;
    bool markSinceWord = false;
    while (position < bytes_.size()) {
      const int byte = bytes_[position];
      if (byte == kLengthMark) {
        // Tested before length_ grows, which keeps it at 15 at most and word_ within its bounds.
        if (length_ >= kMaxWordLength) return fault(position, "a length mark beyond the 15 word lengths");
        if (!markSinceWord) trailingMark = position;
        markSinceWord = true;
        // Letters not reached at this length have empty sections, all beginning at the mark; the
        // next length begins one byte after it.
        for (char letter = static_cast<char>(sectionLetter_ + 1); letter <= 'z'; ++letter) {
          expected.at(length_, letter) = static_cast<std::uint32_t>(position);
        }
        ++length_;
        sectionLetter_ = 'a';
        expected.at(length_, 'a') = static_cast<std::uint32_t>(position + 1);
        newSection_ = true;
        ++position;
        continue;
      }
      const std::uint64_t entryStart = position;
      LexCheck entry = decodeEntry(position);
      if (!entry.sound) return entry;
      const char first = word_[0];
      if (first < sectionLetter_) {
        return fault(entryStart,
                     faultText("'%.*s' follows the words beginning with '%c'", length_, word_, sectionLetter_));
      }
      // Letters passed over have empty sections that begin where this word does: after 'c', a word
      // with 'f' sets the slots of d, e and f alike.
      while (first > sectionLetter_) {
        ++sectionLetter_;
        expected.at(length_, sectionLetter_) = static_cast<std::uint32_t>(entryStart);
        newSection_ = true;
      }
      // A reader may start at a section's slot with no word before it, so the first word there
      // must spell all its letters. An entry without a prefix byte keeps the last count, which is
      // tested here too.
      if (newSection_ && sharedPrefix_ != 0) {
        return fault(entryStart, faultText("the first word of section (%d, '%c') shares letters with the word before",
                                           length_, sectionLetter_));
      }
      newSection_ = false;
      markSinceWord = false;
      previousLength_ = length_;
      ++wordCount_;
      if (words_ != nullptr) words_->emplace_back(word_, static_cast<std::size_t>(length_));
    }
    if (markSinceWord) return fault(trailingMark, "a length mark after the last word");
    // Sections after the last word are empty and begin at the end of the file; with no words at
    // all that is 1560 for each of them.
    for (int slot = SectionIndex::slotNumber(length_, sectionLetter_) + 1; slot < kSlotCount; ++slot) {
      expected.slots[slot] = static_cast<std::uint32_t>(bytes_.size());
    }
    LexCheck sound;
    sound.wordCount = wordCount_;
    return sound;
  }

 private:
  LexCheck fault(std::uint64_t offset, std::string what) { return faultAt(offset, std::move(what), wordCount_); }

  // Decodes one entry into word_ and moves `position` past it. Without a prefix byte the count of
  // the entry before stays in force; it still leaves a letter to decode, as lengths only grow.
  LexCheck decodeEntry(std::uint64_t& position) {
    if (bytes_[position] < kFirstPairCode) {
      const int prefix = bytes_[position];
      if (prefix >= length_) {
        return fault(position,
                     faultText("prefix byte %d in a %d-letter word leaves no letter to decode", prefix, length_));
      }
      if (prefix > previousLength_) {
        return fault(position, faultText("prefix byte %d shares more letters than the word before has (%d)", prefix,
                                         previousLength_));
      }
      sharedPrefix_ = prefix;
      ++position;
    }
    // The shared letters are already in word_, left there by the word before.
    int letters = sharedPrefix_;
    const std::array<CodeLetters, 256>& codes = codeLetters();
    while (letters < length_) {
      if (position >= bytes_.size()) return fault(position, "the file ends inside a word");
      const int byte = bytes_[position];
      const CodeLetters& code = codes[byte];
      if (code.count == 0) {
        return fault(position, faultText("byte %d inside a word, where a letter code belongs", byte));
      }
      // Codes 251 to 254 have a character in the table but none of a-z: 251 - 128 = 123 is '{'.
      if (byte > kLastLetterCode && byte < kLengthMark) {
        return fault(position, faultText("code %d stands for '%c', which is not a letter", byte, code.first));
      }
      if (letters + code.count > length_) {
        return fault(position, faultText("pair code %d runs past the end of a %d-letter word", byte, length_));
      }
      word_[letters++] = code.first;
      if (code.count == 2) word_[letters++] = code.second;
      ++position;
    }
    return LexCheck{};
  }

  Bytes& bytes_;
  std::vector<std::string>* words_;
  int length_ = 1;
  char sectionLetter_ = 'a';
  bool newSection_ = true;
  int sharedPrefix_ = 0;
  int previousLength_ = 0;
  // Kept from entry to entry and without an end marker, so length_ must go with it wherever it is
  // read.
  char word_[kMaxWordLength] = {};
  std::uint64_t wordCount_ = 0;
};

}  // namespace

LexCheck checkLexHead(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
  SectionIndex index;
  if (head.size() >= kIndexBytes) index.decode(head.data());
  return checkIndexHead(index, head.size() >= kIndexBytes ? fileSize : 0, fileSize);
}

LexCheck checkLexIndex(const SectionIndex& index, std::uint64_t fileSize) {
  const LexCheck head = checkIndexHead(index, fileSize, fileSize);
  return head.sound ? checkIndex(index, fileSize) : head;
}

namespace {

/// The checks after the head's: the index against the file, then the stream.
template <typename Bytes>
LexCheck checkIndexAndStream(const SectionIndex& index, Bytes& bytes, std::vector<std::string>* words) {
  LexCheck verdict = checkIndex(index, bytes.size());
  if (!verdict.sound) return verdict;
  SectionIndex expected;
  verdict = StreamCheck<Bytes>(bytes, words).run(expected);
  if (!verdict.sound) return verdict;
  // Slots can be in order and inside the file and still be wrong, so each is held against the
  // offset the decode found.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (index.slots[slot] != expected.slots[slot]) {
      return faultAt(4u * static_cast<unsigned>(slot),
                     faultText("slot (%d, '%c') holds %u, but its section begins at %u", slotLength(slot),
                               slotLetter(slot), index.slots[slot], expected.slots[slot]),
                     verdict.wordCount);
    }
  }
  return verdict;
}

}  // namespace

LexCheck checkLexBytes(std::span<const std::uint8_t> bytes, std::vector<std::string>* words) {
  // decode takes a bare pointer and no length, so the head must be found long enough before it is
  // called below.
  LexCheck verdict = checkLexHead(bytes.first(std::min<std::size_t>(bytes.size(), kIndexBytes)), bytes.size());
  if (!verdict.sound) return verdict;
  SectionIndex index;
  index.decode(bytes.data());
  return checkIndexAndStream(index, bytes, words);
}

std::optional<LexCheck> checkLexFile(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return std::nullopt;
  FileBytes bytes(fd, static_cast<std::uint64_t>(info.st_size));
  std::uint8_t head[kIndexBytes];
  const std::size_t held = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), kIndexBytes));
  for (std::size_t i = 0; i < held; ++i) head[i] = bytes[i];
  if (bytes.failed()) return std::nullopt;
  LexCheck verdict = checkLexHead(std::span(head, held), bytes.size());
  if (!verdict.sound) return verdict;
  SectionIndex index;
  index.decode(head);
  verdict = checkIndexAndStream(index, bytes, nullptr);
  // A verdict reached after a failed read may rest on zeros in place of bytes, so it is dropped,
  // fault or not.
  if (bytes.failed()) return std::nullopt;
  return verdict;
}

}  // namespace quandry

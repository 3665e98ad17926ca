#include "dictionary/lex_scores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "dictionary/entry_decoder.h"
#include "platform/regular_file.h"

namespace quandry {
namespace {

/// Zero bytes after a section's bytes: a damaged last entry meets them and
/// ends there, as the decoder may read a whole entry ahead.
constexpr std::size_t kPadding = 2 * kMaxWordLength + 2;

std::uint64_t fileSize(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

bool readAt(int fd, std::uint8_t* into, std::size_t count, std::uint64_t offset) {
  while (count > 0) {
    const ssize_t got = ::pread(fd, into, count, static_cast<off_t>(offset));
    if (got <= 0) return false;
    into += got;
    count -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

/// The whole score file, when it is no larger than the scores of a
/// dictionary of `dictionarySize` bytes can be (a word takes a byte or more).
bool readScoreBytes(const std::string& path, std::uint64_t dictionarySize, std::vector<std::uint8_t>& bytes) {
  const int fd = openRegularFile(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const std::uint64_t size = fileSize(fd);
  const bool fits = size <= kScoreHeaderBytes + 16 + dictionarySize;
  if (fits) bytes.resize(size);
  const bool read = fits && readAt(fd, bytes.data(), bytes.size(), 0);
  ::close(fd);
  return read;
}

/// True when the word could stand in a section of a dictionary: 1 to
/// kMaxWordLength characters, the first a lower-case letter.
bool hasSection(std::string_view word) {
  return !word.empty() && word.size() <= static_cast<std::size_t>(kMaxWordLength) && word[0] >= 'a' && word[0] <= 'z';
}

}  // namespace

LexScores::LexScores(const std::string& dictionaryPath, const std::string& scorePath)
    : sections_(std::make_unique<std::array<Section, kSlotCount>>()) {
  holds_.fill(-1);
  fd_ = openRegularFile(dictionaryPath.c_str(), O_RDONLY);
  if (fd_ < 0) return;
  size_ = fileSize(fd_);
  std::uint8_t head[kIndexBytes];
  if (size_ < kIndexBytes || !readAt(fd_, head, sizeof head, 0)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  index_.decode(head);
  if (!index_.fitsFileOf(size_)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  scored_ = readScoreBytes(scorePath, size_, scoreBytes_) && readScoreFile(scoreBytes_, view_).sound &&
            view_.belongsTo(head, size_);
}

LexScores::~LexScores() {
  if (fd_ >= 0) ::close(fd_);
}

LexScores::LexScores(LexScores&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      index_(other.index_),
      scored_(other.scored_),
      scoreBytes_(std::move(other.scoreBytes_)),
      view_(std::move(other.view_)),
      sections_(std::move(other.sections_)),
      constant_(other.constant_),
      holds_(other.holds_),
      holdsFrom_(other.holdsFrom_),
      holdsTo_(other.holdsTo_) {}

LexScores& LexScores::operator=(LexScores&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    index_ = other.index_;
    scored_ = other.scored_;
    scoreBytes_ = std::move(other.scoreBytes_);
    view_ = std::move(other.view_);
    sections_ = std::move(other.sections_);
    constant_ = other.constant_;
    holds_ = other.holds_;
    holdsFrom_ = other.holdsFrom_;
    holdsTo_ = other.holdsTo_;
  }
  return *this;
}

namespace {

/// The key of sixteen bytes: the letters first, as big-endian numbers.
LexScores::Key keyOfPadded(const unsigned char* padded) {
  std::uint64_t high;
  std::uint64_t low;
  std::memcpy(&high, padded, 8);
  std::memcpy(&low, padded + 8, 8);
  return {__builtin_bswap64(high), __builtin_bswap64(low)};
}

}  // namespace

LexScores::Key LexScores::keyOf(const char* letters, std::size_t length) {
  unsigned char padded[16] = {};
  std::memcpy(padded, letters, length);
  return keyOfPadded(padded);
}

bool LexScores::readSection(int slot, std::vector<std::uint8_t>& bytes, std::size_t& size, bool& numbered) const {
  const auto s = static_cast<std::size_t>(slot);
  const std::uint64_t begin = index_.slots[s];
  const std::uint64_t end = std::min<std::uint64_t>(slot + 1 < kSlotCount ? index_.slots[s + 1] : size_, size_);
  if (fd_ < 0 || begin >= end) return false;
  size = static_cast<std::size_t>(end - begin);
  bytes.assign(size + kPadding, 0);
  if (!readAt(fd_, bytes.data(), size, begin)) return false;
  // The very bytes the scores were made for hold as many words as they say.
  numbered = scored_ && byteHash({bytes.data(), size}) == view_.sectionHash[s];
  return true;
}

void LexScores::decode(int slot, Section& section) {
  section.decoded = true;
  std::vector<std::uint8_t> bytes;
  std::size_t size = 0;
  bool numbered = false;
  if (!readSection(slot, bytes, size, numbered)) return;

  const int length = slot / kLetterCount + 1;
  const char letter = static_cast<char>('a' + slot % kLetterCount);
  const std::uint8_t* const stop = bytes.data() + size;
  EntryCursor cursor{bytes.data(), length, 0, 0};
  char field[kMaxWordLength + 2] = {};
  char previous[kMaxWordLength + 2] = {};
  const auto room = static_cast<std::size_t>(length);
  section.words.reserve(scored_ ? view_.wordsInSection(slot) : size / 2);
  bool whole = true;
  while (cursor.next < stop && *cursor.next != kLengthMark) {
    // A section holds only words of its length and letter; anything else is damage.
    if (!decodeEntry<false>(cursor, field, nullptr) || cursor.length != length || field[0] != letter) {
      whole = false;
      break;
    }
    // The first letter after those it shares with the word before tells the order.
    const auto shared = static_cast<std::size_t>(cursor.prefix);
    if (!section.words.empty() &&
        static_cast<unsigned char>(field[shared]) <= static_cast<unsigned char>(previous[shared])) {
      section.sorted = false;
    }
    std::memcpy(previous, field, sizeof previous);
    // The field holds nothing but zeros after the end marker: every word of a section is as long.
    unsigned char padded[16];
    std::memcpy(padded, field, sizeof padded);
    padded[std::min(room, sizeof padded - 1)] = 0;
    section.words.push_back(keyOfPadded(padded));
  }
  // The last section of a length ends with the marks that lead to the next.
  for (const std::uint8_t* byte = cursor.next; whole && byte < stop; ++byte) whole = *byte == kLengthMark;
  section.numbered = numbered && whole && section.words.size() == view_.wordsInSection(slot);
}

bool LexScores::InOrder::load(int slot) {
  slot_ = slot;
  number_ = 0;
  shared_ = 0;
  lastLength_ = 0;
  std::size_t size = 0;
  if (!scores_.readSection(slot, bytes_, size, numbered_)) {
    next_ = stop_ = nullptr;
    return false;
  }
  next_ = bytes_.data();
  stop_ = next_ + size;
  return true;
}

bool LexScores::InOrder::seek(const char* word, int length) {
  // Letters the entry before shares with the word (all of them: none before).
  int matched = 0;
  const int common = std::min(lastLength_, length);
  while (matched + 8 <= common) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, last_ + matched, 8);
    std::memcpy(&b, word + matched, 8);
    if (a != b) break;
    matched += 8;
  }
  while (matched < common && last_[matched] == word[matched]) ++matched;
  const CodeLetters* const codes = kCodeLetters.data();
  const std::uint8_t* at = next_;
  bool first = at == bytes_.data();
  while (at < stop_ && *at != kLengthMark) {
    int byte = *at++;
    if (byte < kFirstPairCode) {
      shared_ = byte;
      byte = *at++;
    }
    const int prefix = shared_;
    if (prefix >= length || (first && prefix != 0)) break;  // damage: the caller finds nothing more
    first = false;
    ++number_;
    // Sharing less than the entry before did, the entry differs from the
    // word where that one agreed; sharing more, where that one differed.
    int letters = prefix;
    const bool compared = prefix == matched;
    if (!compared && prefix < matched) matched = prefix;
    for (;;) {
      const CodeLetters code = codes[byte];
      if (code.count == 0 || letters + code.count > length) {
        next_ = stop_;
        return false;
      }
      if (compared && matched == letters) {
        if (code.first == word[letters]) {
          ++matched;
          if (code.count == 2 && code.second == word[letters + 1]) ++matched;
        }
      }
      letters += code.count;
      if (letters == length) break;
      byte = *at++;
    }
    if (matched == length) {
      next_ = at;
      return true;
    }
  }
  next_ = stop_;
  return false;
}

int LexScores::InOrder::find(std::string_view word) {
  if (!hasSection(word)) return -1;
  const int length = static_cast<int>(word.size());
  const int slot = SectionIndex::slotNumber(length, word[0]);
  if (slot != slot_ && !load(slot)) return -1;
  // Where every word scores alike, where a word is makes no difference.
  if (scores_.scored_ && scores_.view_.bits == 0) return numbered_ ? scores_.view_.palette[0] : kDefaultScore;
  // On from the last word, then once more from the section's start.
  for (int pass = 0; pass < 2 && next_ != nullptr; ++pass) {
    if (seek(word.data(), length)) {
      std::memcpy(last_, word.data(), word.size());
      lastLength_ = length;
      return scores_.scoreOfNumber(slot, number_ - 1, numbered_);
    }
    if (pass == 0 && !load(slot)) return -1;
  }
  return -1;
}

int LexScores::position(const Section& section, const Key& word) {
  const Key* const words = section.words.data();
  const auto count = static_cast<std::uint32_t>(section.words.size());
  const std::uint32_t hint = section.last;
  if (!section.sorted) {
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t at = (hint + i) % count;
      if (words[at] == word) return static_cast<int>(at);
    }
    return -1;
  }
  // From the last word found: a search asks in the dictionary's order, so
  // the word is most often the next one.
  if (hint + 1 < count && words[hint + 1] == word) return static_cast<int>(hint + 1);
  const Key* found = words[hint] < word ? std::lower_bound(words + hint + 1, words + count, word)
                                        : std::lower_bound(words, words + hint + 1, word);
  return found != words + count && *found == word ? static_cast<int>(found - words) : -1;
}

int LexScores::find(std::string_view word) {
  if (!hasSection(word)) return -1;
  const int slot = SectionIndex::slotNumber(static_cast<int>(word.size()), word[0]);
  Section& section = (*sections_)[static_cast<std::size_t>(slot)];
  if (!section.decoded) decode(slot, section);
  if (section.words.empty()) return -1;
  const int at = position(section, keyOf(word.data(), word.size()));
  if (at < 0) return -1;
  section.last = static_cast<std::uint32_t>(at);
  return scoreOfNumber(slot, static_cast<std::uint32_t>(at), section.numbered);
}

void LexScores::checkSectionsFrom(int slot) {
  // One read for many small sections: a search that reads them all asks for each in turn.
  constexpr std::uint64_t kLeastReadBytes = 64 * 1024;
  const auto offsetOf = [&](int s) -> std::uint64_t {
    return s < kSlotCount ? std::min<std::uint64_t>(index_.slots[static_cast<std::size_t>(s)], size_) : size_;
  };
  const std::uint64_t begin = offsetOf(slot);
  int last = slot;
  while (last + 1 < kSlotCount && holds_[static_cast<std::size_t>(last) + 1] < 0 &&
         offsetOf(last + 1) - begin < kLeastReadBytes) {
    ++last;
  }
  std::vector<std::uint8_t> bytes;
  const std::uint64_t end = offsetOf(last + 1);
  const bool read = fd_ >= 0 && begin <= end && index_.slots[static_cast<std::size_t>(slot)] <= size_;
  if (read) bytes.resize(static_cast<std::size_t>(end - begin));
  const bool got = read && readAt(fd_, bytes.data(), bytes.size(), begin);
  for (int s = slot; s <= last; ++s) {
    // A slot that points back, or past the file, holds nothing the scores can number.
    const std::uint64_t from = offsetOf(s);
    const std::uint64_t to = offsetOf(s + 1);
    const bool sound = got && index_.slots[static_cast<std::size_t>(s)] <= size_ && from >= begin && from <= to;
    const std::span<const std::uint8_t> section =
        sound ? std::span<const std::uint8_t>(bytes).subspan(from - begin, to - from) : std::span<const std::uint8_t>();
    holds_[static_cast<std::size_t>(s)] = sound && byteHash(section) == view_.sectionHash[static_cast<std::size_t>(s)];
  }
}

bool LexScores::sectionsHold(int from, int to) {
  if (from != holdsFrom_) {
    holdsFrom_ = from;
    holdsTo_ = from - 1;
  }
  while (holdsTo_ < to) {
    const auto next = static_cast<std::size_t>(holdsTo_ + 1);
    if (holds_[next] < 0) checkSectionsFrom(holdsTo_ + 1);
    if (holds_[next] == 0) return false;
    ++holdsTo_;
  }
  return true;
}

LexScores::PlacedScore LexScores::scoreAtOutOfRun(const WordPlace& place, std::string_view word) {
  if (!scored_) return {kDefaultScore, false};
  if (!hasSection(word) || place.slot < 0 || place.slot >= kSlotCount) return {};
  const int slot = SectionIndex::slotNumber(static_cast<int>(word.size()), word[0]);
  if (place.slot > slot) return {};
  // The word's own section not the scores': no word of it has a score.
  if (holds_[static_cast<std::size_t>(slot)] < 0) checkSectionsFrom(slot);
  if (holds_[static_cast<std::size_t>(slot)] == 0) return {kDefaultScore, false};
  if (view_.bits == 0) return {view_.palette[0], false};
  if (!sectionsHold(place.slot, slot)) return {};
  const std::uint64_t number = std::uint64_t{view_.slotWord[static_cast<std::size_t>(place.slot)]} + place.entry;
  const std::uint32_t first = view_.slotWord[static_cast<std::size_t>(slot)];
  if (number < first) return {};
  if (number - first >= view_.wordsInSection(slot)) return {kDefaultScore, false};
  return {view_.scoreOf(static_cast<std::uint32_t>(number)), true};
}

std::optional<int> LexScores::constantScore() {
  if (constant_ == -2) {
    constant_ = -1;
    if (!scored_) {
      constant_ = kDefaultScore;
    } else if (view_.bits == 0) {
      // The one score holds only where the sections are those it was made for.
      std::vector<std::uint8_t> bytes;
      std::size_t size = 0;
      bool numbered = true;
      bool all = true;
      for (int slot = 0; slot < kSlotCount && all; ++slot) {
        all = !readSection(slot, bytes, size, numbered) || numbered;
      }
      if (all) constant_ = view_.palette[0];
    }
  }
  if (constant_ < 0) return std::nullopt;
  return constant_;
}

}  // namespace quandry

#include "search/ordered_phrases.h"

#include <algorithm>
#include <cstdint>

namespace quandry {

OrderedPhrases::OrderedPhrases(std::size_t segments, std::size_t room) : segments_(segments), room_(room) {}

bool OrderedPhrases::add(std::size_t segment, std::string_view phrases, bool finishing) {
  std::unique_lock lock(mutex_);
  Segment& s = segments_[segment];
  if (!phrases.empty()) {
    // The segment being read waits only while its reader has much to take.
    writerWake_.wait(
        lock, [&] { return stopped_ || (segment == reading_ ? s.phrases.size() < kReadingRoom : held_ < room_); });
  }
  if (finishing) s.finished = true;
  if (stopped_) return false;
  // What the segments ahead hold is their memory, room grown ahead included.
  const std::size_t room = s.phrases.capacity();
  s.phrases.append(phrases);
  const bool read = segment == reading_;
  if (!read) {
    s.held += s.phrases.capacity() - room;
    held_ += s.phrases.capacity() - room;
  }
  // Woken after the lock is let go, the reader does not wait for it at once.
  lock.unlock();
  if (read) readerWake_.notify_one();
  return true;
}

OrderedPhrases::Taken OrderedPhrases::take(std::string& out, std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  // What the reader took last time is handed on by now: its room goes back.
  if (taken_ != 0) {
    held_ -= taken_;
    taken_ = 0;
    writerWake_.notify_all();
  }
  out.clear();
  const auto ready = [&] {
    return stopped_ || reading_ == segments_.size() || !segments_[reading_].phrases.empty() ||
           segments_[reading_].finished;
  };
  if (!readerWake_.wait_for(lock, wait, ready)) return Taken::Nothing;
  if (stopped_ || reading_ == segments_.size()) return Taken::AllRead;
  Segment& s = segments_[reading_];
  out.swap(s.phrases);
  // What the segment gathered ahead counts against the room until the reader
  // has handed it on (until it takes again).
  taken_ = s.held;
  s.held = 0;
  if (out.size() >= kReadingRoom) writerWake_.notify_all();  // its writer may wait for this
  if (s.finished) {
    // A read segment keeps nothing; the next one becomes the reader's.
    std::string().swap(s.phrases);
    ++reading_;
    writerWake_.notify_all();
  }
  return out.empty() && reading_ == segments_.size() ? Taken::AllRead : out.empty() ? Taken::Nothing : Taken::Phrases;
}

std::size_t OrderedPhrases::reading() const {
  std::lock_guard lock(mutex_);
  return reading_;
}

void OrderedPhrases::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  readerWake_.notify_all();
  writerWake_.notify_all();
}

void appendPhrase(std::string& buffer, std::string& previous, std::string_view phrase) {
  // Phrases of one segment come in search order, so most share all but their
  // last word with the one before: only the rest is stored.
  constexpr std::size_t kMostShared = 255;
  const std::size_t most = std::min({previous.size(), phrase.size(), kMostShared});
  std::size_t shared = 0;
  while (shared < most && previous[shared] == phrase[shared]) ++shared;
  const std::string_view rest = phrase.substr(shared, 0xffff);
  buffer.push_back(static_cast<char>(shared));
  buffer.push_back(static_cast<char>(rest.size() & 0xff));
  buffer.push_back(static_cast<char>(rest.size() >> 8));
  buffer.append(rest);
  previous.assign(phrase.substr(0, shared + rest.size()));
}

namespace {

// A stored phrase: the count of characters shared, two bytes of the rest's
// length (low first), the rest.
constexpr std::size_t kPhraseHeader = 3;

/// The length of the rest of the stored phrase at `at`.
std::size_t restLength(std::string_view buffer, std::size_t at) {
  return static_cast<unsigned char>(buffer[at + 1]) | (static_cast<unsigned char>(buffer[at + 2]) << 8);
}

}  // namespace

bool nextPhrase(std::string_view buffer, std::size_t& at, std::string& phrase) {
  if (at + kPhraseHeader > buffer.size()) return false;
  const std::size_t shared = static_cast<unsigned char>(buffer[at]);
  const std::size_t length = restLength(buffer, at);
  phrase.resize(std::min(shared, phrase.size()));
  phrase.append(buffer.substr(at + kPhraseHeader, length));
  at += kPhraseHeader + length;
  return true;
}

std::size_t PhraseBatch::left() const {
  std::size_t count = 0;
  for (std::size_t at = at_; at + kPhraseHeader <= buffer_.size(); ++count) {
    at += kPhraseHeader + restLength(buffer_, at);
  }
  return count;
}

}  // namespace quandry

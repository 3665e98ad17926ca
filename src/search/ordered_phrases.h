#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

/// Phrases found by several threads, each thread filling numbered segments,
/// handed to one reader strictly in segment order. Memory stays bounded:
/// the segments not yet being read hold a limited amount between them.
namespace quandry {

class OrderedPhrases {
 public:
  /// `segments` in all; a writer to a segment other than the one being read
  /// waits while the segments ahead hold `room` bytes (what the reader took
  /// of them counted until it takes again), the writer of the one being read
  /// while it holds kReadingRoom bytes not taken yet.
  OrderedPhrases(std::size_t segments, std::size_t room);

  /// Adds encoded phrases (see appendPhrase) to the segment; false once stopped.
  bool append(std::size_t segment, std::string_view phrases) { return add(segment, phrases, false); }
  /// No more phrases come for the segment after these last ones: one wake of
  /// the reader for both. False once stopped.
  bool finish(std::size_t segment, std::string_view last = {}) { return add(segment, last, true); }

  /// What take found.
  enum class Taken { Phrases, Nothing, AllRead };
  /// Moves the phrases of the segment being read into `out` (replacing what
  /// it held), waiting at most `wait` for some; passes on to the next
  /// segment once one is read to its end.
  Taken take(std::string& out, std::chrono::milliseconds wait);
  /// The segment being read (segments() once all are read).
  std::size_t reading() const;
  std::size_t segments() const { return segments_.size(); }

  /// Ends every wait; writers get false from then on.
  void stop();

 private:
  struct Segment {
    std::string phrases;
    std::size_t held = 0;  // what it counts against the room
    bool finished = false;
  };

  bool add(std::size_t segment, std::string_view phrases, bool finishing);

  mutable std::mutex mutex_;
  std::condition_variable readerWake_;
  std::condition_variable writerWake_;
  std::vector<Segment> segments_;
  std::size_t reading_ = 0;
  std::size_t held_ = 0;   // bytes gathered by segments before they were being read
  std::size_t taken_ = 0;  // of those, what the reader took last
  std::size_t room_;
  static constexpr std::size_t kReadingRoom = 1024 * 1024;
  bool stopped_ = false;
};

/// Appends one phrase to a buffer in the form the segments carry: what it
/// shares with `previous` (the phrase appended before it to the same
/// segment, empty for a segment's first) is not stored again. `previous`
/// becomes the phrase.
void appendPhrase(std::string& buffer, std::string& previous, std::string_view phrase);
/// Takes the next phrase of such a buffer from `at` on into `phrase`, which
/// holds the phrase read before it; false at the buffer's end.
bool nextPhrase(std::string_view buffer, std::size_t& at, std::string& phrase);

/// The phrases of such a buffer, read one after another into a phrase the
/// caller keeps from one buffer to the next of the same segment.
class PhraseBatch {
 public:
  /// `phrase` holds the phrase read before the buffer's first.
  PhraseBatch(std::string_view buffer, std::string& phrase) : buffer_(buffer), phrase_(phrase) {}
  /// Moves on to the next phrase; false past the last.
  bool next() { return nextPhrase(buffer_, at_, phrase_); }
  /// The phrase next() moved to.
  const std::string& phrase() const { return phrase_; }
  /// How many phrases are still to come.
  std::size_t left() const;

 private:
  std::string_view buffer_;
  std::size_t at_ = 0;
  std::string& phrase_;
};

}  // namespace quandry

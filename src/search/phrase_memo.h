#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

/// What a phrase search remembers of the levels it has read. A level's
/// phrases depend only on its depth's word pattern, the letters handed to it
/// and where its reading starts; the memo keeps, for the first two, the words
/// that led to at least one phrase, in reading order, so that a level met
/// again lists its phrases without reading a word, and a level that led to
/// none is passed over at once. Its memory is bounded: once full it keeps
/// nothing more.
namespace quandry {

/// Numbers the letter pools of one search, each a different number: the
/// counts of its letters as the digits of a number whose bases are one more
/// than the most of each letter a pool can hold.
class PoolNumbers {
 public:
  /// For pools that hold at most `most[i]` of the letter 'a' + i, and this
  /// many further values (depths, say) beside them; nothing when the numbers
  /// would not fit 64 bits.
  static std::optional<PoolNumbers> forPools(const std::array<int, 26>& most, std::uint64_t further);

  /// The number of a pool (its counts within the limits).
  std::uint64_t numberOf(const std::array<std::uint8_t, 26>& counts) const;
  /// The counts of a pool number.
  std::array<std::uint8_t, 26> countsOf(std::uint64_t number) const;
  /// What a word's letters add to a pool's number.
  std::uint64_t weightOf(std::string_view letters) const {
    std::uint64_t weight = 0;
    for (char c : letters) weight += weights_[static_cast<std::size_t>(c - 'a')];
    return weight;
  }
  /// How many pool numbers there are: a further value v is told apart as v * pools().
  std::uint64_t pools() const { return pools_; }

 private:
  std::array<std::uint64_t, 26> weights_{};
  std::uint64_t pools_ = 1;
};

/// Shared by the threads of a search: levels are found while others are
/// kept, and a level's steps, once kept, never move.
class PhraseMemo {
 public:
  /// Starts are lengths * 32 + letter ranks: below 1023.
  static constexpr std::uint16_t kMostStart = 1022;
  /// Set on a step whose word ends a phrase, in what keep is given.
  static constexpr std::uint32_t kCompletes = std::uint32_t{1} << 31;

  /// At most `budgetBytes` of memory (what is not used is never touched),
  /// for about `levels` levels at most.
  PhraseMemo(std::size_t budgetBytes, std::uint64_t levels);
  ~PhraseMemo();
  PhraseMemo(const PhraseMemo&) = delete;
  PhraseMemo& operator=(const PhraseMemo&) = delete;

  /// A remembered level: where its reading started and its steps.
  struct Level {
    bool found = false;
    std::uint16_t start = 0;
    const std::uint8_t* steps = nullptr;
    const std::uint8_t* end = nullptr;
  };
  /// The level of this number (below 2^64 - 1), if remembered.
  Level find(std::uint64_t key) const;

  /// A thread's room to keep levels in: encoding room, and a run of the
  /// memo's bytes of its own, so that threads do not fault in the same pages.
  struct Writer {
    std::vector<std::uint8_t> encoded;
    std::uint8_t* at = nullptr;
    std::size_t left = 0;
  };
  /// Remembers a level read from `start` on with these steps (the numbers
  /// of the words, across the search's files, that led to a phrase, with
  /// kCompletes on those that ended one), unless it is remembered from as
  /// early a start; false when there is no room.
  bool keep(std::uint64_t key, std::uint16_t start, std::span<const std::uint32_t> steps, Writer& writer);

  /// Reads a level's steps, in reading order.
  class Steps {
   public:
    explicit Steps(const Level& level) : at_(level.steps), end_(level.end) {}
    /// The next step's word and whether it ends a phrase; false past the last.
    bool next(std::uint32_t& word, bool& completes) {
      if (at_ == end_) return false;
      std::uint32_t value = 0;
      for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *at_++;
        value |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
        if (byte < 0x80) break;
      }
      word_ += value >> 1;
      word = word_;
      completes = (value & 1) != 0;
      return true;
    }

   private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
    std::uint32_t word_ = 0;
  };

 private:
  // A slot: the level's number + 1 (0: empty), and where its steps are:
  // their first byte, their length and its start + 1 (0: being kept).
  struct Slot {
    std::uint64_t key;
    std::uint64_t place;
  };
  std::size_t slotOf(std::uint64_t key) const;

  Slot* slots_ = nullptr;  // zeroed pages from the system, touched as used
  std::size_t slotMask_ = 0;
  std::size_t mostLevels_ = 0;
  std::uint8_t* bytes_ = nullptr;  // the steps, one level after another
  std::size_t byteRoom_ = 0;
  // Bumped as slots and bytes are taken (never given back).
  alignas(64) std::uint64_t levels_ = 0;
  alignas(64) std::uint64_t used_ = 0;
};

}  // namespace quandry

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "search/phrase_search.h"
#include "search/ranking.h"

/// The phrases of a phrase search put before the user as the phrase tools
/// do it: only those whose words pass the phrase controls and the score
/// floor, and, ranked, the best first with each set of words once.
namespace quandry {

class WordListScores;

/// What every word of a phrase, and the phrase, must be.
struct PhraseControls {
  int minWordLetters = 0;            // 0: no least
  int maxWordLetters = 0;            // 0: no most
  int maxWords = 0;                  // 0: no most
  std::vector<std::string> with;     // words every phrase holds (one given twice, twice)
  std::vector<std::string> without;  // words no phrase holds

  bool active() const {
    return minWordLetters != 0 || maxWordLetters != 0 || maxWords != 0 || !with.empty() || !without.empty();
  }
};

/// Different words --with can name at most.
inline constexpr std::size_t kMostWithWords = 8;

/// A sink before another: the phrases the search finds come in, those the
/// controls and the floor keep go on to `out`, at once in the search's own
/// order, or ranked once the search is over (finish). A ranking of the best
/// `most` holds no more than those in memory; without `most` it holds each
/// set of words found.
class PhraseRanking final : public PhraseSink {
 public:
  /// `scores` gives the words' scores (needed only by a floor or --sort=score).
  PhraseRanking(const Ranking& ranking, const PhraseControls& controls, WordListScores& scores, PhraseSink& out);
  ~PhraseRanking() override;
  PhraseRanking(const PhraseRanking&) = delete;
  PhraseRanking& operator=(const PhraseRanking&) = delete;

  bool listPhrase(const std::string& text) override;
  void showProgress(const std::string& text) override { out_.showProgress(text); }

  /// Hands the ranked phrases on; false when `out` stopped the listing.
  bool finish();
  /// Phrases handed on to `out` so far.
  std::uint64_t listed() const { return listed_; }
  /// True when `out` stopped the listing (a refusal at a full page).
  bool stopped() const { return stopped_; }
  /// True when as many phrases as wanted were handed on; the search was
  /// stopped for that, not by the user.
  bool full() const { return ranking_.most != 0 && listed_ >= ranking_.most; }

 private:
  struct Word;
  class Words;
  /// What the words of a phrase up to one of its words add up to.
  struct Facts {
    std::uint8_t words = 0;
    std::uint8_t lowestScore = 100;
    std::uint16_t totalScore = 0;
    std::uint16_t letters = 0;
    std::uint8_t shortest = 255;
    std::uint8_t longest = 0;
    bool holdsWithout = false;
    std::uint64_t withHeld = 0;  // a byte for each --with word: the times it is held
  };
  /// One word of the phrase last taken: where its blank ends, its word, the facts up to it.
  struct Frame {
    std::size_t end;
    std::uint32_t word;
    Facts facts;
  };
  /// A phrase kept among the best `most`.
  struct Kept {
    std::uint64_t key;
    std::uint64_t order;  // its place in the search's order
    std::uint64_t set;    // the hash of its words, in any order
    std::vector<std::uint32_t> words;
  };
  /// A phrase kept without `most`: its words in `arena_` at `at`
  /// (their count first), which also tells its place in the search's order.
  struct Held {
    std::uint64_t key;
    std::uint32_t set;  // the low half of the hash of its words
    std::uint32_t at;
  };

  /// Takes the phrase's words apart, from where it parts from the one before.
  const Facts& factsOf(const std::string& text);
  bool passes(const Facts& facts) const;
  std::uint64_t keyOf(const Facts& facts) const;
  /// The words of the phrase now taken, sorted, and their hash.
  std::uint64_t setOf(std::vector<std::uint32_t>& sorted) const;
  bool sameSet(const std::uint32_t* words, std::size_t count, const std::vector<std::uint32_t>& sorted) const;
  void keepBest(const Facts& facts);
  /// True when a phrase is sure to rank below the best `most` kept, the
  /// heap full: by its words alone, or its letters too when ranked by length.
  bool outranked(std::string_view text) const;
  /// True when phrase slot a ranks below slot b: the heap's order.
  bool ranksBelow(std::uint32_t a, std::uint32_t b) const;
  void keepAll(const Facts& facts);
  void growTable();
  bool hand(const std::vector<std::uint32_t>& words);

  Ranking ranking_;
  PhraseControls controls_;
  bool needsScores_;
  std::array<std::uint8_t, kMostWithWords> withWanted_{};
  std::unique_ptr<Words> words_;
  PhraseSink& out_;
  std::string previous_;
  std::vector<Frame> frames_;
  std::uint64_t taken_ = 0;
  std::uint64_t listed_ = 0;
  bool stopped_ = false;
  // Ranked with `most`: the kept phrases in slots that stay put, a heap of
  // their slots with the worst at its front, the slots of each set of words.
  std::vector<Kept> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> heap_;
  std::unordered_multimap<std::uint64_t, std::uint32_t> slotsOfSet_;
  // Ranked without: every set of words once, found by its hash.
  std::vector<Held> all_;
  /// The words of the phrases kept without `most`, their counts first, in
  /// blocks that stay put: a growing array would copy them all, over and over.
  class Arena {
   public:
    /// Where a run of `count` entries that add() then fills begins.
    std::uint32_t start(std::size_t count);
    void add(std::uint32_t entry) { blocks_.back()[used_++] = entry; }
    const std::uint32_t* at(std::uint32_t where) const { return blocks_[where >> kBlockBits].get() + (where & kMask); }

   private:
    static constexpr int kBlockBits = 16;
    static constexpr std::uint32_t kMask = (1u << kBlockBits) - 1;
    std::vector<std::unique_ptr<std::uint32_t[]>> blocks_;
    std::uint32_t used_ = 1u << kBlockBits;  // entries used of the last block
  };
  Arena arena_;
  std::vector<std::uint32_t> table_;  // indices into all_ plus one, 0 for none
  std::vector<std::uint32_t> sorted_;
  std::string text_;
};

}  // namespace quandry

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/score_file.h"
#include "dictionary/section_index.h"
#include "dictionary/word_place.h"

namespace quandry {

/// The scores of one dictionary's words, looked up by the word. Only the
/// sections that the words asked for lie in are read and decoded, each
/// once; words asked for in the dictionary's own order (as a search finds
/// them) are found from where the last one was. Threads may look up words
/// at once as long as no two ask for words of one section (length and
/// first letter).
class LexScores {
 public:
  /// Opens the dictionary and its score file (by default the one beside it, scoreFileName).
  explicit LexScores(const std::string& dictionaryPath) : LexScores(dictionaryPath, scoreFileName(dictionaryPath)) {}
  LexScores(const std::string& dictionaryPath, const std::string& scorePath);
  ~LexScores();
  LexScores(const LexScores&) = delete;
  LexScores& operator=(const LexScores&) = delete;
  LexScores(LexScores&&) noexcept;
  LexScores& operator=(LexScores&&) noexcept;

  /// True when a sound score file of this very dictionary was found.
  bool scored() const { return scored_; }
  /// The one score every word has, when that is so: a dictionary without
  /// scores (kDefaultScore), or one whose score file gives one score to all
  /// and fits every section. Read once, on first asking.
  std::optional<int> constantScore();

  /// Scores words of the dictionary asked for in its own order (as a search
  /// finds them), reading each section once as it goes and keeping none of
  /// it: the cheap way through many words. Each thread has its own.
  ///
  /// No entry is decoded into letters. What an entry shares with the one
  /// before (its prefix) and what that one shared with the word sought tell
  /// most entries apart unread; only an entry sharing exactly as much is
  /// compared, from there on. That holds for the prefixes LexWriter writes,
  /// the only dictionaries a score file is made for.
  class InOrder {
   public:
    explicit InOrder(const LexScores& scores) : scores_(scores) {}
    /// As find, for a word the dictionary holds; a word before the last
    /// one asked for is found from its section's start.
    int find(std::string_view word);

   private:
    bool load(int slot);
    /// Reads entries up to the word; true with it found.
    bool seek(const char* word, int length);

    const LexScores& scores_;
    int slot_ = -1;
    std::vector<std::uint8_t> bytes_;
    const std::uint8_t* next_ = nullptr;  // the next entry's first byte
    const std::uint8_t* stop_ = nullptr;
    int shared_ = 0;            // the prefix of an entry without a prefix byte
    std::uint32_t number_ = 0;  // the number in its section of the next entry
    bool numbered_ = false;
    int lastLength_ = 0;  // letters of the word last found in the section, 0 for none
    char last_[kMaxWordLength] = {};
  };
  /// The word's score (kDefaultScore without a score file), or -1 when the
  /// dictionary does not hold it or cannot be read where it would be.
  int find(std::string_view word);
  /// A score read by a word's place: `numbered` when the place told it, in
  /// sections whose bytes are those the score file was made for (whose
  /// words, then, are each there once); -1 when the place cannot tell.
  struct PlacedScore {
    int score = -1;
    bool numbered = false;
  };
  /// The score of a word of the dictionary that a search found at `place`,
  /// read by its number in the file, without decoding: as InOrder::find
  /// scores it, or -1 when the place cannot tell (a section read through on
  /// the way to the word's is not the one the scores were made for), where
  /// InOrder::find can. One thread at a time.
  PlacedScore scoreAt(const WordPlace& place, std::string_view word) {
    // Most often the word lies in the run of sections last found to hold.
    if (place.slot == holdsFrom_ && view_.bits != 0 && !word.empty() &&
        word.size() <= static_cast<std::size_t>(kMaxWordLength) && word[0] >= 'a' && word[0] <= 'z') {
      const int slot = SectionIndex::slotNumber(static_cast<int>(word.size()), word[0]);
      const std::uint64_t number = std::uint64_t{view_.slotWord[static_cast<std::size_t>(place.slot)]} + place.entry;
      const std::uint32_t first = view_.slotWord[static_cast<std::size_t>(slot)];
      if (slot >= place.slot && slot <= holdsTo_ && number >= first && number - first < view_.wordsInSection(slot)) {
        return {view_.scoreOf(static_cast<std::uint32_t>(number)), true};
      }
    }
    return scoreAtOutOfRun(place, word);
  }

 private:
  /// A word's letters as two numbers that compare as the words do.
 public:
  struct Key {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  /// The key of a word of up to 15 letters.
  static Key keyOf(const char* letters, std::size_t length);

 private:
  /// The words of one section, all of its length, decoded on first use.
  struct Section {
    bool decoded = false;
    bool sorted = true;      // each word after the one before: found by halving
    bool numbered = false;   // as many words as the score file says: their scores hold
    std::uint32_t last = 0;  // where the last word asked for was found
    std::vector<Key> words;
  };
  void decode(int slot, Section& section);
  /// Reads a section's bytes (zeros after them, for the decoder); false when
  /// it has none or they cannot be read; `numbered` when they are those the
  /// score file was made for.
  bool readSection(int slot, std::vector<std::uint8_t>& bytes, std::size_t& size, bool& numbered) const;
  static int position(const Section& section, const Key& word);
  /// The score of the word of that number in its section.
  int scoreOfNumber(int slot, std::uint32_t number, bool numbered) const {
    if (!numbered || number >= view_.wordsInSection(slot)) return kDefaultScore;
    return view_.scoreOf(view_.slotWord[static_cast<std::size_t>(slot)] + number);
  }

  PlacedScore scoreAtOutOfRun(const WordPlace& place, std::string_view word);
  /// True when the bytes of sections `from` to `to` are those the score
  /// file was made for, so that their words are numbered as it numbers them.
  bool sectionsHold(int from, int to);
  /// Reads and checks the sections from `slot` on, some tens of KiB at once.
  void checkSectionsFrom(int slot);

  int fd_ = -1;
  std::uint64_t size_ = 0;
  SectionIndex index_;
  bool scored_ = false;
  std::vector<std::uint8_t> scoreBytes_;
  ScoreFileView view_;
  std::unique_ptr<std::array<Section, kSlotCount>> sections_;
  int constant_ = -2;  // -2: not yet asked; -1: none
  // Per section, for scoreAt: -1 not yet checked, 0 not the scores' bytes, 1 theirs.
  std::array<std::int8_t, kSlotCount> holds_;
  int holdsFrom_ = -1;  // sections holdsFrom_ to holdsTo_ all hold
  int holdsTo_ = -1;
};

}  // namespace quandry

#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dictionary/lex_scores.h"
#include "dictionary/word_list_files.h"

/// The scores of the word lists one search reads, numbered in the walk's
/// order: each dictionary's score file (score_file.h) and, last, the user
/// dictionary, whose words all score kUserWordScore.
namespace quandry {

class DataFolder;
struct SearchContext;

class WordListScores {
 public:
  /// Reads the user dictionary's words through `context` (its host may stop the read).
  WordListScores(const DataFolder& folder, SearchContext& context, const WordLists& lists);

  /// How many lists there are: the dictionaries, then the user dictionary.
  std::size_t count() const { return dictionaries_.size() + (user_ ? 1 : 0); }
  /// The score of a word a search found at `place` of list `list`
  /// (kDefaultScore when its scores cannot say), read by the place where it
  /// can be (LexScores::scoreAt, `numbered` then). One thread at a time.
  LexScores::PlacedScore scoreAt(std::size_t list, std::string_view word, const WordPlace& place) {
    if (list < dictionaries_.size()) {
      const LexScores::PlacedScore placed = dictionaries_[list].scoreAt(place, word);
      if (placed.score >= 0) return placed;
    }
    return {unplacedScore(list, word), false};
  }
  /// The score of a word found in list `list` that scores `own` there: its highest in any list.
  int bestScore(std::size_t list, std::string_view word, int own);
  /// True when a list before `list` holds the word, so that it was met there first.
  bool heldBefore(std::size_t list, std::string_view word);
  /// The one score every word of the list has, when that is so.
  std::optional<int> constantScore(std::size_t list);
  /// The highest score of a word in any list; -1 when none holds it.
  int anyScore(std::string_view word);

  /// The scores of words asked for in each list's own order, keeping
  /// nothing of the dictionaries decoded; each thread has its own.
  class InOrder {
   public:
    explicit InOrder(const WordListScores& scores);
    /// The score of a word that list `list` holds (kDefaultScore when its scores cannot say).
    int scoreIn(std::size_t list, std::string_view word);

   private:
    const WordListScores& scores_;
    std::vector<LexScores::InOrder> dictionaries_;
  };

 private:
  /// The user dictionary's words, with a mark per (length, first letter)
  /// so that most words are known not to be among them at a glance.
  struct UserWords {
    struct Hash {
      using is_transparent = void;
      std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };
    static constexpr std::size_t kLengths = 20;  // a user dictionary line holds up to 19 characters
    static std::size_t sectionOf(std::string_view word);
    bool holds(std::string_view word) const;

    std::unordered_set<std::string, Hash, std::equal_to<>> words;
    std::array<bool, kLengths * 27> sections{};
  };
  bool isUser(std::size_t list) const { return user_ && list == dictionaries_.size(); }
  /// scoreAt's score where the place cannot tell it.
  int unplacedScore(std::size_t list, std::string_view word);

  std::vector<LexScores> dictionaries_;
  std::unique_ptr<UserWords> user_;    // none without a user dictionary
  std::unique_ptr<InOrder> unplaced_;  // scoreAt's where a place cannot tell
};

}  // namespace quandry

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
  /// The most words the lists can hold between them.
  std::uint64_t mostWords() const;
  /// The score of a word that list `list` holds (kDefaultScore when its
  /// scores cannot say). Threads may ask at once for words of different
  /// sections (LexScores).
  int scoreIn(std::size_t list, std::string_view word);
  /// The score of a word found in list `list` that scores `own` there: its highest in any list.
  int bestScore(std::size_t list, std::string_view word, int own);
  /// True when a list before `list` holds the word, so that it was met there first.
  bool heldBefore(std::size_t list, std::string_view word);
  /// The one score every word of the list has, when that is so.
  std::optional<int> constantScore(std::size_t list);
  /// The highest score of a word in any list; -1 when none holds it.
  int anyScore(std::string_view word);

  /// scoreIn for words asked for in each list's own order, keeping nothing
  /// of the dictionaries decoded; each thread has its own.
  class InOrder {
   public:
    explicit InOrder(const WordListScores& scores);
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

  std::vector<LexScores> dictionaries_;
  std::unique_ptr<UserWords> user_;  // none without a user dictionary
};

}  // namespace quandry

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "dictionary/score_file.h"
#include "search/keyed_words.h"
#include "search/ranking.h"
#include "search/word_list_scores.h"
#include "search/word_list_search.h"

/// The single-word searches ranked: the walk made one word list at a time,
/// so that each match is known with the list it came from, and what takes
/// the matches and hands on those a Ranking keeps, in its order.
namespace quandry {

/// Searches one word list alone; `list` numbers it as WordListScores does.
using ListSearch = std::function<SearchOutcome(const WordLists& one, std::size_t list)>;

/// Runs the search on each word list in the walk's order (the dictionaries,
/// then the user dictionary), as searchWordLists runs them together.
SearchOutcome searchListByList(const WordLists& lists, const ListSearch& searchOne);

/// Takes a word handed on; false stops the listing.
using RankedLister = std::function<bool(std::string_view word)>;

/// Searches one word list alone, handing each match to `take` with its place.
using ListMatchSearch = std::function<SearchOutcome(const WordLists& one, const PlacedMatchHandler& take)>;

/// Runs the search list by list through a WordRanking that hands its words
/// to `lister`: stopped when the lister stopped; ending as if every list
/// was read when the ranking had all the answers it wanted.
SearchOutcome searchRanked(const DataFolder& folder, SearchContext& context, const WordLists& lists,
                           const Ranking& ranking, const ListMatchSearch& search, const RankedLister& lister);

class WordRanking {
 public:
  WordRanking(const Ranking& ranking, WordListScores& scores, RankedLister lister);

  /// Takes one match of list `list`, found at `place` there, which scores
  /// it. A word met before (in an earlier list, or just before in this
  /// one) is passed over, one below the floor too. Without an order the
  /// words are handed on at once; false once no more are wanted, so that
  /// the search can stop.
  bool take(std::string_view word, std::size_t list, const WordPlace& place);
  /// Hands on what was kept, in the ranking's order; false when the lister stopped.
  bool finish();
  /// Words handed on so far.
  std::uint64_t listed() const { return listed_; }
  /// True when the lister stopped the listing.
  bool stopped() const { return stopped_; }

 private:
  bool hand(std::string_view word) {
    if (full()) return false;
    ++listed_;
    if (!lister_(word)) {
      stopped_ = true;
      return false;
    }
    return !full();
  }
  /// take's part for the matches that are scored one by one.
  bool keep(std::string_view word, std::size_t list, const WordPlace& place);
  /// The key a kept word is ranked by (0 first).
  std::size_t keyOf(std::string_view word, int score) const {
    if (ranking_.order == RankOrder::Score) return static_cast<std::size_t>(kHighestScore - score);
    return kept_.keys() - 1 - std::min(word.size(), kept_.keys() - 1);
  }

  /// True once the most words wanted were handed on.
  bool full() const { return ranking_.most != 0 && listed_ >= ranking_.most; }
  /// With every list's words scoring alike: a match's score is its list's.
  bool takeScored(std::string_view word, std::size_t list);
  /// Hands on the waiting words that score `lowest` or more, highest first.
  bool handFrom(int lowest);

  Ranking ranking_;
  WordListScores& scores_;
  RankedLister lister_;
  bool severalLists_;
  // Every list's words score alike: the order is known as the words come,
  // and a word waits only while a later list may outscore it.
  bool alike_ = false;
  std::vector<int> listScores_;  // each list's one score
  std::vector<int> ceilings_;    // the highest score of that list and those after it
  std::size_t waitingList_ = 0;
  KeyedWords waiting_{kHighestScore + 1};  // by score: words that wait
  bool keeps_;                             // an order or a floor, not alike: each match is scored as it comes
  /// The word taken last, to pass over its repeats, which a list gives one after the other.
  struct LastWord {
    std::size_t list = 0;
    std::size_t length = 0;  // 0: none
    char letters[32] = {};
    /// True when `word`, of list `of`, repeats it; otherwise `word` becomes the last.
    bool repeatedBy(std::string_view word, std::size_t of);
    /// After a word that repeats none and that none repeats.
    void forget() { length = 0; }
  };
  LastWord last_;
  std::uint64_t listed_ = 0;
  bool stopped_ = false;
  KeyedWords kept_;  // the matches an order keeps, by keyOf
};

}  // namespace quandry

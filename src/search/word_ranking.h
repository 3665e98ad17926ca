#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

/// Searches one word list alone, handing each match to `take`.
using ListMatchSearch = std::function<SearchOutcome(const WordLists& one, const MatchHandler& take)>;

/// Runs the search list by list through a WordRanking that hands its words
/// to `lister`: stopped when the lister stopped; ending as if every list
/// was read when the ranking had all the answers it wanted.
/// The matches are scored over up to context.threadCount() threads.
SearchOutcome searchRanked(const DataFolder& folder, SearchContext& context, const WordLists& lists,
                           const Ranking& ranking, const ListMatchSearch& search, const RankedLister& lister);

class WordRanking {
 public:
  /// Scores the kept matches over up to `threads` threads.
  WordRanking(const Ranking& ranking, WordListScores& scores, RankedLister lister, int threads = 1);

  /// Takes one match of list `list`. A word met before (in an earlier list,
  /// or just before in this one) is passed over, one below the floor too.
  /// Without an order or a floor the words are handed on at once; false
  /// once no more are wanted, so that the search can stop.
  bool take(std::string_view word, std::size_t list);
  /// Scores what was kept and hands it on in the ranking's order; false
  /// when the lister stopped.
  bool finish();
  /// Words handed on so far.
  std::uint64_t listed() const { return listed_; }
  /// True when the lister stopped the listing.
  bool stopped() const { return stopped_; }

 private:
  /// The letters of kept match i.
  std::string_view wordOf(std::size_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(letters_).substr(begin, ends_[i] - begin);
  }
  /// The list kept match i came from, from the list starting at `from` on.
  std::size_t listOf(std::size_t i, std::size_t& from) const;
  bool hand(std::string_view word);
  /// True when kept match i repeats the one before it, of the same list.
  bool isRepeat(std::size_t i) const;
  /// Scores the kept matches by their own lists, several threads at once.
  void scoreKept();
  /// Hands on the kept matches not dropped, ranked by the key (0 first).
  template <typename Key>
  void handRanked(const Key& key, std::size_t keys);

  /// True once the most words wanted were handed on.
  bool full() const { return ranking_.most != 0 && listed_ >= ranking_.most; }
  /// With every list's words scoring alike: a match's score is its list's.
  bool takeScored(std::string_view word, std::size_t list);
  /// Hands on the waiting words that score `lowest` or more, highest first.
  bool handFrom(int lowest);

  Ranking ranking_;
  WordListScores& scores_;
  RankedLister lister_;
  int threads_;
  bool severalLists_;
  // Every list's words score alike: the order is known as the words come,
  // and a word waits only while a later list may outscore it.
  bool alike_ = false;
  std::vector<int> listScores_;  // each list's one score
  std::vector<int> ceilings_;    // the highest score of that list and those after it
  std::size_t waitingList_ = 0;
  std::vector<std::string> waiting_;  // per score: words that wait, each ended by a zero byte
  bool keeps_;                        // an order or a floor, not alike: the matches wait to be scored
  std::size_t lastList_ = 0;
  std::string lastWord_;
  std::uint64_t listed_ = 0;
  bool stopped_ = false;
  // The kept matches: their letters one after another, where each ends,
  // their scores once scored, and where each list's begin.
  std::string letters_;
  std::vector<std::uint32_t> ends_;
  std::vector<std::uint8_t> keptScores_;
  struct ListStart {
    std::size_t list;
    std::size_t first;
  };
  std::vector<ListStart> listStarts_;
};

}  // namespace quandry

/*
 * Lists the matches of a search in the order a Ranking asks for, each word once however many lists
 * hold it. Every match passes through WordRanking::take, which drops it, hands it straight on, or
 * sets it aside in waiting_ or kept_; finish hands on what was set aside once the search is over.
 * How much has to wait depends on the scores: when each list has one constant score, much can be
 * listed while the search still runs. A false from take or finish means that the listing was
 * stopped.
 */
#include "search/word_ranking.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "dictionary/score_file.h"
#include "dictionary/search_context.h"

namespace quandry {
SearchOutcome searchListByList(const WordLists& lists, const ListSearch& searchOne) {
  SearchOutcome outcome = SearchOutcome::Completed;
  std::size_t list = 0;
  for (const std::string& name : lists.dictionaries) {
    outcome = searchOne(WordLists{{name}, std::nullopt}, list++);
    if (outcome != SearchOutcome::Completed) return outcome;
  }
  // The loop has left `list` at the count of dictionaries, which is the number WordListScores
  // gives the user dictionary.
  if (lists.user) outcome = searchOne(WordLists{{}, lists.user}, list);
  return outcome;
}

// Searches list by list so that each match comes with its list's number. A ListingStopped that the
// ranker did not cause counts as Completed and has to be turned into that before finish is
// considered. After an abort finish is not called, so matches still set aside are not listed.
SearchOutcome searchRanked(const DataFolder& folder, SearchContext& context, const WordLists& lists,
                           const Ranking& ranking, const ListMatchSearch& search, const RankedLister& lister) {
  WordListScores scores(folder, context, lists);
  WordRanking ranker(ranking, scores, lister);
  SearchOutcome outcome = searchListByList(lists, [&](const WordLists& one, std::size_t list) {
    return search(one, [&](std::string_view word, const WordPlace& place) {
      return ranker.take(word, list, place) ? MatchAction::Continue : MatchAction::StopSearch;
    });
  });
  if (ranker.stopped()) return outcome;
  // Enough answers is no stop by the user.
  if (outcome == SearchOutcome::ListingStopped) outcome = SearchOutcome::Completed;
  if (outcome != SearchOutcome::Aborted && !ranker.finish()) outcome = SearchOutcome::ListingStopped;
  return outcome;
}

// Chooses how matches are treated. Without a ranking or a least score they go straight on;
// otherwise they are kept until finish, unless each list has one constant score and the order is
// not by length. kept_ has a key for each score from 0 to kHighestScore, or keys by length.
WordRanking::WordRanking(const Ranking& ranking, WordListScores& scores, RankedLister lister)
    : ranking_(ranking),
      scores_(scores),
      lister_(std::move(lister)),
      severalLists_(scores.count() > 1),
      keeps_(ranking.ranked() || ranking.minScore >= 0),
      kept_(ranking.order == RankOrder::Length ? kMaxWordLength + 5 : kHighestScore + 1) {
  if (!keeps_) return;
  if (ranking.order != RankOrder::Length) {
    // Ends at the first list without a constant score, which leaves listScores_ shorter than the
    // count and so alike_ false.
    for (std::size_t list = 0; list < scores.count(); ++list) {
      const std::optional<int> score = scores.constantScore(list);
      if (!score) break;
      listScores_.push_back(*score);
    }
    alike_ = listScores_.size() == scores.count();
  }
  if (!alike_) return;
  keeps_ = false;
  ceilings_.assign(listScores_.size(), kLowestScore);
  // Filled from the last list back, so that each ceiling is the highest score of its list and
  // those after it: list scores 3, 5 and 4 give ceilings 5, 5 and 4.
  for (std::size_t list = listScores_.size(); list-- > 0;) {
    ceilings_[list] = std::max(listScores_[list], list + 1 < listScores_.size() ? ceilings_[list + 1] : 0);
  }
}

// Hands on the waiting words from the highest score down to `lowest`, which must not be negative
// as scores serve as keys. Each key is cleared once handed on, so that a later call with a lower
// bound does not list its words again.
bool WordRanking::handFrom(int lowest) {
  for (int score = kHighestScore; score >= lowest; --score) {
    const auto key = static_cast<std::size_t>(score);
    if (!waiting_.each(key, [&](std::string_view word) { return hand(word); })) return false;
    waiting_.clear(key);
  }
  return true;
}

// Needs alike_, and a word that take has found to be new. With ceilings 5, 5 and 4, a word of list
// 0 whose best score is 4 waits; the first word taken here from list 2 lowers the ceiling to 4 and
// sends the waiting one out ahead of itself.
bool WordRanking::takeScored(std::string_view word, std::size_t list) {
  int score = listScores_[list];
  if (severalLists_) score = scores_.bestScore(list, word, score);
  if (score < ranking_.minScore) return true;
  if (!ranking_.ranked()) return hand(word);
  // No word of this list or a later one can outscore those waiting above its ceiling.
  if (list != waitingList_) {
    waitingList_ = list;
    if (!handFrom(ceilings_[list])) return false;
  }
  // Nothing still to come can score higher, and the waiting words that score as much have already
  // gone out, so the order holds.
  if (score >= ceilings_[list]) return hand(word);
  waiting_.add(static_cast<std::size_t>(score), word);
  return true;
}

// Compares with the last word only, so it catches repeats that follow each other within one list;
// a word that differs takes its place. One too long for `letters` is stored with length 0, so its
// repeat is not recognised.
bool WordRanking::LastWord::repeatedBy(std::string_view word, std::size_t of) {
  // Neighbours differ most often in their last letters: those are compared first.
  bool same = of == list && word.size() == length;
  for (std::size_t i = length; same && i-- > 0;) same = letters[i] == word[i];
  if (same) return true;
  list = of;
  length = word.size() <= sizeof letters ? word.size() : 0;
  std::memcpy(letters, word.data(), length);
  return false;
}

bool WordRanking::keep(std::string_view word, std::size_t list, const WordPlace& place) {
  const LexScores::PlacedScore placed = scores_.scoreAt(list, word, place);
  // A word numbered by its place is the only one of its letters in its section.
  if (placed.numbered) {
    last_.forget();
  } else if (last_.repeatedBy(word, list)) {
    // True asks for the next match; here and below it also stands for a word that was dropped.
    return true;
  }
  // A word is listed where it was met first, with its highest score.
  if (severalLists_ && scores_.heldBefore(list, word)) return true;
  const int score = severalLists_ ? scores_.bestScore(list, word, placed.score) : placed.score;
  if (score < ranking_.minScore) return true;
  if (!ranking_.ranked()) return hand(word);
  kept_.add(keyOf(word, score), word);
  return true;
}

// The comparison with the last word comes before heldBefore, which may have to look the word up in
// every earlier dictionary.
bool WordRanking::take(std::string_view word, std::size_t list, const WordPlace& place) {
  if (keeps_) return keep(word, list, place);
  if (last_.repeatedBy(word, list)) return true;
  if (severalLists_ && scores_.heldBefore(list, word)) return true;
  return alike_ ? takeScored(word, list) : hand(word);
}

bool WordRanking::finish() {
  // The words still waiting score below the last ceiling reached. The result can be ignored
  // because the return below reads stopped_.
  if (alike_ && !stopped_) handFrom(kLowestScore);
  if (!keeps_ || stopped_) return !stopped_;
  // The matches of one key keep the order they came in.
  for (std::size_t key = 0; key < kept_.keys(); ++key) {
    if (!kept_.each(key, [&](std::string_view word) { return hand(word); })) break;
  }
  return !stopped_;
}

}  // namespace quandry

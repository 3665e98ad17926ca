#include "search/word_ranking.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>

#include "dictionary/score_file.h"
#include "dictionary/search_context.h"

namespace quandry {
namespace {

/// Matches below this are scored on the calling thread alone.
constexpr std::size_t kLeastThreadedScoring = 4096;

/// Threads that score matches at most: more cost more to start than they save.
constexpr int kMostScoringThreads = 8;

/// The score of a kept match that is not to be listed.
constexpr std::uint8_t kDropped = 255;

/// The section of a dictionary word (length and first letter), for cutting
/// the matches where no two threads share a section.
int sectionOf(std::string_view word) {
  return word.empty() ? 0 : static_cast<int>(word.size()) * 32 + static_cast<unsigned char>(word[0]);
}

}  // namespace

SearchOutcome searchListByList(const WordLists& lists, const ListSearch& searchOne) {
  SearchOutcome outcome = SearchOutcome::Completed;
  std::size_t list = 0;
  for (const std::string& name : lists.dictionaries) {
    outcome = searchOne(WordLists{{name}, std::nullopt}, list++);
    if (outcome != SearchOutcome::Completed) return outcome;
  }
  if (lists.user) outcome = searchOne(WordLists{{}, lists.user}, list);
  return outcome;
}

SearchOutcome searchRanked(const DataFolder& folder, SearchContext& context, const WordLists& lists,
                           const Ranking& ranking, const ListMatchSearch& search, const RankedLister& lister) {
  WordListScores scores(folder, context, lists);
  WordRanking ranker(ranking, scores, lister, context.threadCount());
  SearchOutcome outcome = searchListByList(lists, [&](const WordLists& one, std::size_t list) {
    return search(one, [&](std::string_view word) {
      return ranker.take(word, list) ? MatchAction::Continue : MatchAction::StopSearch;
    });
  });
  if (ranker.stopped()) return outcome;
  // Enough answers is no stop by the user.
  if (outcome == SearchOutcome::ListingStopped) outcome = SearchOutcome::Completed;
  if (outcome != SearchOutcome::Aborted && !ranker.finish()) outcome = SearchOutcome::ListingStopped;
  return outcome;
}

bool WordRanking::isRepeat(std::size_t i) const {
  const std::string_view before = wordOf(i - 1);
  const std::string_view word = wordOf(i);
  if (before.size() != word.size()) return false;
  // Byte by byte: neighbours differ within their first few letters.
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (before[k] != word[k]) return false;
  }
  return true;
}

std::size_t WordRanking::listOf(std::size_t i, std::size_t& from) const {
  while (from + 1 < listStarts_.size() && listStarts_[from + 1].first <= i) ++from;
  return listStarts_[from].list;
}

WordRanking::WordRanking(const Ranking& ranking, WordListScores& scores, RankedLister lister, int threads)
    : ranking_(ranking),
      scores_(scores),
      lister_(std::move(lister)),
      threads_(std::max(threads, 1)),
      severalLists_(scores.count() > 1),
      keeps_(ranking.ranked() || ranking.minScore >= 0) {
  if (!keeps_) return;
  if (ranking.order != RankOrder::Length) {
    for (std::size_t list = 0; list < scores.count(); ++list) {
      const std::optional<int> score = scores.constantScore(list);
      if (!score) break;
      listScores_.push_back(*score);
    }
    alike_ = listScores_.size() == scores.count();
  }
  if (alike_) {
    keeps_ = false;
    ceilings_.assign(listScores_.size(), kLowestScore);
    for (std::size_t list = listScores_.size(); list-- > 0;) {
      ceilings_[list] = std::max(listScores_[list], list + 1 < listScores_.size() ? ceilings_[list + 1] : 0);
    }
    waiting_.resize(kHighestScore + 1);
    return;
  }
  // Room for every word the lists hold, taken only as it is used: growing
  // by copies would touch twice the memory.
  constexpr std::uint64_t kMostReserved = 1u << 24;
  constexpr std::uint64_t kLettersReserved = 10;
  const std::uint64_t most = std::min(scores.mostWords(), kMostReserved);
  ends_.reserve(static_cast<std::size_t>(most));
  letters_.reserve(static_cast<std::size_t>(most * kLettersReserved));
}

bool WordRanking::hand(std::string_view word) {
  if (full()) return false;
  ++listed_;
  if (!lister_(word)) {
    stopped_ = true;
    return false;
  }
  return !full();
}

bool WordRanking::handFrom(int lowest) {
  for (int score = kHighestScore; score >= lowest; --score) {
    std::string& words = waiting_[static_cast<std::size_t>(score)];
    for (std::size_t at = 0; at < words.size();) {
      const std::size_t end = words.find('\0', at);
      if (!hand(std::string_view(words).substr(at, end - at))) return false;
      at = end + 1;
    }
    words.clear();
  }
  return true;
}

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
  if (score >= ceilings_[list]) return hand(word);
  waiting_[static_cast<std::size_t>(score)].append(word).push_back('\0');
  return true;
}

bool WordRanking::take(std::string_view word, std::size_t list) {
  if (keeps_) {
    if (listStarts_.empty() || listStarts_.back().list != list) listStarts_.push_back({list, ends_.size()});
    letters_.append(word);
    ends_.push_back(static_cast<std::uint32_t>(letters_.size()));
    return true;
  }
  // A list's repeats come one after the other in its order.
  if (list == lastList_ && word == lastWord_) return true;
  lastList_ = list;
  lastWord_.assign(word);
  if (severalLists_ && scores_.heldBefore(list, word)) return true;
  return alike_ ? takeScored(word, list) : hand(word);
}

void WordRanking::scoreKept() {
  const std::size_t count = ends_.size();
  keptScores_.assign(count, kDropped);
  // A part for each thread, cut where a section or a list ends.
  const std::size_t threads =
      count < kLeastThreadedScoring ? 1 : static_cast<std::size_t>(std::min(threads_, kMostScoringThreads));
  std::vector<std::size_t> cuts{0};
  const std::size_t share = std::max<std::size_t>(count / threads, 1);
  std::size_t from = 0;
  for (std::size_t i = 1; i < count; ++i) {
    const std::size_t before = from;
    listOf(i, from);
    const bool boundary = from != before || sectionOf(wordOf(i)) != sectionOf(wordOf(i - 1));
    if (boundary && i - cuts.back() >= share) cuts.push_back(i);
  }
  cuts.push_back(count);
  const auto scorePart = [&](std::size_t part) {
    WordListScores::InOrder scores(scores_);
    std::size_t from = 0;
    for (std::size_t i = cuts[part]; i < cuts[part + 1]; ++i) {
      const std::size_t list = listOf(i, from);
      // A list's repeats come one after the other in its order.
      if (listStarts_[from].first < i && isRepeat(i)) continue;
      const int score = scores.scoreIn(list, wordOf(i));
      if (score >= ranking_.minScore || severalLists_) keptScores_[i] = static_cast<std::uint8_t>(score);
    }
  };
  std::vector<std::jthread> helpers;
  std::size_t part = 1;
  for (; part + 1 < cuts.size(); ++part) {
    // No room for another thread: this one scores what is left.
    try {
      helpers.emplace_back(scorePart, part);
    } catch (const std::system_error&) {
      break;
    }
  }
  for (std::size_t rest = part; rest + 1 < cuts.size(); ++rest) scorePart(rest);
  if (cuts.size() > 1) scorePart(0);
}

template <typename Key>
void WordRanking::handRanked(const Key& key, std::size_t keys) {
  // A counting sort: the matches of one key keep the order they came in.
  std::vector<std::uint32_t> start(keys + 1, 0);
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    if (keptScores_[i] != kDropped) ++start[key(i) + 1];
  }
  for (std::size_t k = 1; k <= keys; ++k) start[k] += start[k - 1];
  std::vector<std::uint32_t> order(start[keys]);
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    if (keptScores_[i] != kDropped) order[start[key(i)]++] = static_cast<std::uint32_t>(i);
  }
  for (std::uint32_t i : order) {
    if (!hand(wordOf(i))) return;
  }
}

bool WordRanking::finish() {
  if (alike_ && !stopped_) handFrom(kLowestScore);
  if (!keeps_ || stopped_) return !stopped_;
  scoreKept();
  if (severalLists_) {
    // Words of earlier lists go; a word of several lists takes its highest score.
    std::size_t from = 0;
    for (std::size_t i = 0; i < ends_.size(); ++i) {
      const std::size_t list = listOf(i, from);
      if (keptScores_[i] == kDropped) continue;
      const std::string_view word = wordOf(i);
      const int best = scores_.heldBefore(list, word) ? -1 : scores_.bestScore(list, word, keptScores_[i]);
      keptScores_[i] = best < ranking_.minScore ? kDropped : static_cast<std::uint8_t>(best);
    }
  }
  if (!ranking_.ranked()) {
    for (std::size_t i = 0; i < ends_.size(); ++i) {
      if (keptScores_[i] != kDropped && !hand(wordOf(i))) break;
    }
  } else if (ranking_.order == RankOrder::Score) {
    handRanked([&](std::size_t i) -> std::size_t { return kHighestScore - keptScores_[i]; }, kHighestScore + 1);
  } else {
    handRanked([&](std::size_t i) -> std::size_t { return kMaxWordLength + 4 - wordOf(i).size(); }, kMaxWordLength + 5);
  }
  return !stopped_;
}

}  // namespace quandry

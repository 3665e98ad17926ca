#pragma once

#include <cstdint>

#include "dictionary/dictionary_damage.h"
#include "dictionary/engine_host.h"

/// What the searches of one caller share: the host that says whether to
/// stop, the count of candidate words between two questions, the readers
/// alive and the threads a search may spread over. The engine keeps none of
/// it itself, so that searches of different callers can run side by side.
namespace quandry {

/// The count of candidate words that decides when the host is asked
/// whether to stop: at every count that is a multiple of the reader's poll
/// interval (and at 0, after the 16-bit count wraps).
struct PollState {
  std::uint16_t pollCounter = 1;  // candidate words examined by all readers
  // Spares candidateAborts a division per word: the words left before the
  // next count due at `dueInterval`, valid while the count taken next is
  // `expectedCount` (no other interval or bulk count moved it meanwhile).
  std::uint16_t dueInterval = 0;
  std::uint16_t expectedCount = 0;
  std::uint32_t wordsUntilDue = 0;
};

/// Made by whoever runs searches and handed to each of them; the searches
/// of one context share its poll counter and its limit of open readers.
/// One thread uses a context at a time: a threaded search makes one for
/// each of its workers.
struct SearchContext {
  explicit SearchContext(EngineHost& searchHost, int searchThreads = 0) : host(searchHost), threads(searchThreads) {}
  SearchContext(const SearchContext&) = delete;
  SearchContext& operator=(const SearchContext&) = delete;

  /// The threads a search may use: `threads` (at most kMostSearchThreads),
  /// or defaultSearchThreads when 0 (search_threads.h).
  int threadCount() const;

  EngineHost& host;
  PollState poll;
  int openReaders = 0;  // reader objects alive
  int threads = 0;      // 0: the process's default
  /// The dictionaries the searches found damaged, each once, until the
  /// caller takes them (std::exchange) to name them.
  DamagedDictionaries damaged;
};

/// How many counts after `count` the next one due at the interval comes:
/// a multiple of the interval, or 0 after the counter wraps (0 if `count` is).
std::uint32_t countsUntilDue(std::uint16_t count, std::uint16_t pollInterval);

/// The words left before the next count due a poll at the interval, worked
/// out afresh when another interval or a bulk count moved the counter.
inline std::uint32_t& wordsUntilPoll(PollState& s, std::uint16_t pollInterval) {
  if (pollInterval != s.dueInterval || s.pollCounter != s.expectedCount) {
    s.dueInterval = pollInterval;
    s.wordsUntilDue = countsUntilDue(s.pollCounter, pollInterval);
    s.expectedCount = s.pollCounter;
  }
  return s.wordsUntilDue;
}

/// Counts one candidate word; true when its count was due a poll at this
/// interval (a multiple of it) and the host said stop.
inline bool candidateAborts(SearchContext& context, std::uint16_t pollInterval) {
  PollState& s = context.poll;
  std::uint32_t& untilPoll = wordsUntilPoll(s, pollInterval);
  const bool due = untilPoll == 0;
  s.expectedCount = ++s.pollCounter;
  untilPoll = due ? countsUntilDue(s.pollCounter, pollInterval) : untilPoll - 1;
  return due && context.host.stopRequested();
}

/// How many candidates can be counted from now on before one is due a poll
/// at the interval (0: the next one is).
inline std::uint32_t candidatesBeforePoll(SearchContext& context, std::uint16_t pollInterval) {
  return wordsUntilPoll(context.poll, pollInterval);
}

/// Counts `words` candidates, no more than candidatesBeforePoll said, as
/// that many calls of candidateAborts would (none of them polls).
inline void countCandidatesBeforePoll(SearchContext& context, std::uint32_t words) {
  PollState& s = context.poll;
  s.pollCounter = static_cast<std::uint16_t>(s.pollCounter + words);
  s.expectedCount = s.pollCounter;
  s.wordsUntilDue -= words;
}

/// Counts `words` candidates at once, as many calls of candidateAborts
/// would; the host is asked (once) when any of their counts was due.
bool candidatesAbort(SearchContext& context, std::uint32_t words, std::uint16_t pollInterval);

}  // namespace quandry

#pragma once

#include <cstdint>
#include <string_view>

#include "dictionary/dictionary_reader.h"
#include "dictionary/search_status.h"

namespace quandry {

/// The state all searches of one thread share.
struct SearchState {
  std::uint16_t pollCounter = 1;  // candidate words examined by all readers
  // Spares candidateAborts a division per word: the words left before the
  // next count due at `dueInterval`, valid while the count taken next is
  // `expectedCount` (no other interval or bulk count moved it meanwhile).
  std::uint16_t dueInterval = 0;
  std::uint16_t expectedCount = 0;
  std::uint32_t wordsUntilDue = 0;
};
SearchState& searchState();
/// Back to the start-up state (pollCounter 1).
void resetSearchState();

/// The next word of the reader's file that fits: a new search when `pattern`
/// is given, else the current search goes on. `word` needs kWordBufferSize
/// bytes. `source` (letters each usable once), `minimumLength` and
/// `startLetter` (0: the pattern's first character) count only for a new
/// search.
SearchStatus nextMatch(DictionaryReader& reader, char* word, SearchMode mode, const char* pattern,
                       std::string_view source, int minimumLength, char startLetter);

/// nextMatch with a new pattern (no Source or minimum length), reading from
/// the section of `length` and `letter` on rather than from the pattern's
/// first: one part of a file that several threads search.
SearchStatus nextMatchFromSection(DictionaryReader& reader, char* word, SearchMode mode, const char* pattern,
                                  int length, char letter);

/// Takes every waiting key; true when one of them was ESC.
bool escPressed();

/// How many counts after `count` the next one due at the interval comes:
/// a multiple of the interval, or 0 after the counter wraps (0 if `count` is).
std::uint32_t countsUntilDue(std::uint16_t count, std::uint16_t pollInterval);

/// The words left before the next count due a poll at the interval, worked
/// out afresh when another interval or a bulk count moved the counter.
inline std::uint32_t& wordsUntilPoll(SearchState& s, std::uint16_t pollInterval) {
  if (pollInterval != s.dueInterval || s.pollCounter != s.expectedCount) {
    s.dueInterval = pollInterval;
    s.wordsUntilDue = countsUntilDue(s.pollCounter, pollInterval);
    s.expectedCount = s.pollCounter;
  }
  return s.wordsUntilDue;
}

/// Counts one candidate word in pollCounter; true when its count was due
/// for a keyboard poll at this interval (a multiple of it) and ESC was pressed.
inline bool candidateAborts(std::uint16_t pollInterval) {
  SearchState& s = searchState();
  std::uint32_t& untilPoll = wordsUntilPoll(s, pollInterval);
  const bool due = untilPoll == 0;
  s.expectedCount = ++s.pollCounter;
  untilPoll = due ? countsUntilDue(s.pollCounter, pollInterval) : untilPoll - 1;
  return due && escPressed();
}

/// How many candidates can be counted from now on before one is due a
/// keyboard poll at the interval (0: the next one is).
inline std::uint32_t candidatesBeforePoll(std::uint16_t pollInterval) {
  return wordsUntilPoll(searchState(), pollInterval);
}

/// Counts `words` candidates, no more than candidatesBeforePoll said, as
/// that many calls of candidateAborts would (none of them polls).
inline void countCandidatesBeforePoll(std::uint32_t words) {
  SearchState& s = searchState();
  s.pollCounter = static_cast<std::uint16_t>(s.pollCounter + words);
  s.expectedCount = s.pollCounter;
  s.wordsUntilDue -= words;
}

/// Counts `words` candidates at once, as many calls of candidateAborts
/// would; the keyboard is polled (once) when any of their counts was due.
bool candidatesAbort(std::uint32_t words, std::uint16_t pollInterval);

}  // namespace quandry

#pragma once

#include <cstdint>
#include <string_view>

#include "dictionary/dictionary_reader.h"
#include "dictionary/search_status.h"

namespace quandry {

/// The state all searches share.
struct SearchState {
  std::uint16_t pollCounter = 1;  // candidate words examined by all readers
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

/// Takes every waiting key; true when one of them was ESC.
bool escPressed();

/// Counts one candidate word in pollCounter; true when its count was due
/// for a keyboard poll at this interval and ESC was pressed.
inline bool candidateAborts(std::uint16_t pollInterval) {
  const std::uint16_t count = searchState().pollCounter++;
  const bool due = pollInterval == 0 ? count == 0 : count % pollInterval == 0;
  return due && escPressed();
}

/// Counts `words` candidates at once, as many calls of candidateAborts
/// would; the keyboard is polled (once) when any of their counts was due.
bool candidatesAbort(std::uint32_t words, std::uint16_t pollInterval);

}  // namespace quandry

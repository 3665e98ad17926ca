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

}  // namespace quandry

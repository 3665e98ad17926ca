#pragma once

#include <functional>
#include <string_view>

#include "dictionary/search_context.h"
#include "dictionary/search_status.h"
#include "dictionary/word_list_files.h"
#include "dictionary/word_place.h"
#include "search/search_outcome.h"

/// The one walk over the word lists that every single-word search makes:
/// each dictionary of the data folder in name order, then the user
/// dictionary, so every caller sees the same matches in the same order.
namespace quandry {

/// What the walk does after a match.
enum class MatchAction {
  Continue,    // on to the next match
  SkipFile,    // nothing more from this file
  StopSearch,  // end the whole search: ListingStopped
};

/// Decides, for each match, how the walk goes on. The word's letters are
/// followed by a '\0', so that its data() is a C string too.
using MatchHandler = std::function<MatchAction(std::string_view word)>;
/// A MatchHandler also told where each word stands in its file (WordPlace;
/// not known in the user dictionary), to look up what lies beside the
/// file of it without finding the word again.
using PlacedMatchHandler = std::function<MatchAction(std::string_view word, const WordPlace& place)>;

/// Hands a match to either kind of handler; a MatchHandler is not told its place.
inline MatchAction handMatch(const MatchHandler& handler, std::string_view word, const WordPlace&) {
  return handler(word);
}
inline MatchAction handMatch(const PlacedMatchHandler& handler, std::string_view word, const WordPlace& place) {
  return handler(word, place);
}

/// Runs the search over every word list of the folder. `pattern` is
/// expanded and lower-cased; `minimumLength` applies to the dictionaries only.
/// The dictionaries found damaged on the way go to the context's `damaged`.
SearchOutcome searchWordLists(const DataFolder& folder, SearchContext& context, SearchMode mode, const char* pattern,
                              int minimumLength, const MatchHandler& handler);
/// The same over the word lists already found in the folder.
SearchOutcome searchWordLists(const DataFolder& folder, const WordLists& lists, SearchContext& context, SearchMode mode,
                              const char* pattern, int minimumLength, const MatchHandler& handler);
/// The same, handing each match on with its place.
SearchOutcome searchWordLists(const DataFolder& folder, const WordLists& lists, SearchContext& context, SearchMode mode,
                              const char* pattern, int minimumLength, const PlacedMatchHandler& handler);

}  // namespace quandry

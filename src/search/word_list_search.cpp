/*
 * Walks the word lists one file at a time and hands each match to the caller's handler, whose
 * answer steers the walk. A dictionary is first offered to the search in parts and read by one
 * reader when that declines; damage met on the way is noted in the context. The first outcome
 * other than Completed ends the walk, so the user dictionary, read last, is reached only when
 * every dictionary completed. Both kinds of handler share the same templates, and handMatch
 * settles the difference.
 */
#include "search/word_list_search.h"

#include <optional>
#include <string>

#include "dictionary/dictionary_damage.h"
#include "dictionary/dictionary_reader.h"
#include "dictionary/word_list_files.h"
#include "dictionary/word_search.h"
#include "platform/data_folder.h"
#include "search/word_list_parts.h"

namespace quandry {
namespace {

// Searches one file to its end, or until the handler says otherwise.
template <typename Handler>
SearchOutcome searchFile(DictionaryReader& reader, SearchMode mode, const char* pattern, int minimumLength,
                         const Handler& handler) {
  char word[kWordBufferSize];
  WordSearch search(reader, WordQuery{mode, pattern, "", minimumLength, 0});
  SearchStatus status = search.next(word);
  for (; status == SearchStatus::Found; status = search.next(word)) {
    // The view points into `word`, which the next search.next call writes over, so a handler has
    // to copy whatever it keeps.
    const MatchAction action =
        handMatch(handler, std::string_view(word, static_cast<std::size_t>(reader.foundLength())), search.place());
    if (action == MatchAction::StopSearch) return SearchOutcome::ListingStopped;
    // The status is still Found here, so the return below gives Completed and the walk goes on to
    // the next file.
    if (action == MatchAction::SkipFile) break;
  }
  return status == SearchStatus::Aborted ? SearchOutcome::Aborted : SearchOutcome::Completed;
}

template <typename Handler>
SearchOutcome searchLists(const DataFolder& folder, const WordLists& lists, SearchContext& context, SearchMode mode,
                          const char* pattern, int minimumLength, const Handler& handler) {
  for (const std::string& name : lists.dictionaries) {
    const std::string path = folder.pathOf(name);
    // Lives for one turn of the loop, so its file is closed before the next dictionary is opened.
    DictionaryReader reader(context, path.c_str(), kSearchBufferSize);
    bool metDamage = false;
    const std::optional<SearchOutcome> inParts =
        searchFileInParts(reader, context, mode, pattern, minimumLength, handler, kLeastPartBytes, &metDamage);
    const SearchOutcome outcome = inParts ? *inParts : searchFile(reader, mode, pattern, minimumLength, handler);
    // After a search in parts the flag already speaks for the readers of the parts; only when
    // `reader` did the search itself is it the one to ask.
    if (!inParts) metDamage = readerMetDamage(reader);
    // An index that does not fit its file is damage whatever the search read of it.
    if (const std::optional<LexCheck> damage = damageOf(path, reader, metDamage))
      noteDamage(context.damaged, name, *damage);
    // Tested after the damage is noted, so a search stopped within a damaged file still reports
    // it.
    if (outcome != SearchOutcome::Completed) return outcome;
  }
  if (!lists.user) return SearchOutcome::Completed;
  UserDictionaryReader reader(context, folder.pathOf(*lists.user).c_str(), kSmallBufferSize);
  return searchFile(reader, mode, pattern, 0, handler);
}

}  // namespace

SearchOutcome searchWordLists(const DataFolder& folder, SearchContext& context, SearchMode mode, const char* pattern,
                              int minimumLength, const MatchHandler& handler) {
  return searchWordLists(folder, findWordLists(folder, context.host), context, mode, pattern, minimumLength, handler);
}

SearchOutcome searchWordLists(const DataFolder& folder, const WordLists& lists, SearchContext& context, SearchMode mode,
                              const char* pattern, int minimumLength, const MatchHandler& handler) {
  return searchLists(folder, lists, context, mode, pattern, minimumLength, handler);
}

// A lambda picks its overload by its parameters, since std::function accepts only what it can
// call: one that takes a word and a place comes here, one that takes a word alone goes to the
// overload above.
SearchOutcome searchWordLists(const DataFolder& folder, const WordLists& lists, SearchContext& context, SearchMode mode,
                              const char* pattern, int minimumLength, const PlacedMatchHandler& handler) {
  return searchLists(folder, lists, context, mode, pattern, minimumLength, handler);
}

}  // namespace quandry

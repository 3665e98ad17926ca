#include "search/word_list_search.h"

#include <optional>
#include <string>

#include "dictionary/dictionary_reader.h"
#include "dictionary/word_list_files.h"
#include "dictionary/word_search.h"
#include "platform/data_folder.h"
#include "search/word_list_parts.h"

namespace quandry {
namespace {

// Searches one file to its end, or until the handler says otherwise.
void searchFile(DictionaryReader& reader, SearchMode mode, const char* pattern, int minimumLength,
                const MatchHandler& handler, WordListOutcome& outcome) {
  char word[kWordBufferSize];
  WordSearch search(reader, WordQuery{mode, pattern, "", minimumLength, 0});
  outcome.status = search.next(word);
  while (outcome.status == SearchStatus::Found) {
    const MatchAction action = handler(std::string_view(word, static_cast<std::size_t>(reader.foundLength())));
    if (action == MatchAction::StopSearch) {
      outcome.status = SearchStatus::Aborted;
      outcome.stopped = true;
      return;
    }
    if (action == MatchAction::SkipFile) return;
    outcome.status = search.next(word);
  }
}

}  // namespace

WordListOutcome searchWordLists(const DataFolder& folder, SearchContext& context, SearchMode mode, const char* pattern,
                                int minimumLength, const MatchHandler& handler) {
  return searchWordLists(folder, findWordLists(folder, context.host), context, mode, pattern, minimumLength, handler);
}

WordListOutcome searchWordLists(const DataFolder& folder, const WordLists& lists, SearchContext& context,
                                SearchMode mode, const char* pattern, int minimumLength, const MatchHandler& handler) {
  WordListOutcome outcome;
  for (const std::string& name : lists.dictionaries) {
    if (outcome.status == SearchStatus::Aborted) break;
    const std::string path = folder.pathOf(name);
    DictionaryReader reader(context, path.c_str(), kSearchBufferSize);
    if (std::optional<WordListOutcome> inParts =
            searchFileInParts(reader, context, mode, pattern, minimumLength, handler)) {
      outcome = *inParts;
      continue;
    }
    searchFile(reader, mode, pattern, minimumLength, handler, outcome);
  }
  if (outcome.status == SearchStatus::Aborted) return outcome;
  if (lists.user) {
    UserDictionaryReader reader(context, folder.pathOf(*lists.user).c_str(), kSmallBufferSize);
    searchFile(reader, mode, pattern, 0, handler, outcome);
  }
  return outcome;
}

}  // namespace quandry

#include "search/word_list_search.h"

#include <optional>
#include <string>

#include "dictionary/dictionary_reader.h"
#include "dictionary/next_match.h"
#include "dictionary/word_list_files.h"
#include "platform/data_folder.h"
#include "search/word_list_parts.h"

namespace quandry {
namespace {

// Searches one file to its end, or until the handler says otherwise.
void searchFile(DictionaryReader& reader, SearchMode mode, const char* pattern, int minimumLength,
                const MatchHandler& handler, WordListOutcome& outcome) {
  char word[kWordBufferSize];
  outcome.status = nextMatch(reader, word, mode, pattern, "", minimumLength, 0);
  while (outcome.status == SearchStatus::Found) {
    const MatchAction action = handler(std::string_view(word, static_cast<std::size_t>(reader.foundLength())));
    if (action == MatchAction::StopSearch) {
      outcome.status = SearchStatus::Aborted;
      outcome.stopped = true;
      return;
    }
    if (action == MatchAction::SkipFile) return;
    outcome.status = nextMatch(reader, word, mode, nullptr, "", 0, 0);
  }
}

}  // namespace

WordListOutcome searchWordLists(const DataFolder& folder, SearchMode mode, const char* pattern, int minimumLength,
                                const MatchHandler& handler) {
  return searchWordLists(folder, findWordLists(folder), mode, pattern, minimumLength, handler);
}

WordListOutcome searchWordLists(const DataFolder& folder, const WordLists& lists, SearchMode mode, const char* pattern,
                                int minimumLength, const MatchHandler& handler) {
  WordListOutcome outcome;
  for (const std::string& name : lists.dictionaries) {
    if (outcome.status == SearchStatus::Aborted) break;
    const std::string path = folder.pathOf(name);
    DictionaryReader reader(path.c_str(), kSearchBufferSize);
    if (std::optional<WordListOutcome> inParts = searchFileInParts(reader, mode, pattern, minimumLength, handler)) {
      outcome = *inParts;
      continue;
    }
    searchFile(reader, mode, pattern, minimumLength, handler, outcome);
  }
  if (outcome.status == SearchStatus::Aborted) return outcome;
  if (lists.user) {
    UserDictionaryReader reader(folder.pathOf(*lists.user).c_str(), kSmallBufferSize);
    searchFile(reader, mode, pattern, 0, handler, outcome);
  }
  return outcome;
}

}  // namespace quandry

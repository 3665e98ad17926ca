#include "dictionary/subsets.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/lex_writer.h"
#include "dictionary/next_match.h"
#include "platform/dos_files.h"
#include "platform/subset_folder.h"

namespace quandry {
namespace {

SubsetState state;

/// Copies the words of one dictionary that fit the Source into `file`.
int writeSubset(std::FILE* file, DictionaryReader& reader, std::string_view source) {
  LexWriter writer(file);
  char word[kWordBufferSize];
  bool failed = false;
  SearchStatus status = nextMatch(reader, word, SearchMode::PatternSearch, "*", source, 0, 0);
  while (status == SearchStatus::Found && !failed) {
    failed = writer.addWord(word) == WriteResult::WriteFailed;
    status = nextMatch(reader, word, SearchMode::PatternSearch, nullptr, "", 0, 0);
  }
  if (status == SearchStatus::Aborted) {
    writer.abandon();
    return kSubsetBuildAborted;
  }
  if (failed || !writer.finish()) return kSubsetNotCreated;
  return kSubsetsReady;
}

}  // namespace

SubsetState& subsetState() { return state; }
void resetSubsetState() { state = SubsetState{}; }

std::string subsetFileName(std::string_view dictionaryName) {
  std::size_t dot = dictionaryName.rfind('.');
  std::string name(dictionaryName.substr(0, dot));
  name += ".{}";
  return name;
}

int buildSubsets(std::string_view source) {
  if (source == state.lastSubsetSource) return kSubsetsReady;
  const std::optional<std::string> folder = subsetFolderPrefix();
  if (!folder) return kSubsetNotCreated;
  for (const std::string& dictionary : findFilesWithExtension("lex")) {
    const std::string subset = *folder + subsetFileName(dictionary);
    deleteFile(subset);
    DictionaryReader reader(dictionary.c_str(), kSearchBufferSize);
    std::FILE* file = createFile(subset, "wb");
    if (file == nullptr) return kSubsetNotCreated;
    int result = writeSubset(file, reader, source);
    if (std::fclose(file) != 0 && result == kSubsetsReady) result = kSubsetNotCreated;
    if (result != kSubsetsReady) return result;
  }
  state.lastSubsetSource.assign(source);
  return kSubsetsReady;
}

}  // namespace quandry

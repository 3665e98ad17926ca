#include "dictionary/subsets.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/engine_host.h"
#include "dictionary/lex_writer.h"
#include "dictionary/next_match.h"
#include "dictionary/word_list_files.h"
#include "platform/data_folder.h"
#include "platform/dos_files.h"

namespace quandry {
namespace {

SubsetState state;

/// Copies the words of one dictionary that fit the Source into `file`.
SubsetBuild writeSubset(std::FILE* file, DictionaryReader& reader, std::string_view source) {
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
    return SubsetBuild::Aborted;
  }
  if (failed || !writer.finish()) return SubsetBuild::NotCreated;
  return SubsetBuild::Ready;
}

}  // namespace

SubsetState& subsetState() { return state; }
void resetSubsetState() { state = SubsetState{}; }

std::string subsetFileName(std::string_view dictionaryName) {
  const std::string_view file = fileNameOf(dictionaryName);
  std::string name(file.substr(0, file.rfind('.')));
  name += ".{}";
  return name;
}

std::vector<std::string> subsetFilesOf(const DataFolder& folder, const std::vector<std::string>& dictionaries) {
  const std::string prefix = folder.subsetPrefix().value_or("");
  std::vector<std::string> subsets;
  for (const std::string& dictionary : dictionaries) subsets.push_back(prefix + subsetFileName(dictionary));
  return subsets;
}

QUANDRY_NO_VPTR_CHECK SubsetBuild buildSubsets(DataFolder& folder, std::string_view source) {
  if (source == state.lastSubsetSource) return SubsetBuild::Ready;
  const std::optional<std::string> prefix = folder.subsetPrefix();
  if (!prefix) return SubsetBuild::NotCreated;
  for (const std::string& dictionary : dictionaryFiles(folder)) {
    const std::string subset = *prefix + subsetFileName(dictionary);
    folder.remove(subset);
    DictionaryReader reader(folder.pathOf(dictionary).c_str(), kSearchBufferSize);
    std::FILE* file = folder.create(subset, "wb");
    // Short of handles the subset is not read-only: that is the end the readers report.
    if (file == nullptr && isNoFileHandlesError(errno)) endForWantOfFileHandles();
    if (file == nullptr) return SubsetBuild::NotCreated;
    SubsetBuild result = writeSubset(file, reader, source);
    if (std::fclose(file) != 0 && result == SubsetBuild::Ready) result = SubsetBuild::NotCreated;
    if (result != SubsetBuild::Ready) return result;
  }
  state.lastSubsetSource.assign(source);
  return SubsetBuild::Ready;
}

}  // namespace quandry

#include "dictionary/subsets.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/engine_host.h"
#include "dictionary/lex_writer.h"
#include "dictionary/word_list_files.h"
#include "dictionary/word_search.h"
#include "platform/data_folder.h"
#include "platform/dos_files.h"

namespace quandry {
namespace {

// Tries at a name someone keeps putting a file or link at, before giving up.
constexpr int kCreateTries = 4;

/// Copies the words of one dictionary that fit the Source into `file`.
SubsetBuild writeSubset(std::FILE* file, DictionaryReader& reader, std::string_view source) {
  LexWriter writer(file);
  char word[kWordBufferSize];
  bool failed = false;
  WordSearch search(reader, WordQuery{SearchMode::PatternSearch, "*", source, 0, 0});
  SearchStatus status = search.next(word);
  while (status == SearchStatus::Found && !failed) {
    failed = writer.addWord(word) == WriteResult::WriteFailed;
    status = search.next(word);
  }
  if (status == SearchStatus::Aborted) {
    writer.abandon();
    return SubsetBuild::Aborted;
  }
  if (failed || !writer.finish()) return SubsetBuild::NotCreated;
  return SubsetBuild::Ready;
}

/// A new file at the name, whatever was there (a read-only file stays, and
/// the subset is then not created).
QUANDRY_NO_VPTR_CHECK std::FILE* createAfresh(DataFolder& folder, const std::string& subset) {
  for (int attempt = 0; attempt < kCreateTries; ++attempt) {
    folder.remove(subset);
    if (std::FILE* file = folder.createSubsetFile(subset)) return file;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

/// Builds one subset and records it; the identity is taken from the file
/// written, before it is closed.
QUANDRY_NO_VPTR_CHECK SubsetBuild buildOne(DataFolder& folder, SearchContext& context, const std::string& dictionary,
                                           const std::string& subset, std::string_view source, SubsetRecord& record) {
  const std::optional<FileIdentity> dictionaryIdentity = folder.identityOf(dictionary, true);
  DictionaryReader reader(context, folder.pathOf(dictionary).c_str(), kSearchBufferSize);
  std::FILE* file = createAfresh(folder, subset);
  // Short of handles the subset is not read-only: that is the end the readers report.
  if (file == nullptr && isNoFileHandlesError(errno)) endForWantOfFileHandles(context.host);
  if (file == nullptr) return SubsetBuild::NotCreated;
  SubsetBuild result = writeSubset(file, reader, source);
  const std::optional<FileIdentity> written =
      std::fflush(file) == 0 ? identityOfOpenFile(::fileno(file)) : std::nullopt;
  if (std::fclose(file) != 0 || !written) {
    if (result == SubsetBuild::Ready) result = SubsetBuild::NotCreated;
  }
  std::optional<LexCheck> damage = damageOf(folder.pathOf(dictionary), reader);
  record.built.push_back(
      BuiltSubset{dictionary, dictionaryIdentity, subset, written.value_or(FileIdentity{}), std::move(damage)});
  return result;
}

/// The damage the build met in the subsets' dictionaries, to the context:
/// a search that finds the subsets built names them as one that builds them.
void noteBuildDamage(SearchContext& context, const SubsetRecord& record) {
  for (const BuiltSubset& built : record.built) {
    if (built.damage) noteDamage(context.damaged, built.dictionary, *built.damage);
  }
}

/// True when the subsets on disk are the ones the last build wrote for
/// exactly these dictionaries, and nothing of either has changed since.
QUANDRY_NO_VPTR_CHECK bool builtSubsetsHold(const DataFolder& folder, const std::string& prefix,
                                            const std::vector<std::string>& dictionaries, const SubsetRecord& record) {
  if (!record.complete || prefix != record.builtWithPrefix || dictionaries.size() != record.built.size()) return false;
  for (std::size_t i = 0; i < dictionaries.size(); ++i) {
    const BuiltSubset& built = record.built[i];
    if (built.dictionary != dictionaries[i] || folder.identityOf(built.dictionary, true) != built.dictionaryIdentity ||
        folder.identityOf(built.subset, false) != built.subsetIdentity) {
      return false;
    }
  }
  return true;
}

}  // namespace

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

QUANDRY_NO_VPTR_CHECK SubsetBuild buildSubsets(DataFolder& folder, SearchContext& context, std::string_view source,
                                               SubsetRecord& record) {
  const std::optional<std::string> prefix = folder.subsetPrefix();
  if (!prefix) return SubsetBuild::NoFolder;
  const std::vector<std::string> dictionaries = dictionaryFiles(folder, context.host);
  if (source == record.source && builtSubsetsHold(folder, *prefix, dictionaries, record)) {
    noteBuildDamage(context, record);
    return SubsetBuild::Ready;
  }
  // The subsets of dictionaries gone since the last build go; the others are rewritten.
  for (const BuiltSubset& built : record.built) {
    if (std::find(dictionaries.begin(), dictionaries.end(), built.dictionary) == dictionaries.end()) {
      folder.remove(built.subset);
    }
  }
  record.built.clear();
  record.complete = false;
  record.builtWithPrefix = *prefix;
  for (const std::string& dictionary : dictionaries) {
    const SubsetBuild result =
        buildOne(folder, context, dictionary, *prefix + subsetFileName(dictionary), source, record);
    if (result != SubsetBuild::Ready) return result;
  }
  record.complete = true;
  // A subset put in place of one just written is not read as this build's.
  if (!builtSubsetsHold(folder, *prefix, dictionaries, record)) {
    record.complete = false;
    return SubsetBuild::NotCreated;
  }
  record.source.assign(source);
  noteBuildDamage(context, record);
  return SubsetBuild::Ready;
}

}  // namespace quandry

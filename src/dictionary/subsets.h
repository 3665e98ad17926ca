#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_damage.h"
#include "platform/file_identity.h"

/// The dictionary subsets: for a Source, copies of the dictionaries that hold
/// only the words its letters can make, which the phrase search reads instead.
namespace quandry {

class DataFolder;
struct SearchContext;

/// What became of a subset build.
enum class SubsetBuild {
  Ready,       // every dictionary has its subset
  NotCreated,  // a subset file could not be created or written
  NoFolder,    // the private folder for the subsets could not be made
  Aborted,     // ESC was pressed during the build
};

/// One subset on disk and the dictionary it was built from, each as it was
/// then.
struct BuiltSubset {
  std::string dictionary;
  std::optional<FileIdentity> dictionaryIdentity;  // nullopt: it could not be read
  std::string subset;
  FileIdentity subsetIdentity;
  std::optional<LexCheck> damage;  // what the build met wrong in the dictionary
};

/// What the subsets on disk were built for, kept by the caller for as long
/// as they last (the screens for the run, a command for itself), so that a
/// search of the same Source builds none again.
struct SubsetRecord {
  std::string source;  // Source letters of the last complete build; empty: none
  // What the last build wrote, complete or not: subsets left half rewritten
  // are never taken for built ones, and the next build removes them all.
  std::string builtWithPrefix;
  std::vector<BuiltSubset> built;
  bool complete = false;
};

/// The subset file of a dictionary: its file name (without the folder)
/// with the extension ".{}" in place of the last one ("master.lex" gives
/// "master.{}").
std::string subsetFileName(std::string_view dictionaryName);

/// The names of the subset files of the dictionaries, in the dictionaries'
/// order, where the folder keeps this process's subsets.
std::vector<std::string> subsetFilesOf(const DataFolder& folder, const std::vector<std::string>& dictionaries);

/// Writes for every dictionary of the folder a subset file that holds only
/// the words the Source letters can make, where the folder keeps this
/// process's subsets (platform/subset_folder.h on disk); does nothing when
/// `record` says the subsets of these letters are already there: built by
/// this process from the dictionaries the folder holds now, each of them
/// unchanged since, and each subset still the file it wrote. The record
/// takes what this build writes.
/// The dictionaries found damaged, when the subsets are built or found built
/// from them, go to the context's `damaged`.
SubsetBuild buildSubsets(DataFolder& folder, SearchContext& context, std::string_view source, SubsetRecord& record);

}  // namespace quandry

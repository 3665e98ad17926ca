#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The dictionary subsets: for a Source, copies of the dictionaries that hold
/// only the words its letters can make, which the phrase search reads instead.
namespace quandry {

class DataFolder;

/// What became of a subset build.
enum class SubsetBuild {
  Ready,       // every dictionary has its subset
  NotCreated,  // a subset file could not be created or written
  Aborted,     // ESC was pressed during the build
};

/// The state the subset builder keeps for the whole run.
struct SubsetState {
  std::string lastSubsetSource;  // Source letters of the subsets on disk
};
SubsetState& subsetState();
/// Back to the start-up state (no subsets built).
void resetSubsetState();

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
/// the subsets of these letters are already there.
SubsetBuild buildSubsets(DataFolder& folder, std::string_view source);

}  // namespace quandry

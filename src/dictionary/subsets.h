#pragma once

#include <string>
#include <string_view>

namespace quandry {

/// What became of a subset build.
inline constexpr int kSubsetsReady = 0;          // every dictionary has its subset
inline constexpr int kSubsetNotCreated = -1;     // a subset file could not be created or written
inline constexpr int kSubsetBuildAborted = -2;   // ESC was pressed during the build

/// The state the subset builder keeps for the whole run.
struct SubsetState {
  std::string lastSubsetSource;  // Source letters of the subsets on disk
};
SubsetState& subsetState();
/// Back to the start-up state (no subsets built).
void resetSubsetState();

/// The subset file of a dictionary: its name with the extension ".{}" in
/// place of the last one ("master.lex" gives "master.{}").
std::string subsetFileName(std::string_view dictionaryName);

/// Writes for every "*.lex" of the current directory a subset file that
/// holds only the words the Source letters can make, in this process's subset
/// folder (platform/subset_folder.h); does nothing when the subsets of these
/// letters are already on disk.
int buildSubsets(std::string_view source);

}  // namespace quandry

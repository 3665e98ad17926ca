#pragma once

#include <optional>
#include <string>

/// Where this process keeps its dictionary subset files, so that programs
/// side by side in one data folder never read, rewrite or remove each other's.
/// The program that holds the data folder's subset lock keeps them there, as
/// "master.{}" beside "master.lex"; any other keeps them in a private folder.
namespace quandry {

/// The lock file in the data folder, held for the life of the program that
/// keeps its subsets there.
inline constexpr char kSubsetLockName[] = ".quandry.lock";

/// Takes the data folder's subset lock for the rest of the run. True when it
/// is ours (or no lock file can be made there, as in a read-only folder: the
/// folder is then used as it always was); false when another live program
/// holds it, and the subsets go to a private folder from now on.
bool claimDataFolderSubsets();

/// From now on the subsets go to a private folder (quandry-cli always).
void usePrivateSubsetFolder();

/// True while the subsets live in the data folder.
bool subsetsInDataFolder();

/// What goes before a subset file's name: "" in the data folder, else the
/// private folder's path and "/", the folder made on the first call. nullopt
/// when it cannot be made.
std::optional<std::string> subsetFolderPrefix();

/// Removes this process's subsets: in the data folder every "*.{}" when
/// "master.{}" exists (and the lock goes); a private folder whole. Allocates
/// nothing and is async-signal-safe, for every way out.
void removeOwnSubsets();

/// Back to the start-up state (tests): the lock dropped, a private folder
/// removed, the subsets in the data folder.
void resetSubsetFolder();

}  // namespace quandry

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

/// The start of a private subset folder's name, in $TMPDIR (else /tmp).
inline constexpr char kPrivateSubsetFolderPrefix[] = "quandry-subsets.";

/// Takes the data folder's subset lock for the rest of the run. True when it
/// is ours; false when the subsets go to a private folder from now on:
/// another live program holds it, or it cannot be had at all (no lock file
/// can be made or locked, or the folder is read-only), for the subsets are
/// never shared without it.
bool claimDataFolderSubsets();

/// From now on the subsets go to a private folder (quandry-cli always).
void usePrivateSubsetFolder();

/// True while the subsets live in the data folder.
bool subsetsInDataFolder();

/// What goes before a subset file's name: "" in the data folder, else the
/// private folder's path and "/", the folder made on the first call (when
/// the private folders of programs that ended are removed). nullopt when it
/// cannot be made (privateFolderProblem says why).
std::optional<std::string> subsetFolderPrefix();

/// Why the private folder could not be made: the folder it was to be made
/// in, and errno (0 when nothing went wrong).
struct PrivateFolderProblem {
  std::string base;
  int error = 0;
};
PrivateFolderProblem privateFolderProblem();

/// Remembers a subset file this process writes (as the prefix names it),
/// for removeOwnSubsets.
void noteSubsetFile(const char* name);

/// Removes the private subset folders in `base` that no live program holds.
void removeStaleSubsetFolders(const std::string& base);

/// Removes this process's subsets: in the data folder the ones it wrote, and
/// every "*.{}" while "master.{}" is there (and the lock goes); a private
/// folder whole. Allocates nothing and is
/// async-signal-safe, for every way out.
void removeOwnSubsets();

/// Back to the start-up state (tests): the lock dropped, a private folder
/// removed, the subsets in the data folder.
void resetSubsetFolder();

}  // namespace quandry

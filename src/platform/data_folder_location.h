#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/// Which folder is the data folder, the one that holds the dictionaries, the
/// user dictionary and the subset files: `-C DIR` where a program takes it;
/// else the current directory when it already holds a "*.lex" or
/// "quandry.usr"; else the personal folder `$XDG_DATA_HOME/quandry`, made
/// when missing and given a copy of the installed default dictionary.
namespace quandry {

/// What the choice depends on besides the current directory.
struct DataFolderEnvironment {
  std::string home;         // $HOME, or the password entry's home
  std::string xdgDataHome;  // $XDG_DATA_HOME (used only when absolute)
  std::string xdgDataDirs;  // $XDG_DATA_DIRS (empty: /usr/local/share:/usr/share)
  // The running program; left empty, /proc/self/exe is read when the
  // installed dictionary is looked for (not at every start: reading that
  // link costs a new process some 20 µs).
  std::string programPath;

  /// The environment of this process.
  static DataFolderEnvironment ofThisProcess();
};

/// What went wrong while the folder was chosen.
enum class DataFolderProblem {
  None,
  NoSuchFolder,   // the folder asked for cannot be entered
  NoFileHandles,  // no file handle was free to look into the current directory
  CannotCreate,   // the personal folder cannot be made or entered
  CannotSeed,     // the default dictionary cannot be copied into it
};

/// The folder chosen, now the current directory, and any problem met.
struct DataFolderChoice {
  std::string path;  // the folder the program works in
  DataFolderProblem problem = DataFolderProblem::None;
  std::string problemFolder;  // the folder the problem is about
  int error = 0;              // errno of the problem
};

/// `$XDG_DATA_HOME/quandry`, or `~/.local/share/quandry`.
std::string personalDataFolder(const DataFolderEnvironment& environment);

/// The installed default dictionary: `share/quandry/master.lex` beside the
/// program's installation, else in the first folder of `$XDG_DATA_DIRS`
/// that holds one.
std::optional<std::string> installedDictionary(const DataFolderEnvironment& environment);

/// Chooses the data folder and makes it the current directory. `asked` is
/// the folder given on the command line (empty: none). When the personal
/// folder cannot be made or seeded, the installed dictionary's own folder
/// is used instead, so that searches still run.
DataFolderChoice enterDataFolder(const std::string& asked, const DataFolderEnvironment& environment);

/// A path cut at the front to at most `limit` characters, for a box.
std::string shortenedPath(const std::string& path, std::size_t limit);

/// The widest text a centred message box holds beside its frame.
inline constexpr std::size_t kBoxTextLimit = 70;

/// The lines of a message box about the problem (none for None).
std::vector<std::string> dataFolderProblemLines(const DataFolderChoice& folder);

}  // namespace quandry

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/// Which folder is the data folder, the one that holds what is the user's
/// (the user dictionary, dictionaries of the user's own, subset files):
/// `-C DIR` where a program takes it; else `$QUANDRY_DIR` when it is set;
/// else the personal folder `$XDG_DATA_HOME/quandry`, made when missing.
/// The current directory counts only when named. The installed
/// dictionaries are read where they lie, beside the data folder's own.
namespace quandry {

/// What the choice depends on.
struct DataFolderEnvironment {
  std::string home;         // $HOME, or the password entry's home
  std::string quandryDir;   // $QUANDRY_DIR
  std::string xdgDataHome;  // $XDG_DATA_HOME (used only when absolute)
  std::string xdgDataDirs;  // $XDG_DATA_DIRS (empty: /usr/local/share:/usr/share)
  // The running program; left empty, /proc/self/exe is read.
  std::string programPath;

  /// The environment of this process.
  static DataFolderEnvironment ofThisProcess();
};

/// What went wrong while the folder was chosen.
enum class DataFolderProblem {
  None,
  NoSuchFolder,  // the folder named (-C, $QUANDRY_DIR) cannot be entered: nothing can go on
  CannotCreate,  // the personal folder cannot be made or entered: no data folder
};

/// A "master.lex" of the data folder that the installed one is read instead of.
enum class SetAsideCopy {
  None,       // there is none
  Identical,  // the same bytes as the installed one: an earlier version's copy
  Differs,    // other bytes: an older copy, or the user's own
};

/// The folder chosen, now the current directory, and any problem met.
struct DataFolderChoice {
  std::string path;             // the data folder; empty when there is none
  std::string installedFolder;  // the installed dictionaries' folder; empty when none was found
  DataFolderProblem problem = DataFolderProblem::None;
  std::string problemFolder;  // the folder the problem is about
  int error = 0;              // errno of the problem
  SetAsideCopy setAside = SetAsideCopy::None;
  std::string setAsidePath;  // the data folder's "master.lex" left aside
};

/// `$XDG_DATA_HOME/quandry`, or `~/.local/share/quandry`.
std::string personalDataFolder(const DataFolderEnvironment& environment);

/// The folder of the installed dictionaries: `share/quandry` beside the
/// program's installation, else the first `$XDG_DATA_DIRS/quandry`, that
/// holds the default dictionary "master.lex".
std::optional<std::string> installedDictionaryFolder(const DataFolderEnvironment& environment);

/// Chooses the data folder, makes it the current directory and tells the
/// disk folder where the word lists are (WordListPlaces). `asked` is the
/// folder given on the command line (empty: none). Without a data folder
/// the current directory stays, unsearched, and the installed dictionaries
/// are searched alone.
DataFolderChoice enterDataFolder(const std::string& asked, const DataFolderEnvironment& environment);

/// The directory the program was started in, before enterDataFolder moved
/// to the data folder (empty when it was never called).
const std::string& startFolder();
/// Back to the start-up state (tests).
void resetStartFolder();

/// A path cut at the front to at most `limit` characters, for a box.
std::string shortenedPath(const std::string& path, std::size_t limit);

/// The widest text a centred message box holds beside its frame.
inline constexpr std::size_t kBoxTextLimit = 70;

/// The lines of a message box about the choice: its problem, or a
/// "master.lex" left aside that differs from the installed one (none else).
std::vector<std::string> dataFolderNoticeLines(const DataFolderChoice& folder);

}  // namespace quandry

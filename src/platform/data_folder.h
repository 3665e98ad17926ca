#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/file_identity.h"

/// The data folder behind one small interface: the dictionaries "*.lex", the
/// subset files "*.{}" and the user dictionary with its backup and temporary
/// file, each name defined once here, on disk or held in memory for tests.
namespace quandry {

// Arrays, so that the clean-up on the way out can use them without allocating.
inline constexpr char kDictionaryExtension[] = "lex";
/// The default dictionary, as it is installed.
inline constexpr char kDefaultDictionaryFileName[] = "master.lex";
inline constexpr char kSubsetExtension[] = "{}";
/// The subset of the default dictionary: while it exists, the subsets are the program's own.
inline constexpr char kMasterSubsetFileName[] = "master.{}";
inline constexpr char kUserDictionaryFileName[] = "quandry.usr";
inline constexpr char kUserBackupFileName[] = "quandry.bak";
/// The start of every temporary name an update of the user dictionary
/// writes, and the one name older versions used.
inline constexpr char kUserTemporaryPrefix[] = "Quan{}";
inline constexpr char kLegacyTemporaryFileName[] = "Quan{}.tmp";

class DataFolder {
 public:
  virtual ~DataFolder() = default;

  /// Regular files whose extension equals `extension` ignoring case, sorted by name.
  virtual std::vector<std::string> filesWithExtension(std::string_view extension) const = 0;
  /// The name of the regular file that equals `name` ignoring case (the exact name first).
  virtual std::optional<std::string> findIgnoringCase(std::string_view name) const = 0;
  /// The path that opens a file of the folder for reading.
  virtual std::string pathOf(const std::string& name) const = 0;
  /// The path that opens the file named `companion` where the file `name`
  /// lies (a dictionary's score file beside it, wherever it is read from).
  virtual std::string pathBeside(const std::string& name, const std::string& companion) const {
    const std::string path = pathOf(name);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? companion : path.substr(0, slash + 1) + companion;
  }
  /// Creates (or empties) a file and opens it with the fopen mode; nullptr,
  /// errno set, when it cannot be made.
  virtual std::FILE* create(const std::string& name, const char* mode) = 0;
  /// Deletes a file; false when it cannot.
  virtual bool remove(const std::string& name) = 0;
  /// Creates a subset file for writing where none is: never through a link
  /// planted at the name, never over a file there (errno EEXIST). The file is
  /// this process's to remove when it ends.
  virtual std::FILE* createSubsetFile(const std::string& name) = 0;
  /// The identity of a regular file of the folder (a link at the name is not
  /// one unless `followLinks`); nullopt when there is none.
  virtual std::optional<FileIdentity> identityOf(const std::string& name, bool followLinks) const = 0;
  /// What goes before the name of a subset file this process builds; nullopt
  /// when its subsets have nowhere to go.
  virtual std::optional<std::string> subsetPrefix() const = 0;
  /// The subset files this process built, each named with that prefix.
  virtual std::vector<std::string> subsetFiles() const = 0;

  /// filesWithExtension, saying also whether the folder could be read:
  /// NoFileHandles when no file handle was free for it.
  virtual DirectorySearch listFilesWithExtension(std::string_view extension, std::vector<std::string>& names) const {
    names = filesWithExtension(extension);
    return DirectorySearch::Done;
  }
  /// findIgnoringCase, saying also whether the folder could be read.
  virtual DirectorySearch lookUpIgnoringCase(std::string_view name, std::optional<std::string>& found) const {
    found = findIgnoringCase(name);
    return DirectorySearch::Done;
  }

  /// The dictionaries, in the order every search reads them (by file name):
  /// the folder's own, and on disk the installed ones it has none of.
  virtual DirectorySearch listDictionaries(std::vector<std::string>& names) const {
    return listFilesWithExtension(kDictionaryExtension, names);
  }
  /// listDictionaries and lookUpIgnoringCase for the user dictionary, which
  /// a folder on disk answers with one listing.
  virtual DirectorySearch lookUpWordLists(std::vector<std::string>& dictionaries,
                                          std::optional<std::string>& user) const {
    const DirectorySearch listed = listDictionaries(dictionaries);
    const DirectorySearch looked = lookUpIgnoringCase(kUserDictionaryFileName, user);
    return listed != DirectorySearch::Done ? listed : looked;
  }

  /// The dictionaries, in the order every search reads them.
  std::vector<std::string> dictionaries() const {
    std::vector<std::string> names;
    listDictionaries(names);
    return names;
  }
  /// The user dictionary's name as the folder holds it, if there is one.
  std::optional<std::string> userDictionary() const { return findIgnoringCase(kUserDictionaryFileName); }
};

/// Where the folder on disk finds the word lists: the data folder (the
/// current directory, when there is one) and the installed dictionaries.
struct WordListPlaces {
  bool dataFolderUsable = true;  // the current directory is the data folder
  std::string dataFolder;        // its path, for messages (empty: the current directory)
  std::string installedFolder;   // the installed dictionaries (empty: none, or the data folder itself)
  /// The data folder is the one earlier versions copied the default
  /// dictionary into: its "master.lex" never hides the installed one.
  bool installedDefaultWins = false;
};
const WordListPlaces& wordListPlaces();
void setWordListPlaces(const WordListPlaces& places);
/// Back to the start-up state: the current directory alone.
void resetWordListPlaces();

/// A word list's name as messages show it: with the data folder's path in
/// front of a name of its own, so that it says where the file lies.
std::string shownName(const std::string& name);

/// The current directory, with the DOS rules of the file services (a
/// read-only file is neither replaced nor deleted), its subsets where
/// platform/subset_folder.h keeps them, and the installed dictionaries
/// beside its own (WordListPlaces): one of the data folder replaces the
/// installed one of its name, but for a "master.lex" an earlier version
/// copied there.
DataFolder& diskFolder();

/// The folder the screens search: the disk unless another is set.
DataFolder& dataFolder();
/// nullptr puts the disk back.
void setDataFolder(DataFolder* folder);

}  // namespace quandry

#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The data folder behind one small interface: the dictionaries "*.lex", the
/// subset files "*.{}" and the user dictionary with its backup and temporary
/// file, each name defined once here, on disk or held in memory for tests.
namespace quandry {

inline constexpr std::string_view kDictionaryExtension = "lex";
inline constexpr std::string_view kSubsetExtension = "{}";
inline constexpr const char* kUserDictionaryFileName = "quandry.usr";
inline constexpr const char* kUserBackupFileName = "quandry.bak";
inline constexpr const char* kUserTemporaryFileName = "Quan{}.tmp";
/// The subset of the default dictionary: while it exists, the subsets are the program's own.
inline constexpr const char* kMasterSubsetFileName = "master.{}";

class DataFolder {
 public:
  virtual ~DataFolder() = default;

  /// Regular files whose extension equals `extension` ignoring case, sorted by name.
  virtual std::vector<std::string> filesWithExtension(std::string_view extension) const = 0;
  /// The name of the regular file that equals `name` ignoring case (the exact name first).
  virtual std::optional<std::string> findIgnoringCase(std::string_view name) const = 0;
  /// The path that opens a file of the folder for reading.
  virtual std::string pathOf(const std::string& name) const = 0;
  /// Creates (or empties) a file and opens it with the fopen mode; nullptr,
  /// errno set, when it cannot be made.
  virtual std::FILE* create(const std::string& name, const char* mode) = 0;
  /// Deletes a file; false when it cannot.
  virtual bool remove(const std::string& name) = 0;

  /// The dictionaries, in the order every search reads them.
  std::vector<std::string> dictionaries() const { return filesWithExtension(kDictionaryExtension); }
  /// The subset files built beside them.
  std::vector<std::string> subsetFiles() const { return filesWithExtension(kSubsetExtension); }
  /// The user dictionary's name as the folder holds it, if there is one.
  std::optional<std::string> userDictionary() const { return findIgnoringCase(kUserDictionaryFileName); }
};

/// The current directory, with the DOS rules of the file services (a
/// read-only file is neither replaced nor deleted).
DataFolder& diskFolder();

/// The folder the screens search: the disk unless another is set.
DataFolder& dataFolder();
/// nullptr puts the disk back.
void setDataFolder(DataFolder* folder);

}  // namespace quandry

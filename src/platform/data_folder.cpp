/*
 * Answers questions about the word lists and subset files on disk, and holds the folder object
 * that callers get. The disk folder has no state of its own: dictionary listings read the
 * file-wide places on each call, so a change there shows at the next listing. The current
 * directory's dictionaries travel as bare names and the installed ones as paths with their folder
 * in front; one merge step joins the two and puts them in file-name order.
 */
#include "platform/data_folder.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/regular_file.h"
#include "platform/subset_folder.h"

namespace quandry {
namespace {

WordListPlaces places;

// The installed dictionaries the data folder has none of by name join its
// own, and all are put in name order, wherever they lie.
DirectorySearch addInstalled(std::vector<std::string>& names) {
  // Without this check an empty folder plus "/" would search the root directory.
  if (places.installedFolder.empty()) return DirectorySearch::Done;
  std::vector<std::string> installed;
  const DirectorySearch search = findFilesWithExtension(kDictionaryExtension, installed, places.installedFolder + "/");
  // Whatever was found is merged even if the search did not end in Done; the caller learns that
  // from the returned result.
  for (std::string& path : installed) {
    const std::string_view name = fileNameOf(path);
    // The search also covers installed paths appended by earlier rounds, so names that differ only
    // in case do not both get in. The name is a view into the path, which is therefore moved only
    // after the last comparison.
    const auto own = std::find_if(names.begin(), names.end(),
                                  [name](const std::string& held) { return equalIgnoringCase(held, name); });
    if (own == names.end()) {
      names.push_back(std::move(path));
    } else if (places.installedDefaultWins && equalIgnoringCase(name, kDefaultDictionaryFileName)) {
      *own = std::move(path);
    }
  }
  // Whole paths would sort by their leading "/". By file name, "/opt/lex/birds.lex" falls between
  // "animals.lex" and "cities.lex".
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return fileNameOf(a) < fileNameOf(b); });
  return search;
}

class DiskFolder final : public DataFolder {
 public:
  std::vector<std::string> filesWithExtension(std::string_view extension) const override {
    return findFilesWithExtension(extension);
  }
  std::optional<std::string> findIgnoringCase(std::string_view name) const override {
    return findFileIgnoringCase(name);
  }
  DirectorySearch listFilesWithExtension(std::string_view extension, std::vector<std::string>& names) const override {
    return findFilesWithExtension(extension, names);
  }
  DirectorySearch lookUpIgnoringCase(std::string_view name, std::optional<std::string>& found) const override {
    return findFileIgnoringCase(name, found);
  }
  DirectorySearch listDictionaries(std::vector<std::string>& names) const override {
    // Cleared here because an unusable data folder skips the search, and old entries would then be
    // merged as if they were its own.
    names.clear();
    const DirectorySearch own =
        places.dataFolderUsable ? findFilesWithExtension(kDictionaryExtension, names) : DirectorySearch::Done;
    const DirectorySearch installed = addInstalled(names);
    // The installed dictionaries are listed even when the own search failed, but the own failure
    // is the one reported.
    return own != DirectorySearch::Done ? own : installed;
  }
  DirectorySearch lookUpWordLists(std::vector<std::string>& dictionaries,
                                  std::optional<std::string>& user) const override {
    dictionaries.clear();
    // Stays empty when the data folder is unusable: the installed folder is not searched for a
    // user dictionary.
    user.reset();
    const DirectorySearch own =
        places.dataFolderUsable
            ? findFilesWithExtensionAndName(kDictionaryExtension, kUserDictionaryFileName, dictionaries, user)
            : DirectorySearch::Done;
    const DirectorySearch installed = addInstalled(dictionaries);
    return own != DirectorySearch::Done ? own : installed;
  }
  std::string pathOf(const std::string& name) const override { return name; }
  std::FILE* create(const std::string& name, const char* mode) override { return createFile(name, mode); }
  bool remove(const std::string& name) override { return deleteFile(name); }
  std::FILE* createSubsetFile(const std::string& name) override {
    // Noted before creation, so the file never exists without being on record.
    noteSubsetFile(name.c_str());
    return createNewStream(name.c_str(), 0644);
  }
  std::optional<FileIdentity> identityOf(const std::string& name, bool followLinks) const override {
    return identityOfPath(name.c_str(), followLinks);
  }
  std::optional<std::string> subsetPrefix() const override { return subsetFolderPrefix(); }
  std::vector<std::string> subsetFiles() const override {
    const std::optional<std::string> prefix = subsetFolderPrefix();
    // No prefix gives an empty list; searching without one would pick up the current directory's
    // files.
    return prefix ? findFilesWithExtension(kSubsetExtension, *prefix) : std::vector<std::string>{};
  }
};

// Not owned: a folder set here must outlive its use or be replaced first.
DataFolder* chosenFolder = nullptr;

}  // namespace

const WordListPlaces& wordListPlaces() { return places; }
void setWordListPlaces(const WordListPlaces& chosen) { places = chosen; }
void resetWordListPlaces() { places = WordListPlaces{}; }

std::string shownName(const std::string& name) {
  // With the data folder "/data/words", "animals.lex" is shown as "/data/words/animals.lex", while
  // an installed "/opt/lex/birds.lex" is already complete.
  if (name.empty() || name[0] == '/' || places.dataFolder.empty()) return name;
  return places.dataFolder + "/" + name;
}

DataFolder& diskFolder() {
  static DiskFolder disk;
  return disk;
}

DataFolder& dataFolder() { return chosenFolder != nullptr ? *chosenFolder : diskFolder(); }

void setDataFolder(DataFolder* folder) { chosenFolder = folder; }

}  // namespace quandry

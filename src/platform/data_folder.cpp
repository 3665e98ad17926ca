/*
 * Answers requests about the data folder by passing them to the file services, and keeps the
 * process-wide choice of the folder to be searched. Callers reach it through dataFolder(), which
 * looks at that choice on each call, so a reference taken before setDataFolder still names the
 * earlier folder.
 */
#include "platform/data_folder.h"

#include "platform/dos_files.h"
#include "platform/subset_folder.h"

namespace quandry {
namespace {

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
  DirectorySearch lookUpWordLists(std::vector<std::string>& dictionaries,
                                  std::optional<std::string>& user) const override {
    return findFilesWithExtensionAndName(kDictionaryExtension, kUserDictionaryFileName, dictionaries, user);
  }
  // The bare name resolves against the current directory, so a chdir changes which files this
  // folder means.
  std::string pathOf(const std::string& name) const override { return name; }
  std::FILE* create(const std::string& name, const char* mode) override { return createFile(name, mode); }
  bool remove(const std::string& name) override { return deleteFile(name); }
  std::optional<std::string> subsetPrefix() const override { return subsetFolderPrefix(); }
  std::vector<std::string> subsetFiles() const override {
    // Without a prefix there is nowhere to look, so the answer is an empty list and no search is
    // made.
    const std::optional<std::string> prefix = subsetFolderPrefix();
    return prefix ? findFilesWithExtension(kSubsetExtension, *prefix) : std::vector<std::string>{};
  }
};

// Not owned: whoever sets a folder keeps it alive until another one, or nullptr, is set.
DataFolder* chosenFolder = nullptr;

}  // namespace

DataFolder& diskFolder() {
  // Built at the first call, so the order of static initialisation does not matter.
  static DiskFolder disk;
  return disk;
}

DataFolder& dataFolder() { return chosenFolder != nullptr ? *chosenFolder : diskFolder(); }

void setDataFolder(DataFolder* folder) { chosenFolder = folder; }

}  // namespace quandry

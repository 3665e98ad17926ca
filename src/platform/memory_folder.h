#pragma once

#include <map>
#include <string>

#include "platform/data_folder.h"

/// A data folder held in memory, for tests that need files but no directory:
/// each file is an anonymous memory file, opened through /proc like any other.
namespace quandry {

class MemoryFolder final : public DataFolder {
 public:
  MemoryFolder() = default;
  ~MemoryFolder() override;
  MemoryFolder(const MemoryFolder&) = delete;
  MemoryFolder& operator=(const MemoryFolder&) = delete;

  std::vector<std::string> filesWithExtension(std::string_view extension) const override;
  std::optional<std::string> findIgnoringCase(std::string_view name) const override;
  std::string pathOf(const std::string& name) const override;
  std::string pathBeside(const std::string&, const std::string& companion) const override { return pathOf(companion); }
  std::FILE* create(const std::string& name, const char* mode) override;
  bool remove(const std::string& name) override;
  std::FILE* createSubsetFile(const std::string& name) override;
  std::optional<FileIdentity> identityOf(const std::string& name, bool followLinks) const override;
  /// The subsets sit beside the dictionaries.
  std::optional<std::string> subsetPrefix() const override { return std::string(); }
  std::vector<std::string> subsetFiles() const override { return filesWithExtension(kSubsetExtension); }

  /// Puts a file with these bytes in the folder, replacing one of that name.
  void write(const std::string& name, std::string_view bytes);
  /// The bytes of a file ("" when there is none).
  std::string read(const std::string& name) const;
  /// True when a file of exactly this name is held.
  bool holds(const std::string& name) const;

 private:
  // Each file is a memory file descriptor the folder owns.
  int descriptorFor(const std::string& name);
  std::map<std::string, int> files_;
};

}  // namespace quandry

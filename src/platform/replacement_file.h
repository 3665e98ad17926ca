#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

/// A file written under a temporary name beside its final one and renamed
/// into place only when it is complete, so that the file it replaces stays
/// whole until that moment and a failed write leaves nothing behind.
namespace quandry {

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  /// Creates the temporary file for `path` (O_CREAT|O_EXCL|O_NOFOLLOW, a
  /// name unique to the process); false with errno set.
  bool create(const std::string& path, mode_t mode = 0666);
  /// The stream to write to while the file is open.
  std::FILE* stream() const { return file_; }
  /// Flushes, syncs and renames the file into place; on failure the
  /// temporary file is removed and errno says why.
  bool commit();
  /// Removes the temporary file (the destructor does so when not committed).
  void abandon();
  /// The temporary name in use (empty when none is).
  const std::string& temporaryName() const { return temporary_; }

 private:
  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

/// Copies a file through a ReplacementFile; false with errno set.
bool copyFileInto(const std::string& from, const std::string& to);

}  // namespace quandry

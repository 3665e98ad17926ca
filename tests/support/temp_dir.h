#pragma once

#include <string>

namespace quandry::test_support {

/// A fresh directory that is the current directory for the object's life;
/// the old current directory comes back and the directory is removed after.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

/// Writes a file of the current directory (binary, exactly these bytes).
void writeFile(const std::string& name, const std::string& bytes);
/// The whole file, or an empty string when it cannot be read.
std::string readFile(const std::string& name);

}  // namespace quandry::test_support

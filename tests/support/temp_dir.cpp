/*
 * Gives a test its own directory to work in and reads and writes whole files there. The
 * constructor creates the directory and enters it, so relative names land inside, and the
 * destructor goes back before removing it.
 */
#include "temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quandry::test_support {

ScopedTempDir::ScopedTempDir() {
  std::string base = std::filesystem::temp_directory_path() / "quandry-test-XXXXXX";
  // mkdtemp replaces the six X characters inside base itself, so path_ is taken from it
  // afterwards.
  if (::mkdtemp(base.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = base;
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

ScopedTempDir::~ScopedTempDir() {
  // Errors are collected and dropped, since a destructor must not throw.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  // Make read-only entries removable before the tree goes.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
  }
  // The loop yields what is inside the directory, not the directory itself, which must be writable
  // for its entries to be removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace quandry::test_support

#pragma once

#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/dictionary_test_support.h"
#include "temp_dir.h"

/// Helpers for the user dictionary's tests.
namespace quandry::testing {

/// Table cases show their name in failure messages.
template <typename Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

/// Every entry of the current directory with its bytes, to show that nothing changed.
inline std::map<std::string, std::string> directoryContents() {
  std::map<std::string, std::string> contents;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return contents;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") contents[name] = readFile(name);
  }
  ::closedir(dir);
  return contents;
}

/// Writes a dictionary file of the words, sorted into the order the file needs.
inline void writeSortedLexFile(const std::string& name, std::vector<std::string> words) {
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  writeLexFile(name, words);
}

/// Tests run in a fresh directory with the engine at its start-up state, and
/// leave no reader alive.
class UserDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override { resetEngineState(); }
  void TearDown() override {
    EXPECT_EQ(readerState().openReaderCount, 0) << "a reader was left alive";
    resetEngineState();
  }

  ScopedTempDir dir;
};

}  // namespace quandry::testing

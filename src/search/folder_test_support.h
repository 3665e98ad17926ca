#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "platform/memory_folder.h"

/// Word lists for the search engine's tests, written into a data folder held
/// in memory.
namespace quandry::testing {

/// Writes a dictionary holding the words, put in the order the file needs
/// (length, then alphabetical).
inline void writeDictionary(MemoryFolder& folder, const std::string& name, std::vector<std::string> words) {
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  folder.write(name, lexFileBytes(words));
}

/// Writes a user dictionary: one word a line, each ended by CR LF.
inline void writeUserDictionary(MemoryFolder& folder, const std::string& name, const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + "\r\n";
  folder.write(name, text);
}

}  // namespace quandry::testing

// The default dictionary against the word list it was compiled from.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/lex_check.h"
#include "dictionary/lex_writer.h"
#include "temp_dir.h"

namespace quandry {
namespace {

/// The word list's lines that are words of 1 to 15 letters a-z, of the
/// one-letter words only a and i, by length and then alphabetically.
std::vector<std::string> filteredWordList() {
  std::ifstream in(QUANDRY_TEST_WORDLIST);
  std::vector<std::string> words;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.size() > 15) continue;
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    if (line.size() == 1 && line != "a" && line != "i") continue;
    words.push_back(line);
  }
  std::stable_sort(words.begin(), words.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

TEST(DefaultDictionary, DumpsBackExactlyTheFilteredWordList) {
  const std::vector<std::string> expected = filteredWordList();
  ASSERT_GT(expected.size(), 50000u) << "the word list " QUANDRY_TEST_WORDLIST " looks wrong";
  EXPECT_EQ(testing::dumpWords(QUANDRY_TEST_MASTER_LEX), expected);
}

TEST(DefaultDictionary, IsWhatTheWriterMakesOfTheListAndChecksSound) {
  LexWriter writer;
  for (const std::string& word : filteredWordList()) ASSERT_EQ(writer.addWord(word), WriteResult::Written) << word;
  ASSERT_TRUE(writer.finish());
  std::ifstream in(QUANDRY_TEST_MASTER_LEX, std::ios::binary);
  const std::vector<std::uint8_t> master((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(master == writer.bytes());
  const LexCheck verdict = checkLexBytes(master);
  EXPECT_TRUE(verdict.sound) << verdict.fault << " at " << verdict.faultOffset;
}

}  // namespace
}  // namespace quandry

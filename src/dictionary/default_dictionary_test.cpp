// The default dictionary against the word list it was compiled from, and
// against what the README says it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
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
    // A list with carriage return and line feed at its line ends leaves '\r' as the last
    // character, and the a-z test below would then turn down every such word, so it is cut off
    // first.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.size() > 15) continue;
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    if (line.size() == 1 && line != "a" && line != "i") continue;
    words.push_back(line);
  }
  // Only lengths are compared, so words of one length stay in the order the list gives them. The
  // list must itself be alphabetical for the result to come out so, and for unique, which sees
  // only neighbours, to drop repeated words.
  std::stable_sort(words.begin(), words.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

TEST(DefaultDictionary, DumpsBackExactlyTheFilteredWordList) {
  const std::vector<std::string> expected = filteredWordList();
  // The smallest scowl choice (size 10) holds about 4,000 words.
  ASSERT_GT(expected.size(), QUANDRY_TEST_DEFAULT_CHOICE ? 50000u : 1000u)
      << "the word list " QUANDRY_TEST_WORDLIST " looks wrong";
  EXPECT_EQ(test_support::dumpWords(QUANDRY_TEST_MASTER_LEX), expected);
}

TEST(DefaultDictionary, IsWhatTheWriterMakesOfTheListAndChecksSound) {
  LexWriter writer;
  for (const std::string& word : filteredWordList()) ASSERT_EQ(writer.addWord(word), WriteResult::Written) << word;
  ASSERT_TRUE(writer.finish());
  std::ifstream in(QUANDRY_TEST_MASTER_LEX, std::ios::binary);
  // The extra parentheses keep this from being parsed as the declaration of a function.
  const std::vector<std::uint8_t> master((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(master == writer.bytes());
  const LexCheck verdict = checkLexBytes(master);
  EXPECT_TRUE(verdict.sound) << verdict.fault << " at " << verdict.faultOffset;
}

std::string readmeText() {
  std::ifstream in(QUANDRY_TEST_README);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The words of the README's paragraph that begins with `lead`.
std::vector<std::string> wordsOfParagraph(const std::string& readme, const std::string& lead) {
  const std::size_t start = readme.find(lead);
  if (start == std::string::npos) return {};
  // The paragraph runs to the next blank line, or to the end of the text when it is the last one.
  // The lead is cut off, so its own words are not listed.
  std::size_t end = readme.find("\n\n", start);
  if (end == std::string::npos) end = readme.size();
  const std::string paragraph = readme.substr(start + lead.size(), end - start - lead.size());
  std::vector<std::string> words;
  // A word boundary is asked for on both sides, so a capitalised word gives nothing: in "Its" the
  // letters "ts" follow a word character and do not match.
  const std::regex word("\\b[a-z]+\\b");
  for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), word); it != std::sregex_iterator(); ++it) {
    words.push_back(it->str());
  }
  return words;
}

class DefaultDictionaryAsTheReadmeSays : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp returns from it and keeps the test body from running, so no test sees the
    // empty fields.
    if (!QUANDRY_TEST_DEFAULT_CHOICE) GTEST_SKIP() << "the build compiled another word list than the README's";
    const std::vector<std::string> words = test_support::dumpWords(QUANDRY_TEST_MASTER_LEX);
    count = words.size();
    held.insert(words.begin(), words.end());
    for (const std::string& word : words) {
      // Kept in the dump's order, so the README has to list these words in that same order and not
      // just hold the same set.
      if (word.size() <= 2) shortWords.push_back(word);
    }
  }
  std::size_t count = 0;
  std::set<std::string> held;
  std::vector<std::string> shortWords;
};

TEST_F(DefaultDictionaryAsTheReadmeSays, HoldsNoAbbreviations) {
  for (const char* abbreviation : {"cc", "cf", "dd", "km", "pd", "qt", "xv"}) {
    EXPECT_EQ(held.count(abbreviation), 0u) << abbreviation;
  }
}

TEST_F(DefaultDictionaryAsTheReadmeSays, HoldsExactlyTheOneAndTwoLetterWordsListed) {
  const std::vector<std::string> listed = wordsOfParagraph(readmeText(), "Its one- and two-letter words:");
  // A paragraph that is not found gives an empty list, which is caught here with a hint before the
  // comparison.
  ASSERT_GT(listed.size(), 40u) << "the README lists them in one paragraph after \"Its one- and two-letter words:\"";
  EXPECT_EQ(shortWords, listed);
}

TEST_F(DefaultDictionaryAsTheReadmeSays, WordCountIsInTheRange) {
  const std::string readme = readmeText();
  std::smatch range;
  ASSERT_TRUE(std::regex_search(readme, range, std::regex("between ([0-9,]+) and ([0-9,]+) words")));
  // The commas must go before the conversion: stoul stops at the first character that is no digit,
  // so "50,000" would give 50. Both ends of the range count as inside it.
  const auto number = [](std::string text) {
    std::erase(text, ',');
    return std::stoul(text);
  };
  EXPECT_GE(count, number(range[1])) << count;
  EXPECT_LE(count, number(range[2])) << count;
}

}  // namespace
}  // namespace quandry

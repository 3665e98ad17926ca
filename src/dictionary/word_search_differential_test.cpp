// The search over the default dictionary against a plain reading of its
// rules over the word list: the same words in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/word_search.h"

namespace quandry {
namespace {

using Words = std::vector<std::string>;

// Owns its strings, unlike WordQuery with its views, so a query can be built piece by piece and
// returned by value.
struct Query {
  SearchMode mode = SearchMode::PatternSearch;
  std::string pattern;
  std::string source;
  int minimumLength = 0;
  char startLetter = 0;

  std::string describe() const {
    std::ostringstream text;
    text << (mode == SearchMode::AnagramSearch ? "anagram " : "pattern ") << '"' << pattern << "\" source \"" << source
         << "\" minimum " << minimumLength << " start " << (startLetter ? startLetter : '0');
    return text.str();
  }
};

/// The default dictionary's words as they stand in its file.
const Words& dictionaryWords() {
  // Read once and kept for the run. The order matters as much as the words, since reference()
  // builds its expected list by walking through them.
  static const Words words = test_support::dumpWords(QUANDRY_TEST_MASTER_LEX);
  return words;
}

// A '*' either takes nothing or takes one character and stays in force. For "a*e" and "axe", the
// 'a' fits, the star first tries "e" against "xe" and fails, then takes the 'x' and "e" fits "e".
bool globMatches(const char* pattern, const char* word) {
  if (*pattern == '\0') return *word == '\0';
  if (*pattern == '*') return globMatches(pattern + 1, word) || (*word != '\0' && globMatches(pattern, word + 1));
  if (*word == '\0') return false;
  return (*pattern == '?' || *pattern == *word) && globMatches(pattern + 1, word + 1);
}

// Wildcards are not counted, so a pattern's '?' and '*' ask for no letter in particular.
std::array<int, 26> letterCounts(const std::string& text) {
  std::array<int, 26> counts{};
  for (char c : text) {
    if (c >= 'a' && c <= 'z') ++counts[static_cast<std::size_t>(c - 'a')];
  }
  return counts;
}

bool containsAll(const std::array<int, 26>& have, const std::array<int, 26>& need) {
  for (std::size_t i = 0; i < 26; ++i) {
    if (have[i] < need[i]) return false;
  }
  return true;
}

/// Straight from the rules: the words at or after the section where reading
/// starts that fit the pattern (or anagram) and the Source letters.
Words reference(const Query& q) {
  const bool star = q.pattern.find('*') != std::string::npos;
  const int patternLength = static_cast<int>(q.pattern.size() - std::count(q.pattern.begin(), q.pattern.end(), '*'));
  // Stars do not count towards the length, so "c?t*" starts at 3. A lone "*" without a minimum
  // gives 0, which is raised to 1.
  const int start = std::max({patternLength < q.minimumLength ? q.minimumLength : patternLength, 1});
  char startLetter = 'a';
  if (q.mode == SearchMode::PatternSearch) {
    startLetter = q.startLetter != 0 ? q.startLetter : q.pattern[0];
    // A pattern beginning with '?' or '*' names no section letter, so reading starts at 'a'.
    if (startLetter < 'a' || startLetter > 'z') startLetter = 'a';
  }
  const std::array<int, 26> patternLetters = letterCounts(q.pattern);
  const std::array<int, 26> sourceLetters = letterCounts(q.source);
  Words found;
  for (const std::string& word : dictionaryWords()) {
    const int length = static_cast<int>(word.size());
    // The start letter matters at the start length alone. With "*", a minimum of 4 and the letter
    // 'm', "lamp" is passed over, while "moon" and the longer "apple" are kept.
    if (length < start || (length == start && word[0] < startLetter)) continue;
    if (star ? length < patternLength : length != patternLength) continue;
    if (q.mode == SearchMode::AnagramSearch) {
      // The length test above has already made room for the '?' tiles, so only the named letters
      // remain to be found in the word.
      if (containsAll(letterCounts(word), patternLetters)) found.push_back(word);
      continue;
    }
    if (!globMatches(q.pattern.c_str(), word.c_str())) continue;
    if (!q.source.empty()) {
      // Words stand in order of length, so once one is longer than the Source letters, no later
      // one can be laid from them.
      if (length > static_cast<int>(q.source.size())) break;
      // The reverse of the anagram test: here the word's letters must be covered by the Source,
      // each used once.
      if (!containsAll(sourceLetters, letterCounts(word))) continue;
    }
    found.push_back(word);
  }
  return found;
}

class QueryMaker {
 public:
  explicit QueryMaker(unsigned seed) : random_(seed) {}

  // The kinds take turns: a plain pattern, an anagram, a pattern with Source letters, and a Source
  // search that may also set a minimum length and a start letter.
  Query next(int kind) {
    Query q;
    switch (kind % 4) {
      case 0:
        q.pattern = wildcarded(randomWord());
        break;
      case 1:
        q.mode = SearchMode::AnagramSearch;
        q.pattern = randomWord();
        std::shuffle(q.pattern.begin(), q.pattern.end(), random_);
        q.pattern = withQuestionMarks(q.pattern, 0.25);
        // The added 1 lets the star also land behind the last character.
        if (chance(0.3)) q.pattern.insert(pick(q.pattern.size() + 1), 1, '*');
        break;
      case 2:
        q.source = sourceLetters();
        q.pattern = chance(0.5) ? "*" : wildcarded(randomWord());
        break;
      default:
        q.source = sourceLetters();
        q.pattern = chance(0.5) ? "*" : (chance(0.5) ? "??*" : "?*e*");
        q.minimumLength = static_cast<int>(pick(9));
        if (chance(0.7)) q.startLetter = static_cast<char>('a' + pick(26));
        break;
    }
    return q;
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  // Both bounds are inclusive, hence n - 1. n must be at least 1, because 0 would wrap round to
  // the largest value.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  const std::string& randomWord() { return dictionaryWords()[pick(dictionaryWords().size())]; }

  std::string withQuestionMarks(std::string text, double p) {
    for (char& c : text) {
      if (chance(p)) c = '?';
    }
    return text;
  }

  /// A word with some letters made '?' and a stretch made '*'.
  std::string wildcarded(const std::string& word) {
    std::string pattern = withQuestionMarks(word, 0.3);
    if (chance(0.6)) {
      // "table" with from 1 and count 3 becomes "t*e". A count of 0 inserts the star without
      // removing anything, and from may equal the size, which puts it at the end.
      const std::size_t from = pick(pattern.size() + 1);
      const std::size_t count = pick(pattern.size() - from + 1);
      pattern.replace(from, count, chance(0.2) ? "**" : "*");
    }
    return pattern;
  }

  /// Letters of a word and a few more, shuffled; now and then all forty.
  std::string sourceLetters() {
    if (chance(0.05)) return "etaoinshrdlucmfwypvbgkqjxzetaoinshrdlucm";
    std::string letters = randomWord();
    const std::size_t extra = pick(6);
    for (std::size_t i = 0; i < extra; ++i) letters.push_back(static_cast<char>('a' + pick(26)));
    // Shuffled before the cut to 40, so that letters dropped from a long list are not just the
    // added ones.
    std::shuffle(letters.begin(), letters.end(), random_);
    return letters.substr(0, 40);
  }

  std::mt19937 random_;
};

TEST(SearchAgainstTheRules, RandomQueriesOverTheDefaultDictionary) {
  ASSERT_GT(dictionaryWords().size(), 50000u);
  test_support::TestContext test;
  // The fixed seed repeats the same queries from run to run, so a mismatch can be reproduced.
  QueryMaker maker(20240611);
  int mismatches = 0;
  std::size_t matches = 0;
  // 400 rounds give each of the four kinds 100 queries. Five mismatches end the loop early to keep
  // the report short.
  for (int i = 0; i < 400 && mismatches < 5; ++i) {
    const Query q = maker.next(i);
    DictionaryReader reader(test.context, QUANDRY_TEST_MASTER_LEX, kSearchBufferSize);
    const test_support::SearchRun run =
        test_support::runSearch(reader, q.mode, q.pattern.c_str(), q.source, q.minimumLength, q.startLetter);
    const Words expected = reference(q);
    matches += expected.size();
    EXPECT_EQ(run.end, SearchStatus::NoMoreWords) << q.describe();
    // Compared as whole lists, so the right words in another order count as a mismatch too.
    if (run.words != expected) {
      ++mismatches;
      ADD_FAILURE() << q.describe() << ": " << run.words.size() << " words found, " << expected.size() << " expected";
    }
  }
  // Two empty lists agree as well, so this makes sure that the comparisons had words to compare.
  EXPECT_GT(matches, 1000u) << "the queries should find something";
}

}  // namespace
}  // namespace quandry

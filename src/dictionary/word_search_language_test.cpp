// The pattern language past letters, '?' and '*' searched over the default
// dictionary, against regular expressions (and, for anagram tiles, a search
// of every way to lay the tiles) run over its dumped words: the same words
// in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/word_search.h"

namespace quandry {
namespace {

using Words = std::vector<std::string>;

// Shared by the tests below, which take both the expected words and the expected number of words
// read from it.
const Words& dictionaryWords() {
  static const Words words = test_support::dumpWords(QUANDRY_TEST_MASTER_LEX);
  return words;
}

/// The alternation of every order of the letters ('.' for '?').
std::string anyOrder(std::string letters) {
  std::replace(letters.begin(), letters.end(), '?', '.');
  // next_permutation stops after the last order in sorted sequence, so starting unsorted would
  // leave some orders out. "qu" gives "(qu|uq)"; "a?e" is sorted to ".ae" and gives six
  // alternatives.
  std::sort(letters.begin(), letters.end());
  std::string alternatives;
  do {
    alternatives += (alternatives.empty() ? "" : "|") + letters;
  } while (std::next_permutation(letters.begin(), letters.end()));
  return "(" + alternatives + ")";
}

struct RegexCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string pattern;
  std::string regex;  // ECMAScript, matched against the whole word
};

void PrintTo(const RegexCase& c, std::ostream* os) { *os << c.pattern; }

// The reader is made anew for this call, so the number put in wordsRead belongs to this one
// search.
Words search(SearchMode mode, const std::string& pattern, std::uint64_t* wordsRead = nullptr) {
  test_support::TestContext test;
  DictionaryReader reader(test.context, QUANDRY_TEST_MASTER_LEX, kSearchBufferSize);
  const test_support::SearchRun run = test_support::runSearch(reader, mode, pattern.c_str());
  EXPECT_EQ(run.end, SearchStatus::NoMoreWords) << pattern;
  if (wordsRead != nullptr) *wordsRead = reader.wordsRead();
  return run.words;
}

class LanguageAgainstRegex : public ::testing::TestWithParam<RegexCase> {};

TEST_P(LanguageAgainstRegex, FindsTheSameWordsInTheSameOrder) {
  const RegexCase& c = GetParam();
  // The regex is built once and matched against the whole dictionary, so slower building is traded
  // for faster matching.
  const std::regex regex(c.regex, std::regex::ECMAScript | std::regex::optimize);
  Words expected;
  for (const std::string& word : dictionaryWords()) {
    if (std::regex_match(word, regex)) expected.push_back(word);
  }
  // Without this, a pattern that finds nothing on either side would pass.
  EXPECT_FALSE(expected.empty()) << c.pattern << " should find something";
  EXPECT_EQ(search(SearchMode::PatternSearch, c.pattern), expected) << c.pattern;
}

// Where a pattern sets two conditions, the regex checks one in a lookahead, which uses up no
// letters, and matches the other over the word. The '$' inside is needed because a lookahead is
// otherwise content with the beginning of a word. '#' stands for anything but a, e, i, o and u, so
// 'y' counts as a consonant. In "3-:*x*&1-4:*" both ranges hold, which leaves lengths 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageAgainstRegex,
    ::testing::Values(
        RegexCase{"Vowels", "@#@#", "[aeiou][^aeiou][aeiou][^aeiou]"},
        RegexCase{"VowelsAfterALetter", "s@@#", "s[aeiou]{2}[^aeiou]"},
        RegexCase{"ConsonantsOnly", "#####", "[^aeiou]{5}"}, RegexCase{"SetFirst", "[bc]at", "[bc]at"},
        RegexCase{"RangeFirst", "[l-p]*ing", "[l-p].*ing"},
        RegexCase{"NoneOfThese", "[!stz]?[^aeiou]", "[^stz].[^aeiou]"},
        RegexCase{"RangeAndLetter", "[a-cx]*[a-cx]", "[a-cx].*[a-cx]"},
        RegexCase{"NegatedRanges", "[^a-m]@[^a-m]", "[n-z][aeiou][n-z]"}, RegexCase{"SetInside", "*[qz]*", ".*[qz].*"},
        RegexCase{"SetsBetweenStars", "*[xz]*[jq]*", ".*[xz].*[jq].*"},
        RegexCase{"SetAtTheEnd", "*@[xyz]", ".*[aeiou][xyz]"},
        RegexCase{"GroupAfterALetter", "s<tra>*", "s" + anyOrder("tra") + ".*"},
        RegexCase{"GroupAlone", "<ocean>", anyOrder("ocean")},
        RegexCase{"GroupAtTheEnd", "*<ing>", ".*" + anyOrder("ing")},
        RegexCase{"GroupWithWild", "<a?e>*", anyOrder("a?e") + ".*"},
        RegexCase{"GroupsBetweenStars", "*<ab>*<ab>*", ".*" + anyOrder("ab") + ".*" + anyOrder("ab") + ".*"},
        RegexCase{"SetThenGroup", "[bc]<ae>*s", "[bc]" + anyOrder("ae") + ".*s"},
        RegexCase{"GroupOfQ", "?<qu>*", "." + anyOrder("qu") + ".*"}, RegexCase{"LengthRange", "3-5:*", ".{3,5}"},
        RegexCase{"AtLeast", "5-:a*e", "(?=.{5,}$)a.*e"}, RegexCase{"RangeWithSet", "2-4:[bc]*", "(?=.{2,4}$)[bc].*"},
        RegexCase{"RangeWithGroup", "6-7:*<tion>", "(?=.{6,7}$).*" + anyOrder("tion")},
        RegexCase{"BothOf", "*q*&????????", "(?=.*q).{8}"}, RegexCase{"BothOfStars", "a*&*z*", "(?=.*z)a.*"},
        RegexCase{"BothOfSet", "*ing&[!s]*", "(?=.*ing$)[^s].*"},
        RegexCase{"BothOfWithRange", "@*@&5-7:*", "(?=.{5,7}$)[aeiou].*[aeiou]"},
        RegexCase{"BothOfGroup", "<tea>*&*s", anyOrder("tea") + ".*s"},
        RegexCase{"RangeOnBothSides", "3-:*x*&1-4:*", "(?=.{3,4}$).*x.*"}),
    [](const auto& info) { return std::string(info.param.name); });

/// The letters a bracket expression takes, one flag per letter.
using TileLetters = std::array<bool, 26>;
// Each letter is put to the regex once here, so laying the tiles needs only table lookups.
// "^aeiou" sets 21 of the 26 flags.
TileLetters lettersOf(const std::string& bracket) {
  const std::regex one("[" + bracket + "]");
  TileLetters letters{};
  for (char c = 'a'; c <= 'z'; ++c)
    letters[static_cast<std::size_t>(c - 'a')] = std::regex_match(std::string(1, c), one);
  return letters;
}

/// Straight from the rules: each tile that is not '?' or '*' takes a letter
/// of the word of its own, every way tried.
bool tilesLaid(const std::vector<TileLetters>& tiles, std::size_t tile, const std::string& word,
               std::vector<bool>& used) {
  if (tile == tiles.size()) return true;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // The word must be all a to z, since its letters index the table, and used must have one flag
    // for each of them.
    if (used[i] || !tiles[tile][static_cast<std::size_t>(word[i] - 'a')]) continue;
    used[i] = true;
    if (tilesLaid(tiles, tile + 1, word, used)) return true;
    // Gives the letter back so that this tile can try another. With tiles [ab], [bc], [cd] and the
    // word "bca", the first tile takes 'b' and the second 'c', which leaves nothing for the third.
    // Going back, the first takes 'a', the second 'b' and the third 'c'.
    used[i] = false;
  }
  return false;
}

struct TileCase {
  const char* name;
  std::string pattern;
  std::vector<std::string> tiles;  // each the inside of a bracket expression
  // These are never laid on a letter; they only add to the length the word must have.
  int wild;                        // the '?' tiles
  bool star;
};

void PrintTo(const TileCase& c, std::ostream* os) { *os << c.pattern; }

class TilesAgainstEveryLaying : public ::testing::TestWithParam<TileCase> {};

TEST_P(TilesAgainstEveryLaying, FindsTheSameWordsInTheSameOrder) {
  const TileCase& c = GetParam();
  // "[st][st]?e*" has three tiles to lay and one wild, so words of four letters or more are tried.
  // Whatever the laid tiles leave over then suffices for the wild ones.
  const std::size_t count = c.tiles.size() + static_cast<std::size_t>(c.wild);
  std::vector<TileLetters> tiles;
  for (const std::string& tile : c.tiles) tiles.push_back(lettersOf(tile));
  Words expected;
  for (const std::string& word : dictionaryWords()) {
    if (c.star ? word.size() < count : word.size() != count) continue;
    std::vector<bool> used(word.size(), false);
    if (tilesLaid(tiles, 0, word, used)) expected.push_back(word);
  }
  EXPECT_FALSE(expected.empty()) << c.pattern << " should find something";
  EXPECT_EQ(search(SearchMode::AnagramSearch, c.pattern), expected) << c.pattern;
}

// Several tiles here can take the same letter, as '#' and 'n' in "nerd#a" can, so the result must
// not depend on which tile is laid first.
INSTANTIATE_TEST_SUITE_P(
    Table, TilesAgainstEveryLaying,
    ::testing::Values(TileCase{"ConsonantTile", "nerd#a", {"n", "e", "r", "d", "^aeiou", "a"}, 0, false},
                      TileCase{"VowelTiles", "@@@st", {"aeiou", "aeiou", "aeiou", "s", "t"}, 0, false},
                      TileCase{"SetTiles", "[st][st]?e*", {"st", "st", "e"}, 1, true},
                      TileCase{"RangeTiles", "[a-c][a-c]#??", {"a-c", "a-c", "^aeiou"}, 2, false},
                      TileCase{
                          "NoneOfThese", "[!aeiou][!aeiou][!aeiou]y", {"^aeiou", "^aeiou", "^aeiou", "y"}, 0, false},
                      TileCase{"OverlappingSets", "[ab][bc][cd]*", {"ab", "bc", "cd"}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// The README's table of examples on the default dictionary: each row's
/// pattern, the first words it names and the count in brackets, if any.
TEST(LanguageSearch, FindsWhatTheReadmeSaysOfItsExamples) {
  if (!QUANDRY_TEST_DEFAULT_CHOICE) GTEST_SKIP() << "the build compiled another word list than the README's";
  std::ifstream in(QUANDRY_TEST_README);
  std::string line;
  // Passes over the text up to the sentence that introduces the table; the loop below then ends at
  // the first line that is neither blank nor a table row.
  while (std::getline(in, line) && line.find("on the default dictionary:") == std::string::npos) {
  }
  // The groups are 1 the pattern, 2 the words, 3 the ", ..." of a shortened list and 5 the number
  // in brackets. Group 2 takes as little as it can, so that the dots fall to group 3.
  const std::regex row(R"(\| `([^`]+)` \| ([a-z, ]+?)(, \.\.\.)? ?(\((\d+).*\))? \|)");
  int rows = 0;
  while (std::getline(in, line) && (line.empty() || line[0] == '|')) {
    std::smatch parts;
    // The table's heading and ruling lines do not fit the expression and are not counted as rows.
    if (!std::regex_match(line, parts, row)) continue;
    ++rows;
    const Words found = search(SearchMode::PatternSearch, parts[1]);
    Words named;
    std::stringstream list(parts[2]);
    for (std::string word; std::getline(list, word, ',');) named.push_back(word.substr(word.find_first_not_of(' ')));
    // Must end the test when it fails, because the next line steps named.size() words into found.
    ASSERT_GE(found.size(), named.size()) << line;
    EXPECT_EQ(Words(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(named.size())), named) << line;
    // A number in brackets is the full count. Without one, the words named are the full list,
    // unless the row ends in dots; then the total is left unchecked.
    const std::size_t count = parts[5].matched ? std::stoul(parts[5]) : named.size();
    if (parts[5].matched || !parts[3].matched) {
      EXPECT_EQ(found.size(), count) << line;
    }
  }
  // Keeps the test from passing on no rows at all if the README's sentence or table changes its
  // form.
  EXPECT_GE(rows, 4);
}

TEST(LanguageSearch, ASetFirstReadsOnlyTheSectionsOfItsLetters) {
  std::size_t inSections = 0;
  for (const std::string& word : dictionaryWords()) {
    // The sections of 'b' and 'c' lie side by side, so the reading runs from one into the other
    // without an extra word between them.
    if (word.size() == 3 && (word[0] == 'b' || word[0] == 'c')) ++inSections;
  }
  std::uint64_t read = 0;
  EXPECT_EQ(search(SearchMode::PatternSearch, "[bc]at", &read), (Words{"bat", "cat"}));
  // The b and c words of three letters, and the one after them that ends the reading.
  EXPECT_EQ(read, inSections + 1);
}

TEST(LanguageSearch, AGroupFirstReadsOnlyTheSectionsOfItsLetters) {
  std::size_t inSections = 0;
  for (const std::string& word : dictionaryWords()) {
    // The six letters form five runs in the alphabet: a, d to e, g, n and r. One word read past
    // each makes five, within the six allowed below.
    if (word.size() == 6 && std::string("adegnr").find(word[0]) != std::string::npos) ++inSections;
  }
  std::uint64_t read = 0;
  EXPECT_EQ(search(SearchMode::PatternSearch, "<nerdag>", &read), (Words{"danger", "gander", "garden", "ranged"}));
  // Between the sections of two letters of the group, one word of the next letter is read.
  EXPECT_LE(read, inSections + 6);
}

TEST(LanguageSearch, ALengthRangeStopsReadingPastItsLongest) {
  std::size_t upToFive = 0;
  // The pattern begins with a star, so no section can be skipped by its first letter, and any word
  // of up to five letters may be read. The one extra allowed below is the first longer word, which
  // ends the search.
  for (const std::string& word : dictionaryWords()) upToFive += word.size() <= 5 ? 1 : 0;
  std::uint64_t read = 0;
  search(SearchMode::PatternSearch, "1-5:*q*", &read);
  EXPECT_LE(read, upToFive + 1);
}

}  // namespace
}  // namespace quandry

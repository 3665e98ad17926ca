/*
 * Tests compiled patterns against expected results written by hand and against slow reference
 * matchers that try the possible placements in turn. A pattern is compiled for word search or for
 * tile search, then asked whether a word fits; the word is handed over with an end marker after
 * it. Further tests cover the facts a search uses to skip words: a plain pattern, the letters a
 * word must hold and the first letters it may have. The random comparisons take their reference
 * answer from the parsed parts, so the parser is shared by both sides and the matching is what
 * they compare.
 */
#include "dictionary/compiled_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dictionary/pattern_match.h"

namespace quandry {
namespace {

// Compiles and matches in one step. The marker follows the word in the field but is not counted in
// the length passed. A pattern that does not compile records a failure and gives false, so the
// empty optional is not dereferenced.
bool fits(const char* pattern, SearchMode mode, const std::string& word) {
  const std::optional<CompiledPattern> compiled = CompiledPattern::compile(pattern, mode);
  EXPECT_TRUE(compiled.has_value()) << pattern;
  const std::string field = word + kEndMarker;
  return compiled && compiled->fits(field.c_str(), word.size());
}

// Used by both suites of cases: for word search `word` is matched in its order, for tile search
// its letters may be taken in any order.
struct FitCase {
  const char* pattern;
  const char* word;
  bool fits;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.pattern << " / " << c.word; }

class CompiledWordFits : public ::testing::TestWithParam<FitCase> {};

TEST_P(CompiledWordFits, AsTheConstructsSay) {
  EXPECT_EQ(fits(GetParam().pattern, SearchMode::PatternSearch, GetParam().word), GetParam().fits)
      << GetParam().pattern << " / " << GetParam().word;
}

// The groups are the least obvious cases: in "start", s is followed by the window "tar", an order
// of t, r and a, and the star takes the last t; in "satin" the window is "ati", so it fails. With
// '&' both sides must fit the whole word: "quandary" has a q and eight letters, "quandry" has
// seven, and "mandarin" has eight but no q.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledWordFits,
    ::testing::Values(FitCase{"@#@", "ate", true}, FitCase{"@#@", "eye", true}, FitCase{"@#@", "yes", false},
                      FitCase{"#", "y", true}, FitCase{"[bc]at", "cat", true}, FitCase{"[bc]at", "hat", false},
                      FitCase{"[l-p]?", "no", true}, FitCase{"[l-p]?", "ko", false}, FitCase{"[!stz]*", "top", false},
                      FitCase{"[^stz]*", "pot", true}, FitCase{"[a-cx]", "x", true}, FitCase{"[a-cx]", "d", false},
                      FitCase{"s<tra>*", "start", true}, FitCase{"s<tra>*", "stray", true},
                      FitCase{"s<tra>*", "satin", false}, FitCase{"<tra>", "art", true}, FitCase{"<tra>", "tar", true},
                      FitCase{"<tra>", "tat", false}, FitCase{"<a?>", "ma", true}, FitCase{"<aa>", "ab", false},
                      FitCase{"*<ing>", "sing", true}, FitCase{"*<ing>", "sang", false},
                      FitCase{"*<gin>", "align", true}, FitCase{"3-5:*", "ab", false}, FitCase{"3-5:*", "abc", true},
                      FitCase{"3-5:*", "abcdef", false}, FitCase{"5-:a*", "above", true},
                      FitCase{"5-:a*", "abbey", true}, FitCase{"5-:a*", "abbe", false},
                      FitCase{"*q*&????????", "quandary", true}, FitCase{"*q*&????????", "quandry", false},
                      FitCase{"*q*&????????", "mandarin", false}, FitCase{"a*&*z", "adz", true},
                      FitCase{"a*&*z", "abz", true}, FitCase{"a*&*z", "zab", false},
                      // Pieces between stars are placed leftmost, classes and groups alike.
                      FitCase{"*[ab]*b", "abb", true}, FitCase{"*[ab]*b", "xab", true}, FitCase{"*[ab]*b", "xb", false},
                      FitCase{"*<ab>*<ab>*", "abba", true}, FitCase{"*<ab>*<ab>*", "abab", true},
                      FitCase{"*<ab>*<ab>*", "aba", false}));

// The digit and the blank are told apart here: '?' takes the '1' of "a1c" but not the blank of "a
// c", and inside a group it does not take the blank either.
TEST(CompiledWordFits, ClassesTakeNoBlankOrOtherCharacterButQuestionMarkTakesOthers) {
  EXPECT_FALSE(fits("a#c", SearchMode::PatternSearch, "a c"));
  EXPECT_FALSE(fits("a@c", SearchMode::PatternSearch, "a1c"));
  EXPECT_FALSE(fits("a<?>c", SearchMode::PatternSearch, "a c"));
  EXPECT_TRUE(fits("[a-c]?c", SearchMode::PatternSearch, "a1c"));
  EXPECT_FALSE(fits("[a-c]?c", SearchMode::PatternSearch, "a c"));
}

class CompiledTilesFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CompiledTilesFit, EachClassTakesATileOfItsOwn) {
  EXPECT_EQ(fits(GetParam().pattern, SearchMode::AnagramSearch, GetParam().word), GetParam().fits)
      << GetParam().pattern << " / " << GetParam().word;
}

// A tile uses up one letter. With "nerda@" the plain tiles leave the g of "danger", which '@'
// cannot take, while '#' can. Without a star the counts must agree as well, so "@#" refuses "aat".
// In "[ab][ac]" on "ab", the first tile has to take b so that a is left for the second.
INSTANTIATE_TEST_SUITE_P(Cases, CompiledTilesFit,
                         ::testing::Values(FitCase{"nerda@", "danger", false}, FitCase{"nerd#a", "danger", true},
                                           FitCase{"nerdg@", "danger", true}, FitCase{"[ab][bc]", "cb", true},
                                           FitCase{"[ab][bc]", "bb", true}, FitCase{"[ab][bc]", "cc", false},
                                           // The first tile must give up its letter for the second to find one.
                                           FitCase{"[ab][ac]", "ab", true}, FitCase{"[bc][ab]b", "bcb", true},
                                           FitCase{"[ab]b[ab]", "bbb", true}, FitCase{"[ab][ab][ab]", "abc", false},
                                           FitCase{"@@*", "tea", true}, FitCase{"@@*", "tan", false},
                                           FitCase{"#?", "ae", false}, FitCase{"[!aeiou]?", "ya", true},
                                           FitCase{"@#", "at", true}, FitCase{"@#", "aat", false}));

// The facts expected of one pattern: a plain pattern its words also fit, the letters they must
// hold, the lowest letter they may begin with, and whether the first letter is unrestricted.
struct FactsCase {
  const char* pattern;
  const char* plain;
  const char* named;
  char lowestFirst;
  bool anyFirst;
};

void PrintTo(const FactsCase& c, std::ostream* os) { *os << c.pattern; }

class CompiledFacts : public ::testing::TestWithParam<FactsCase> {};

TEST_P(CompiledFacts, SayWhatTheSearchCanSkip) {
  const FactsCase& c = GetParam();
  const std::optional<CompiledPattern> compiled = CompiledPattern::compile(c.pattern, SearchMode::PatternSearch);
  ASSERT_TRUE(compiled) << c.pattern;
  EXPECT_EQ(compiled->plain(), c.plain);
  EXPECT_EQ(compiled->namedLetters(), c.named);
  EXPECT_EQ(compiled->lowestFirstLetter(), c.lowestFirst);
  EXPECT_EQ(compiled->anyFirstLetter(), c.anyFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledFacts,
    ::testing::Values(FactsCase{"[bc]at", "?at", "at", 'b', false}, FactsCase{"s<tra>*", "s???*", "stra", 's', false},
                      FactsCase{"<tra>s", "???s", "tras", 'a', false}, FactsCase{"<t?>s", "??s", "ts", 'a', true},
                      FactsCase{"@*", "?*", "", 'a', false}, FactsCase{"*q*&????????", "*q*", "q", 'a', true},
                      // The side with more letters gives the plain pattern; each letter as often as a side needs it.
                      FactsCase{"????&*ee*", "*ee*", "ee", 'a', true}, FactsCase{"a*e&*e*e", "a*e", "aee", 'a', false},
                      FactsCase{"3-5:[!a]*", "?*", "", 'b', false}));

// The section asked for lies strictly after the one given: from 4m the next is 4x, not 4m again.
// Past x no first letter of length 4 is left, so the answer goes on to length 5 and starts again
// at b.
TEST(CompiledFacts, NextSectionIsTheNextFirstLetterThatCanFit) {
  const std::optional<CompiledPattern> compiled = CompiledPattern::compile("[bmx]*", SearchMode::PatternSearch);
  ASSERT_TRUE(compiled);
  // Joins length and letter into text such as "4b", so that one comparison checks both.
  const auto section = [&](int length, char first) {
    const CompiledPattern::Section next = compiled->nextSection(length, first);
    return std::to_string(next.length) + next.letter;
  };
  EXPECT_EQ(section(4, 'a'), "4b");
  EXPECT_EQ(section(4, 'c'), "4m");
  EXPECT_EQ(section(4, 'm'), "4x");
  EXPECT_EQ(section(4, 'y'), "5b");
  EXPECT_EQ(section(4, 'z'), "5b");
  EXPECT_TRUE(compiled->mayBeginWith('m'));
  EXPECT_FALSE(compiled->mayBeginWith('n'));
}

// A star adds nothing to the shortest length and removes the upper limit, so "s?o*" runs from 3 to
// kNoLongest. A class names no letter, as a word may use either of its letters, while a group
// needs them all: "[ab]<cd>e" names c, d and e.
TEST(PlainPatternFacts, AreThoseTheSearchAlwaysUsed) {
  EXPECT_EQ(patternLengths("s?o*").shortest, 3);
  EXPECT_EQ(patternLengths("s?o*").longest, kNoLongest);
  EXPECT_EQ(patternLengths("s?o?").longest, 4);
  EXPECT_EQ(patternNamedLetters("sTo*a"), "sToa");
  EXPECT_EQ(patternLengths("3-5:*").shortest, 3);
  EXPECT_EQ(patternLengths("3-5:*").longest, 5);
  EXPECT_EQ(patternNamedLetters("[ab]<cd>e"), "cde");
}

/// Every plain pattern fits the words the plain matcher says it fits.
TEST(CompiledWordFits, AgreeWithThePlainMatcherOnPlainPatterns) {
  // Chosen for the awkward star cases: two stars in a row, a star between two '?' (at least two
  // letters), a star alone, and repeated letters where an early placement must still leave room
  // for the end.
  const char* const patterns[] = {"s?o?", "a*b*c", "*?ing", "a*?b", "*ab*b", "**a", "?*?", "b*n?n?", "*"};
  const char* const words[] = {"shoe", "abc", "axbyc", "acb", "bring", "sing",   "ing", "axb",
                               "ab",   "abb", "xabxb", "xab", "a",     "banana", "ba",  "aa"};
  for (const char* pattern : patterns) {
    const std::string patternField = std::string(pattern) + kEndMarker;
    PieceList pieces;
    // The plain matcher takes the pattern in pieces; they depend on the pattern alone, so they are
    // split once and used for all the words.
    splitPieces(patternField, pieces);
    for (const char* word : words) {
      const std::string wordField = std::string(word) + kEndMarker;
      EXPECT_EQ(fits(pattern, SearchMode::PatternSearch, word),
                matchPattern(wordField.c_str(), patternField.c_str(), pieces))
          << pattern << " / " << word;
    }
  }
}

/// Straight from the parts, every way tried: the places in turn, a star
/// taking any number of characters, a group any order of its letters.
bool partsFit(const std::vector<PatternPart>& parts, std::size_t part, const std::string& word, std::size_t at) {
  // With no parts left, the word must be used up too; letters left over mean that this way of
  // placing the parts failed.
  if (part == parts.size()) return at == word.size();
  const PatternPart& p = parts[part];
  switch (p.kind) {
    case PatternPart::Kind::Place:
      return at < word.size() && (characterBit(word[at]) & p.letters) != 0 && partsFit(parts, part + 1, word, at + 1);
    case PatternPart::Kind::Star:
      // The star takes nothing first, then one more character each time. `end` may equal the
      // word's size, which lets a star at the end take the whole rest.
      for (std::size_t end = at; end <= word.size(); ++end) {
        if (partsFit(parts, part + 1, word, end)) return true;
      }
      return false;
    case PatternPart::Kind::AnyOrder: {
      // Checked before the window is cut, because substr would quietly give a shorter string near
      // the end of the word and the comparison below would read past it.
      if (at + p.group.size() > word.size()) return false;
      std::string window = word.substr(at, p.group.size());
      std::string letters = p.group;
      // next_permutation goes through all orders only when it starts from the sorted one. For
      // "<a?>" on "ma" the window starts as "am" against the letters "?a", which fails at m; the
      // next order, "ma", fits.
      std::sort(window.begin(), window.end());
      // Every order of the window against the group, '?' taking any character.
      do {
        bool same = true;
        for (std::size_t i = 0; i < letters.size() && same; ++i) same = letters[i] == '?' || letters[i] == window[i];
        // The first order that fits settles the group: whatever the order, the same window is used
        // up, so the rest of the parts would get the same answer again.
        if (same) return partsFit(parts, part + 1, word, at + p.group.size());
      } while (std::next_permutation(window.begin(), window.end()));
      return false;
    }
  }
  return false;
}

// The length limits apply to the word as a whole, and each side of an '&' must then fit it from
// its first letter to its last. With "3-5:*" the word "ab" is refused by its length before a part
// is tried.
bool referenceFits(const ParsedPattern& parsed, const std::string& word) {
  const int length = static_cast<int>(word.size());
  if (length < parsed.shortest || length > parsed.longest) return false;
  for (const PatternSide& side : parsed.sides) {
    if (!partsFit(side.parts, 0, word, 0)) return false;
  }
  return true;
}

/// Random patterns of every construct over a few letters, so that they fit
/// often, against random words over the same letters.
TEST(CompiledWordFits, AgreeWithEveryWayOfPlacingTheParts) {
  // The seed is fixed, so with the same standard library a failing pattern and word come back on
  // the next run.
  std::mt19937 random(20270102);
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  // The star is listed twice, so it is drawn in 2 of 14 picks, twice as often as any other
  // element.
  const char* const elements[] = {"a", "b",    "e",     "?",     "*",    "*",    "@",
                                  "#", "[ab]", "[!ab]", "[a-c]", "<ab>", "<a?>", "<be>"};
  // One side in five gets a length range: the lower limit is 1 to 3, the upper 3 to 6 or left
  // open, so the limits are never the wrong way round. One to five elements follow.
  const auto side = [&] {
    std::string text =
        pick(5) == 0 ? std::to_string(pick(3) + 1) + "-" + (pick(2) ? std::to_string(pick(4) + 3) : "") + ":" : "";
    for (std::size_t n = pick(5) + 1; n > 0; --n) text += elements[pick(std::size(elements))];
    return text;
  };
  int compared = 0;
  int fitting = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string pattern = pick(4) == 0 ? side() + "&" + side() : side();
    ParsedPattern parsed;
    // A generated text may be one the parser refuses; it is passed over. One that the parser takes
    // must compile as well.
    if (parseWordPattern(pattern, PatternUse::Words, parsed).found()) continue;
    const std::optional<CompiledPattern> compiled = CompiledPattern::compile(pattern, SearchMode::PatternSearch);
    ASSERT_TRUE(compiled) << pattern;
    for (int w = 0; w < 20; ++w) {
      std::string word;
      for (std::size_t n = pick(7) + 1; n > 0; --n) word.push_back("abcdeyz"[pick(7)]);
      const std::string field = word + kEndMarker;
      const bool expected = referenceFits(parsed, word);
      ASSERT_EQ(compiled->fits(field.c_str(), word.size()), expected) << pattern << " / " << word;
      // What the search learns before reading a word holds for every fitting word.
      if (expected) {
        ++fitting;
        EXPECT_TRUE(compiled->mayBeginWith(word[0])) << pattern << " / " << word;
        // A search passes over words by these facts, so a fact that is false for one fitting word
        // would lose that word. The reverse is not asked: a word may agree with all of them and
        // still not fit.
        const std::string plainField = compiled->plain() + kEndMarker;
        PieceList pieces;
        splitPieces(plainField, pieces);
        EXPECT_TRUE(matchPattern(field.c_str(), plainField.c_str(), pieces)) << pattern << " / " << word;
        for (char letter : compiled->namedLetters()) {
          // Counted with repeats: where "aee" is named, the word needs at least two e's, not just
          // one.
          EXPECT_LE(std::count(compiled->namedLetters().begin(), compiled->namedLetters().end(), letter),
                    std::count(word.begin(), word.end(), letter))
              << pattern << " / " << word;
        }
      }
      ++compared;
    }
  }
  // The test would pass without proving much if most patterns were refused or few words fitted. Of
  // at most 60000 pairs (3000 rounds of 20 words), more than half must be compared and over 1000
  // must fit.
  EXPECT_GT(compared, 30000);
  EXPECT_GT(fitting, 1000);
}

/// Each tile that is not '?' or '*' takes a letter of the word of its own, every way tried.
bool tilesLaidAnyWay(const std::vector<std::uint32_t>& tiles, std::size_t tile, const std::string& word,
                     std::vector<bool>& used) {
  // Letters no tile has taken are not looked at here; the caller chooses word lengths for which
  // the '?' tiles and the star can take them.
  if (tile == tiles.size()) return true;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (used[i] || (characterBit(word[i]) & tiles[tile]) == 0) continue;
    // The letter is lent to this tile while the later ones are tried, and given back if they fail.
    // For "[ab][ac]" on "ab" the first tile takes a, the second finds only b, so a is freed, the
    // first takes b and the second a.
    used[i] = true;
    if (tilesLaidAnyWay(tiles, tile + 1, word, used)) return true;
    used[i] = false;
  }
  return false;
}

TEST(CompiledTilesFit, AgreeWithEveryWayOfLayingTheTiles) {
  std::mt19937 random(20270103);
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const char* const tiles[] = {"a", "b", "?", "@", "#", "[ab]", "[bc]", "[!a]", "[a-c]", "[cd]"};
  int fitting = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string pattern;
    for (std::size_t n = pick(6) + 1; n > 0; --n) pattern += tiles[pick(std::size(tiles))];
    const bool star = pick(3) == 0;
    // The star is put only at the end, which loses nothing, since the order of tiles does not
    // matter.
    if (star) pattern += "*";
    ParsedPattern parsed;
    ASSERT_FALSE(parseWordPattern(pattern, PatternUse::Tiles, parsed).found()) << pattern;
    std::vector<std::uint32_t> laid;
    std::size_t count = 0;
    // The first side is the whole pattern, since no '&' is generated.
    for (const PatternPart& part : parsed.sides.front().parts) {
      if (part.kind != PatternPart::Kind::Place) continue;
      ++count;
      // A '?' counts towards the word's length but is not laid: it takes whatever letter the other
      // tiles leave.
      if (part.letters != kAnyCharacter) laid.push_back(part.letters);
    }
    const std::optional<CompiledPattern> compiled = CompiledPattern::compile(pattern, SearchMode::AnagramSearch);
    ASSERT_TRUE(compiled) << pattern;
    for (int w = 0; w < 20; ++w) {
      std::string word;
      // The word has as many letters as there are tiles, or up to two more with a star, so a
      // misfit comes from the letters and not from the length. "[ab]?*" counts 2 tiles, lays one
      // and gets words of 2 to 4 letters.
      for (std::size_t n = count + (star ? pick(3) : 0); n > 0; --n) word.push_back("abcdez"[pick(6)]);
      std::vector<bool> used(word.size(), false);
      const bool expected = tilesLaidAnyWay(laid, 0, word, used);
      fitting += expected ? 1 : 0;
      ASSERT_EQ(compiled->fits((word + kEndMarker).c_str(), word.size()), expected) << pattern << " / " << word;
    }
  }
  // Keeps the comparison from passing on misfits alone.
  EXPECT_GT(fitting, 1000);
}

}  // namespace
}  // namespace quandry

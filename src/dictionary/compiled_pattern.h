#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/pattern_parse.h"
#include "dictionary/search_status.h"

/// A pattern of the language past letters, '?' and '*' made ready for the
/// search: what a word must be to fit it, and what the search can learn
/// from it before it reads a word (the lengths, the first letters, a plain
/// pattern of letters, '?' and '*' that every fitting word fits too).
///
///   "[bc]<ae>*s"   head: {b,c} then a and e in any order; tail: s
///   word "beats"   b in {b,c}, "ea" holds a and e, the star takes "t",
///                  the tail "s" stands at the end: it fits.
///
/// Pieces between stars are placed leftmost, as the plain matcher places
/// its pieces: a piece has a fixed width, so the leftmost place that fits
/// leaves the most room for the pieces after it.
namespace quandry {

class CompiledPattern {
 public:
  /// The pattern (expanded, no blank) made ready for a search of the mode;
  /// nullopt when it is not a pattern of the language.
  static std::optional<CompiledPattern> compile(std::string_view pattern, SearchMode mode);

  /// True when the word of `length` characters fits: each side's places in
  /// a pattern search, the tiles in an anagram search.
  bool fits(const char* word, std::size_t length) const;

  /// The lengths a fitting word can have (longest kNoLongest without a limit).
  int shortest() const { return shortest_; }
  int longest() const { return longest_; }
  /// The letters a fitting word may begin with (all of them for an anagram).
  bool mayBeginWith(char c) const { return (firstLetters_ & characterBit(c)) != 0; }
  /// The first letter a fitting word may have ('a' when any may start it).
  char lowestFirstLetter() const;
  /// Where reading goes on after a word of `length` letters beginning with
  /// `first`, which no fitting word begins with: the section of the next
  /// first letter that one may have, at this length or the next.
  struct Section {
    int length;
    char letter;
  };
  Section nextSection(int length, char first) const;
  /// True when every letter may begin a fitting word.
  bool anyFirstLetter() const { return (firstLetters_ & kAllLetters) == kAllLetters; }

  /// A pattern of letters, '?' and '*' that every fitting word fits too.
  const std::string& plain() const { return plain_; }
  /// The letters every fitting word holds, each as often as it must, and as bits.
  const std::string& namedLetters() const { return namedLetters_; }
  std::uint32_t heldLetters() const { return heldLetters_; }

 private:
  /// One place of a segment, or an any-order group of several.
  struct Item {
    std::uint32_t letters;  // a place: what may stand there; 0 for a group
    int group;              // a group: its index among groups_
    int width;
  };
  /// Places of a fixed width that follow one another.
  struct Segment {
    std::vector<Item> items;
    int width = 0;
  };
  /// One side of '&': before its first star, between stars, after the last.
  struct Side {
    bool hasStar = false;
    Segment head;
    std::vector<Segment> middle;
    Segment tail;
    int placed = 0;
  };
  /// An any-order group: its letters, each as often, and its '?'.
  struct Group {
    std::array<int, 26> counts{};
    int wild = 0;
  };

  bool sideFits(const Side& side, const char* word, int length) const;
  bool segmentFits(const Segment& segment, const char* word) const;
  bool groupFits(const Group& group, const char* word, int width) const;
  bool tilesFit(const char* word, int length) const;

  SearchMode mode_ = SearchMode::PatternSearch;
  std::vector<Side> sides_;
  std::vector<Group> groups_;
  int shortest_ = 0;
  int longest_ = kNoLongest;
  std::uint32_t firstLetters_ = kAnyCharacter;
  std::string plain_;
  std::string namedLetters_;
  std::uint32_t heldLetters_ = 0;
  // The tiles of an anagram: the letters, the classes, the '?' and '*'.
  std::array<int, 26> tileLetters_{};
  std::vector<std::uint32_t> tileClasses_;
};

/// The lengths a word pattern (expanded, no blank) lets a word have: the
/// characters but '*' and, with a '*', no limit; a pattern of the language
/// says its own.
struct PatternLengths {
  int shortest = 0;
  int longest = kNoLongest;
};
PatternLengths patternLengths(std::string_view wordPattern);

/// The letters every word that fits the word pattern holds, each as often
/// as it must: those of a plain pattern (either case), in its order.
std::string patternNamedLetters(std::string_view wordPattern);

}  // namespace quandry

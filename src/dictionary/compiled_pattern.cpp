/*
 * Turns a parsed pattern into tables that a word can be tested against, and derives from the same
 * parse what a search can use before it reads a word. compile() builds everything once, and fits()
 * only reads it. In a pattern search a word must satisfy every side, each cut at its stars into
 * fixed-width segments of places and groups. In an anagram search no sides are built: the word's
 * letters are counted, single-letter tiles are taken off, and the class tiles are matched to what
 * is left.
 */
#include "dictionary/compiled_pattern.h"

#include <algorithm>
#include <bit>

#include "platform/ascii_case.h"

namespace quandry {
namespace {

constexpr std::uint32_t kNoLetter = 0;

// A set that also admits something other than a letter does not count as single, even with just
// one letter in it.
bool isSingleLetter(std::uint32_t letters) { return (letters & ~kAllLetters) == 0 && std::has_single_bit(letters); }
char letterOf(std::uint32_t bit) { return static_cast<char>('a' + std::countr_zero(bit)); }
int letterIndex(char c) { return c >= 'a' && c <= 'z' ? c - 'a' : -1; }

/// The letters a group may put first: its own, or any with a '?'.
std::uint32_t groupFirstLetters(const std::string& group) {
  std::uint32_t letters = 0;
  for (char c : group) letters |= c == '?' ? kAnyCharacter : characterBit(c);
  return letters;
}

/// Letters a side names, each as often as its places and groups name it.
using LetterTally = std::array<int, 26>;

// Only certain letters are counted: "[bc]<ae>s" gives one each of a, e and s, and nothing for the
// class, since neither b nor c is sure to appear.
LetterTally namedBy(const PatternSide& side) {
  LetterTally tally{};
  for (const PatternPart& part : side.parts) {
    if (part.kind == PatternPart::Kind::Place && isSingleLetter(part.letters)) {
      ++tally[static_cast<std::size_t>(std::countr_zero(part.letters))];
    } else if (part.kind == PatternPart::Kind::AnyOrder) {
      for (char c : part.group) {
        if (letterIndex(c) >= 0) ++tally[static_cast<std::size_t>(letterIndex(c))];
      }
    }
  }
  return tally;
}

/// The plain pattern of one side: a letter where only it can stand, '?' for
/// any other place, '*' for a star.
std::string plainOf(const PatternSide& side) {
  std::string plain;
  for (const PatternPart& part : side.parts) {
    switch (part.kind) {
      case PatternPart::Kind::Place:
        plain.push_back(isSingleLetter(part.letters) ? letterOf(part.letters) : '?');
        break;
      case PatternPart::Kind::Star:
        plain.push_back('*');
        break;
      case PatternPart::Kind::AnyOrder:
        plain.append(part.group.size(), '?');
        break;
    }
  }
  return plain;
}

/// The side whose plain pattern turns down the most words: the one with
/// the most letters, and without a star when that ties.
std::size_t sideForPlain(const std::vector<PatternSide>& sides) {
  std::size_t best = 0;
  int bestLetters = -1;
  for (std::size_t s = 0; s < sides.size(); ++s) {
    const std::string plain = plainOf(sides[s]);
    const int letters =
        static_cast<int>(std::count_if(plain.begin(), plain.end(), [](char c) { return c != '?' && c != '*'; }));
    // Starting from -1 lets the first side win even with no letters. Between "c?t*" and "?at",
    // both with two letters, the second is chosen for its fixed length.
    if (letters > bestLetters || (letters == bestLetters && sides[best].hasStar() && !sides[s].hasStar())) {
      best = s;
      bestLetters = letters;
    }
  }
  return best;
}

/// Gives each class tile a letter of its own among those left, one tile at
/// a time, moving the tiles placed before along an augmenting path when
/// the letters a tile may take are all taken.
class ClassMatching {
 public:
  ClassMatching(const std::vector<std::uint32_t>& classes, const std::array<int, 26>& left)
      : classes_(classes), left_(left) {}

  bool placesEveryTile() {
    // takes_ has room for 64 tiles, so a longer list is refused before place() could index past
    // it.
    if (classes_.size() > takes_.size()) return false;
    for (placed_ = 0; placed_ < classes_.size(); ++placed_) {
      // Each new tile starts with no letters tried. Within its search a letter is tried at most
      // once, which ends the recursion after at most 26 letters.
      std::uint32_t tried = 0;
      if (!place(placed_, tried)) return false;
    }
    return true;
  }

 private:
  bool place(std::size_t tile, std::uint32_t& tried) {
    for (std::uint32_t options = classes_[tile] & kAllLetters & ~tried; options != 0; options &= options - 1) {
      const int letter = std::countr_zero(options);
      // The options were masked before the recursion below, which may have tried more letters
      // since.
      if ((tried & (1u << letter)) != 0) continue;
      tried |= 1u << letter;
      if (taken_[static_cast<std::size_t>(letter)] < left_[static_cast<std::size_t>(letter)]) {
        ++taken_[static_cast<std::size_t>(letter)];
        takes_[tile] = letter;
        return true;
      }
      // With one a and one b left, tile [ab] takes a first. Tile [ac] then finds a used up, so the
      // first tile moves to b and a changes hands; only b's count in taken_ rises. The loop stops
      // at placed_ because later entries of takes_ are still 0, which would read as the letter a.
      for (std::size_t other = 0; other < placed_; ++other) {
        if (other == tile || takes_[other] != letter) continue;
        if (place(other, tried)) {
          takes_[tile] = letter;
          return true;
        }
      }
    }
    return false;
  }

  // Both are references, so the classes and counts must outlive the matching; tilesFit() uses it
  // within a single expression.
  const std::vector<std::uint32_t>& classes_;
  const std::array<int, 26>& left_;
  std::array<int, 26> taken_{};
  std::array<int, 64> takes_{};  // the letter each placed tile takes
  std::size_t placed_ = 0;
};

}  // namespace

std::optional<CompiledPattern> CompiledPattern::compile(std::string_view pattern, SearchMode mode) {
  ParsedPattern parsed;
  const PatternUse use = mode == SearchMode::AnagramSearch ? PatternUse::Tiles : PatternUse::Words;
  if (parseWordPattern(pattern, use, parsed).found()) return std::nullopt;

  CompiledPattern compiled;
  compiled.mode_ = mode;
  compiled.shortest_ = parsed.shortest;
  compiled.longest_ = parsed.longest;

  LetterTally named{};
  for (const PatternSide& side : parsed.sides) {
    const LetterTally tally = namedBy(side);
    // The sides describe the same word, so one letter can serve several of them: sides needing two
    // a's and one a need two together, not three.
    for (std::size_t i = 0; i < named.size(); ++i) named[i] = std::max(named[i], tally[i]);
  }
  // In the order the pattern names them, each as often as some side needs it.
  LetterTally given{};
  for (const PatternSide& side : parsed.sides) {
    for (const PatternPart& part : side.parts) {
      std::string letters;
      if (part.kind == PatternPart::Kind::Place && isSingleLetter(part.letters)) letters = letterOf(part.letters);
      if (part.kind == PatternPart::Kind::AnyOrder) letters = part.group;
      for (char c : letters) {
        const int i = letterIndex(c);
        if (i < 0 || given[static_cast<std::size_t>(i)] >= named[static_cast<std::size_t>(i)]) continue;
        ++given[static_cast<std::size_t>(i)];
        compiled.namedLetters_.push_back(c);
        compiled.heldLetters_ |= characterBit(c);
      }
    }
  }
  // A fitting word fits every side, so the plain pattern of any one side holds for it.
  compiled.plain_ = plainOf(parsed.sides[sideForPlain(parsed.sides)]);

  if (mode == SearchMode::AnagramSearch) {
    // The tiles: one side, places and stars only.
    for (const PatternPart& part : parsed.sides.front().parts) {
      // A tile that may be anything puts no demand on the letters; it counts only through the
      // length limits that fits() checks.
      if (part.kind != PatternPart::Kind::Place || part.letters == kAnyCharacter) continue;
      if (isSingleLetter(part.letters)) {
        ++compiled.tileLetters_[static_cast<std::size_t>(std::countr_zero(part.letters))];
      } else {
        compiled.tileClasses_.push_back(part.letters);
      }
    }
    // sides_ stays empty and firstLetters_ keeps its default, so an anagram is not narrowed by
    // first letter.
    return compiled;
  }

  for (const PatternSide& parsedSide : parsed.sides) {
    // The segments between stars: the first is the head, the last (after a star) the tail.
    std::vector<Segment> segments(1);
    for (const PatternPart& part : parsedSide.parts) {
      if (part.kind == PatternPart::Kind::Star) {
        segments.emplace_back();
        continue;
      }
      Item item{part.letters, 0, 1};
      if (part.kind == PatternPart::Kind::AnyOrder) {
        Group group;
        for (char c : part.group) {
          if (c == '?') {
            ++group.wild;
          } else {
            // The index is taken unchecked, so a group must hold only a to z and '?' by this
            // point.
            ++group.counts[static_cast<std::size_t>(c - 'a')];
          }
        }
        // The empty letter set marks the item as a group for segmentFits(). The index is taken
        // before the push, so it names the group about to be added; all sides share groups_.
        item = Item{kNoLetter, static_cast<int>(compiled.groups_.size()), static_cast<int>(part.group.size())};
        compiled.groups_.push_back(group);
      }
      segments.back().items.push_back(item);
      segments.back().width += item.width;
    }
    Side side;
    side.placed = parsedSide.placed();
    side.hasStar = segments.size() > 1;
    side.head = std::move(segments.front());
    if (side.hasStar) {
      side.tail = std::move(segments.back());
      for (std::size_t s = 1; s + 1 < segments.size(); ++s) {
        // Two stars in a row leave an empty piece between them, which demands nothing.
        if (!segments[s].items.empty()) side.middle.push_back(std::move(segments[s]));
      }
    }
    if (!side.head.items.empty()) {
      const Item& first = side.head.items.front();
      // Each side narrows the set further, as the word's first letter must suit them all; a side
      // that begins with a star leaves it alone. A head with items means the first part is no
      // star, so parts.front() is the same item as first.
      compiled.firstLetters_ &=
          first.letters != kNoLetter ? first.letters : groupFirstLetters(parsedSide.parts.front().group);
    }
    compiled.sides_.push_back(std::move(side));
  }
  return compiled;
}

char CompiledPattern::lowestFirstLetter() const {
  const std::uint32_t letters = firstLetters_ & kAllLetters;
  // Adding a set to its own complement plus one by '&' keeps the lowest bit: for {c, e}, 20
  // becomes 4, which is c.
  return letters == 0 ? 'a' : letterOf(letters & (~letters + 1));
}

CompiledPattern::Section CompiledPattern::nextSection(int length, char first) const {
  const std::uint32_t letters = firstLetters_ & kAllLetters;
  if (first < 'a') return {length, lowestFirstLetter()};
  if (first < 'z') {
    // The mask clears first and the letters before it: for 'c', (2 << 2) - 1 = 7 removes a, b and
    // c. With {b, e}, 'c' at length 5 leads to e at 5, and 'e' leads to b at length 6.
    const std::uint32_t later = letters & ~((2u << (first - 'a')) - 1);
    if (later != 0) return {length, letterOf(later & (~later + 1))};
  }
  return {length + 1, lowestFirstLetter()};
}

bool CompiledPattern::fits(const char* word, std::size_t length) const {
  const int letters = static_cast<int>(length);
  if (letters < shortest_ || letters > longest_) return false;
  if (mode_ == SearchMode::AnagramSearch) return tilesFit(word, letters);
  for (const Side& side : sides_) {
    if (!sideFits(side, word, letters)) return false;
  }
  return true;
}

bool CompiledPattern::sideFits(const Side& side, const char* word, int length) const {
  if (!side.hasStar) return length == side.placed && segmentFits(side.head, word);
  // Without this, head and tail could overlap: "aba" would pass "ab*ba", and tailStart could fall
  // before the word.
  if (length < side.placed) return false;
  // The end first: its last letters turn most words down.
  const int tailStart = length - side.tail.width;
  if (!segmentFits(side.tail, word + tailStart) || !segmentFits(side.head, word)) return false;
  int cursor = side.head.width;
  // For "a*b*c" and "axbyc" the tail starts at 4. The search for b starts at 1, skips x, fits at 2
  // and leaves the cursor at 3.
  for (const Segment& piece : side.middle) {
    while (cursor + piece.width <= tailStart && !segmentFits(piece, word + cursor)) ++cursor;
    // The loop also ends when the piece has run out of room before the tail, which is a failure.
    if (cursor + piece.width > tailStart) return false;
    cursor += piece.width;
  }
  return true;
}

bool CompiledPattern::segmentFits(const Segment& segment, const char* word) const {
  for (const Item& item : segment.items) {
    if (item.letters != kNoLetter) {
      if ((characterBit(*word) & item.letters) == 0) return false;
    } else if (!groupFits(groups_[static_cast<std::size_t>(item.group)], word, item.width)) {
      return false;
    }
    word += item.width;
  }
  return true;
}

// A letter uses up its own count before a '?', so no '?' is wasted: "<ae?>" takes "eat" with e and
// a from the counts and t from the '?'. A blank is refused even when a '?' is free. The width
// equals the group's size, so success means every member was used.
bool CompiledPattern::groupFits(const Group& group, const char* word, int width) const {
  std::array<int, 26> counts = group.counts;
  int wild = group.wild;
  for (int i = 0; i < width; ++i) {
    const int letter = letterIndex(word[i]);
    if (letter >= 0 && counts[static_cast<std::size_t>(letter)] > 0) {
      --counts[static_cast<std::size_t>(letter)];
    } else if (word[i] != ' ' && wild > 0) {
      --wild;
    } else {
      return false;
    }
  }
  return true;
}

bool CompiledPattern::tilesFit(const char* word, int length) const {
  std::array<int, 26> left{};
  for (int i = 0; i < length; ++i) {
    const int letter = letterIndex(word[i]);
    if (letter >= 0) ++left[static_cast<std::size_t>(letter)];
  }
  // Single-letter tiles have no choice, so they are taken off first; a negative count means the
  // word lacks one. For tiles e and [ab], "be" leaves one b, which the class takes.
  for (std::size_t i = 0; i < left.size(); ++i) {
    left[i] -= tileLetters_[i];
    if (left[i] < 0) return false;
  }
  if (tileClasses_.empty()) return true;
  return ClassMatching(tileClasses_, left).placesEveryTile();
}

PatternLengths patternLengths(std::string_view wordPattern) {
  if (usesPatternLanguage(wordPattern)) {
    if (const std::optional<CompiledPattern> compiled =
            CompiledPattern::compile(wordPattern, SearchMode::PatternSearch)) {
      return {compiled->shortest(), compiled->longest()};
    }
  }
  // Reached for a plain pattern and also when compiling fails. "c?t*" has 4 characters less one
  // star, so the shortest is 3 and there is no longest.
  const int placed = static_cast<int>(
      wordPattern.size() - static_cast<std::size_t>(std::count(wordPattern.begin(), wordPattern.end(), '*')));
  return {placed, wordPattern.find('*') == std::string_view::npos ? placed : kNoLongest};
}

std::string patternNamedLetters(std::string_view wordPattern) {
  if (usesPatternLanguage(wordPattern)) {
    if (const std::optional<CompiledPattern> compiled =
            CompiledPattern::compile(wordPattern, SearchMode::PatternSearch)) {
      return compiled->namedLetters();
    }
  }
  std::string letters;
  for (char c : wordPattern) {
    if (isAsciiLetter(c)) letters.push_back(c);
  }
  return letters;
}

}  // namespace quandry

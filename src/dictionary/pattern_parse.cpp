/*
 * Reads a typed pattern in one pass from left to right and turns it into the parts a word must
 * fill, or stops at the first fault and reports its position. A single reading place is shared by
 * the read methods: each one moves it past what it has accepted, and a fault is handed straight up
 * to the caller. A side is an optional length prefix followed by parts, and '&' joins at most two
 * sides. Once the text is used up, the lengths of the sides are combined into one range, which is
 * checked only if a prefix or '&' is present.
 */
#include "dictionary/pattern_parse.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace quandry {
namespace {

// Bounds only the check for lengths that cannot fit; the range stored in the parsed pattern is not
// cut down to it.
constexpr int kLongestDictionaryWord = 15;
// A digit run past this places more than a pattern may hold anyway; the
// value is held here instead of growing without bound.
constexpr int kRunCap = 64;
// One below kNoLongest, so that a typed limit is never taken for "no limit": "3-5000:" gives a
// longest of 999.
constexpr int kLengthCap = kNoLongest - 1;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Needs an ASCII letter, since another character could make the shift count invalid; the callers
// test for one first. 'C' and 'c' both give bit 2.
std::uint32_t letterBit(char c) { return 1u << (lowerAscii(c) - 'a'); }

/// Reads the pattern text from left to right.
class Reader {
 public:
  Reader(std::string_view text, PatternUse use) : text_(text), use_(use) {}

  PatternProblem read(ParsedPattern& parsed) {
    parsed = ParsedPattern{};
    parsed.sides.emplace_back();
    std::size_t ampersand = std::string_view::npos;
    if (const PatternProblem problem = readSide(parsed.sides.back()); problem.found()) return problem;
    if (at_ < text_.size()) {
      // Only '&' ends a side before the end.
      ampersand = at_;
      if (use_ == PatternUse::Tiles) return fault(PatternFault::NotInAnagram, at_);
      if (parsed.sides.front().parts.empty()) return fault(PatternFault::EmptySide, at_);
      ++at_;
      // Adding a side may move the first one in memory, so the new side is reached through back()
      // and no reference to the first is kept.
      parsed.sides.emplace_back();
      if (const PatternProblem problem = readSide(parsed.sides.back()); problem.found()) return problem;
      // Tested before the empty side, so "a&&b" is reported as a second '&' at 2, while "a&" is an
      // empty side at 1.
      if (at_ < text_.size()) return fault(PatternFault::SecondAmpersand, at_);
      if (parsed.sides.back().parts.empty()) return fault(PatternFault::EmptySide, ampersand);
    }
    for (const PatternSide& side : parsed.sides) {
      const int placed = side.placed();
      parsed.shortest = std::max({parsed.shortest, placed, side.prefixShortest});
      parsed.longest = std::min({parsed.longest, side.hasStar() ? kNoLongest : placed, side.prefixLongest});
    }
    // Sixteen '?' alone pass without a fault although they exceed the longest word; "16&a*" asks
    // for lengths and is refused at its '&'. The test for a longest below 1 catches "0-0:*", where
    // 0 to 0 is not an empty range.
    const bool asksForLengths = ampersand != std::string_view::npos || prefixAt_ != std::string_view::npos;
    const bool noLengthFits = parsed.shortest > std::min(parsed.longest, kLongestDictionaryWord) || parsed.longest < 1;
    if (asksForLengths && noLengthFits) {
      return fault(PatternFault::NoLengthFits, prefixAt_ != std::string_view::npos ? prefixAt_ : ampersand);
    }
    return {};
  }

 private:
  static PatternProblem fault(PatternFault kind, std::size_t at) { return {kind, at}; }

  bool atEnd() const { return at_ >= text_.size(); }
  // Past the end this gives a zero byte, which is no letter, digit or sign of the language, so
  // looking ahead needs no bounds check of its own.
  char peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

  // The value of the digit run at the reading place, capped; the place moves past it.
  int readNumber(int cap) {
    int value = 0;
    while (!atEnd() && isDigit(peek())) {
      // Capping at each digit keeps the value from overflowing, while the loop still uses up the
      // whole run: with a cap of 64, "1234" goes 1, 12, 64, 64.
      value = std::min(value * 10 + (peek() - '0'), cap);
      ++at_;
    }
    return value;
  }

  PatternProblem readSide(PatternSide& side) {
    const std::size_t start = at_;
    if (const PatternProblem problem = readPrefix(side); problem.found()) return problem;
    while (!atEnd() && peek() != '&') {
      if (const PatternProblem problem = readPart(side); problem.found()) return problem;
    }
    // An empty side is a fault here only after a prefix. An empty text therefore reads as one side
    // without parts and no fault, and read() deals with empty sides around '&'.
    if (side.parts.empty() && side.hasPrefix) return fault(PatternFault::EmptySide, start);
    return {};
  }

  // "N-M:" or "N-:" where a side begins; digits without a '-' are a run of '?'.
  PatternProblem readPrefix(PatternSide& side) {
    // Looks ahead without moving the reading place, so that digits without a '-' are left for
    // readPart to read as a run of '?'.
    std::size_t digits = at_;
    while (digits < text_.size() && isDigit(text_[digits])) ++digits;
    if (digits == at_ || digits >= text_.size() || text_[digits] != '-') return {};
    const std::size_t start = at_;
    if (use_ == PatternUse::Tiles) return fault(PatternFault::NotInAnagram, start);
    side.prefixShortest = readNumber(kLengthCap);
    ++at_;  // the '-'
    const bool hasLongest = isDigit(peek());
    const int longest = hasLongest ? readNumber(kLengthCap) : kNoLongest;
    // From the '-' on there is no way back to a digit run: "3-5a" is refused at 3, where the ':'
    // should stand.
    if (peek() != ':') return fault(PatternFault::BadPrefix, at_);
    ++at_;
    if (side.prefixShortest > longest) return fault(PatternFault::ReversedLengths, start);
    side.prefixLongest = longest;
    side.hasPrefix = true;
    // Each side may have its own prefix; the first one is kept as the position to report when no
    // length fits.
    if (prefixAt_ == std::string_view::npos) prefixAt_ = start;
    return {};
  }

  PatternProblem readPart(PatternSide& side) {
    const char c = peek();
    if (isAsciiLetter(c)) return place(side, letterBit(c));
    if (isDigit(c)) {
      for (int n = readNumber(kRunCap); n > 0; --n) side.parts.push_back({PatternPart::Kind::Place, kAnyCharacter, {}});
      return {};
    }
    switch (c) {
      case '?':
        return place(side, kAnyCharacter);
      case '@':
        return place(side, kVowels);
      case '#':
        return place(side, kConsonants);
      case '*':
        ++at_;
        side.parts.push_back({PatternPart::Kind::Star, 0, {}});
        return {};
      case '[':
        return readSet(side);
      case '<':
        if (use_ == PatternUse::Tiles) return fault(PatternFault::NotInAnagram, at_);
        return readGroup(side);
      // readSet and readGroup use up their own closing sign, so one that turns up here has nothing
      // open.
      case ']':
      case '>':
        return fault(PatternFault::StrayClose, at_);
      default:
        return fault(PatternFault::Misplaced, at_);
    }
  }

  PatternProblem place(PatternSide& side, std::uint32_t letters) {
    ++at_;
    side.parts.push_back({PatternPart::Kind::Place, letters, {}});
    return {};
  }

  // "[...]": letters and ranges, all but them after a first '!' or '^'.
  PatternProblem readSet(PatternSide& side) {
    const std::size_t open = at_++;
    const bool none = peek() == '!' || peek() == '^';
    if (none) ++at_;
    std::uint32_t letters = 0;
    bool any = false;
    for (;;) {
      if (atEnd()) return fault(PatternFault::UnclosedSet, open);
      const char c = peek();
      if (c == ']') break;
      // A '-' where a new element should begin has no letter before it to start from, as in "[-a]"
      // or after the finished range in "[a-c-e]".
      if (c == '-') return fault(PatternFault::OpenRange, at_);
      if (!isAsciiLetter(c)) return fault(PatternFault::BadSetCharacter, at_);
      any = true;
      if (peek(1) != '-') {
        letters |= letterBit(c);
        ++at_;
        continue;
      }
      if (!isAsciiLetter(peek(2))) return fault(PatternFault::OpenRange, at_ + 1);
      const char from = lowerAscii(c);
      const char to = lowerAscii(peek(2));
      if (from > to) return fault(PatternFault::ReversedRange, at_);
      // Both ends belong to the range: "[l-p]" sets bits 11 to 15.
      for (char letter = from; letter <= to; ++letter) letters |= letterBit(letter);
      at_ += 3;
    }
    ++at_;  // the ']'
    // Limited to the letters, so "[!stz]" does not accept the other characters that '?' does.
    if (none) letters = kAllLetters & ~letters;
    // "[!]" turns into all letters above, so only `any` shows that nothing was listed; "[!a-z]"
    // lists letters but leaves none.
    if (!any || letters == 0) return fault(PatternFault::EmptySet, open);
    side.parts.push_back({PatternPart::Kind::Place, letters, {}});
    return {};
  }

  // "<...>": letters, '?' and digit runs of '?', in any order.
  PatternProblem readGroup(PatternSide& side) {
    const std::size_t open = at_++;
    std::string group;
    for (;;) {
      if (atEnd()) return fault(PatternFault::UnclosedGroup, open);
      const char c = peek();
      if (c == '>') break;
      if (isAsciiLetter(c) || c == '?') {
        group.push_back(lowerAscii(c));
        ++at_;
      } else if (isDigit(c)) {
        group.append(static_cast<std::size_t>(readNumber(kRunCap)), '?');
      } else {
        return fault(PatternFault::BadGroupCharacter, at_);
      }
    }
    ++at_;  // the '>'
    if (group.empty()) return fault(PatternFault::EmptyGroup, open);
    side.parts.push_back({PatternPart::Kind::AnyOrder, 0, std::move(group)});
    return {};
  }

  std::string_view text_;
  PatternUse use_;
  std::size_t at_ = 0;
  std::size_t prefixAt_ = std::string_view::npos;  // the first prefix
};

}  // namespace

// The exact word length for a side without a star, and the least length for one with a star:
// "a<tra>*" gives 1 + 3 = 4.
int PatternSide::placed() const {
  int count = 0;
  for (const PatternPart& part : parts) {
    if (part.kind == PatternPart::Kind::Place) ++count;
    if (part.kind == PatternPart::Kind::AnyOrder) count += static_cast<int>(part.group.size());
  }
  return count;
}

bool PatternSide::hasStar() const {
  return std::any_of(parts.begin(), parts.end(),
                     [](const PatternPart& part) { return part.kind == PatternPart::Kind::Star; });
}

// Makes a new Reader for each pattern, because read() resets the result but not the reading place
// or the first prefix. After a fault `parsed` may hold a partly read pattern.
PatternProblem parseWordPattern(std::string_view text, PatternUse use, ParsedPattern& parsed) {
  return Reader(text, use).read(parsed);
}

// Digits are not among these characters, so "3a" gives false, while a length prefix is noticed by
// its '-' and ':'.
bool usesPatternLanguage(std::string_view text) { return text.find_first_of("@#[]<>&:-!^") != std::string_view::npos; }

}  // namespace quandry

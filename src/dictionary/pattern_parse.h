#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The pattern language past letters, '?' and '*': one-letter classes
/// ('@' a vowel, '#' a consonant, "[sz]", "[l-p]", "[!stz]" or "[^stz]"),
/// letters in any order at one place ("<tra>", '?' inside for any one), a
/// length prefix ("3-5:", "5-:") and a word that fits two patterns ('&').
/// A pattern is read into the places a word must fill, or refused with
/// what is wrong and where.
namespace quandry {

/// What a pattern is read for: a word search, or the tiles of an anagram
/// (letters, '?', '*' and the one-letter classes only).
enum class PatternUse { Words, Tiles };

/// The letters 'a' to 'z' as bits, bit 0 for 'a'.
inline constexpr std::uint32_t kAllLetters = (1u << 26) - 1;
/// A character of a word that is neither a letter nor a blank (a user's own line may hold one).
inline constexpr std::uint32_t kOtherCharacter = 1u << 31;
/// What '?' stands for: any character of a word but a blank.
inline constexpr std::uint32_t kAnyCharacter = kAllLetters | kOtherCharacter;
/// "a e i o u" and the other 21 letters, 'y' among them.
inline constexpr std::uint32_t kVowels =
    (1u << ('a' - 'a')) | (1u << ('e' - 'a')) | (1u << ('i' - 'a')) | (1u << ('o' - 'a')) | (1u << ('u' - 'a'));
inline constexpr std::uint32_t kConsonants = kAllLetters & ~kVowels;
/// A length no word reaches: the longest of a pattern without a limit.
inline constexpr int kNoLongest = 1000;

/// The bit a word's character takes in a place's set (none for a blank).
constexpr std::uint32_t characterBit(char c) {
  if (c >= 'a' && c <= 'z') return 1u << (c - 'a');
  return c == ' ' ? 0u : kOtherCharacter;
}

/// Why a pattern cannot be searched.
enum class PatternFault {
  None,
  UnclosedSet,        // '[' without its ']'
  EmptySet,           // "[]", or brackets that leave no letter ("[!a-z]")
  ReversedRange,      // "[p-l]"
  OpenRange,          // a '-' in brackets without a letter on each side
  BadSetCharacter,    // brackets hold something other than letters and ranges
  UnclosedGroup,      // '<' without its '>'
  EmptyGroup,         // "<>"
  BadGroupCharacter,  // "<..>" holds something other than letters and '?'
  StrayClose,         // ']' or '>' with nothing open
  BadPrefix,          // digits and '-' at the start that are not "N-M:" or "N-:"
  ReversedLengths,    // "5-3:"
  NoLengthFits,       // no word of 1 to 15 letters has a length the prefix and '&' allow
  SecondAmpersand,    // a word pattern with more than one '&'
  EmptySide,          // nothing before or after '&', or after a prefix
  Misplaced,          // a character with no meaning where it stands
  NotInAnagram,       // '<', '&' or a prefix in an anagram's tiles
};

/// A fault and the character it is about, counted from 0.
struct PatternProblem {
  PatternFault fault = PatternFault::None;
  std::size_t at = 0;
  bool found() const { return fault != PatternFault::None; }
};

/// One element of a pattern.
struct PatternPart {
  enum class Kind : std::uint8_t {
    Place,     // one character of the word, one of `letters`
    Star,      // any number of characters
    AnyOrder,  // `group.size()` characters: `group`'s letters in any order, '?' any one
  };
  Kind kind = Kind::Place;
  std::uint32_t letters = 0;
  std::string group;
};

/// One pattern of a word pattern's '&', with the lengths its prefix allows.
struct PatternSide {
  std::vector<PatternPart> parts;
  bool hasPrefix = false;
  int prefixShortest = 0;
  int prefixLongest = kNoLongest;
  /// Characters the parts place, stars left out.
  int placed() const;
  bool hasStar() const;
};

/// A word pattern read: one side, or two joined by '&'; a word fits it
/// when it fits every side, and its length lies in [shortest, longest].
struct ParsedPattern {
  std::vector<PatternSide> sides;
  int shortest = 0;
  int longest = kNoLongest;
};

/// Reads one word pattern (no blank). Digit runs stand for that many '?'
/// as they do before expansion, so that the position of a fault is that of
/// the pattern as typed. The lengths are checked against the words there
/// can be only where a prefix or '&' asks for lengths.
PatternProblem parseWordPattern(std::string_view text, PatternUse use, ParsedPattern& parsed);

/// True when the text holds a character that only the language past
/// letters, '?' and '*' gives a meaning.
bool usesPatternLanguage(std::string_view text);

}  // namespace quandry

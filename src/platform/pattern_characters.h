#pragma once

/// The characters each kind of search entry may hold, shared by the line
/// editor's key filters, the search engine and the command line: it sits
/// below all of them, header-only.
namespace quandry {

/// A letter a-z or A-Z: all that Source, Include, Exclude and a new word hold.
constexpr bool isEntryLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// A digit, which in a pattern stands for that many '?'.
constexpr bool isPatternDigit(int c) { return c >= '0' && c <= '9'; }

/// '?' (one letter) or '*' (any number of letters).
constexpr bool isWildcard(int c) { return c == '?' || c == '*'; }

/// A character of a solver pattern: letters, wildcards and digits.
constexpr bool isPatternCharacter(int c) { return isEntryLetter(c) || isWildcard(c) || isPatternDigit(c); }

/// A character of a Complex Search pattern: a solver pattern's, the blank
/// between word patterns, and '!'.
constexpr bool isSearchPatternCharacter(int c) { return isPatternCharacter(c) || c == ' ' || c == '!'; }

/// True when every character of the text is a letter a-z or A-Z.
template <typename Text>
constexpr bool allEntryLetters(const Text& text) {
  for (char c : text) {
    if (!isEntryLetter(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace quandry

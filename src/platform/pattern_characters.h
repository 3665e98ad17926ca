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

/// A character of the one-letter classes: '@' a vowel, '#' a consonant,
/// and the brackets of a set with its '!' or '^' (none of) and '-' (range).
constexpr bool isClassCharacter(int c) {
  return c == '@' || c == '#' || c == '[' || c == ']' || c == '!' || c == '^' || c == '-';
}

/// A character of the pattern language past the classes: "<...>" (letters
/// in any order), '&' (fits both) and the ':' that ends a length prefix.
constexpr bool isPlacingCharacter(int c) { return c == '<' || c == '>' || c == '&' || c == ':'; }

/// A character of a solver pattern: letters, wildcards, digits and the
/// language's characters.
constexpr bool isPatternCharacter(int c) {
  return isEntryLetter(c) || isWildcard(c) || isPatternDigit(c) || isClassCharacter(c) || isPlacingCharacter(c);
}

/// A character of an anagram's tiles: letters, wildcards, digits and the one-letter classes.
constexpr bool isAnagramCharacter(int c) {
  return isEntryLetter(c) || isWildcard(c) || isPatternDigit(c) || isClassCharacter(c);
}

/// A character of a Complex Search pattern: a solver pattern's, the blank
/// between word patterns, and '!'.
constexpr bool isSearchPatternCharacter(int c) { return isPatternCharacter(c) || c == ' ' || c == '!'; }

/// The first '!' of the text that asks for the Source to be broken into
/// words: one that is not inside brackets, where it means "none of"; the
/// text's end when there is none.
template <typename Char>
constexpr Char* findBang(Char* text) {
  bool inBrackets = false;
  for (; *text != '\0'; ++text) {
    if (*text == '[') inBrackets = true;
    if (*text == ']') inBrackets = false;
    if (*text == '!' && !inBrackets) return text;
  }
  return text;
}

/// True when every character of the text is a letter a-z or A-Z.
template <typename Text>
constexpr bool allEntryLetters(const Text& text) {
  for (char c : text) {
    if (!isEntryLetter(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace quandry

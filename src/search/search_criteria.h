#pragma once

#include <cstddef>

/// What a Complex Search looks for: a value that the screen or the command
/// fills from its entries and hands to the letter filters and the searches.
namespace quandry {

/// The most characters of a pattern as typed, of a Source, and of Include or Exclude.
inline constexpr int kMaxPatternLength = 35;
inline constexpr int kMaxSourceLength = 40;
inline constexpr int kMaxLetterListLength = 15;

/// Buffer sizes of those texts, terminator included.
inline constexpr std::size_t kSearchPatternRoom = kMaxPatternLength + 1;
inline constexpr std::size_t kSourceRoom = kMaxSourceLength + 1;
inline constexpr std::size_t kLetterFieldRoom = kMaxLetterListLength + 1;
/// Room for the expanded pattern: digit runs may add as many characters as
/// the typed pattern has, brackets and "<...>" count less than they take.
inline constexpr std::size_t kExpandedSearchPatternRoom = 2 * kMaxPatternLength + 1;

struct SearchCriteria {
  /// As typed: cut after its first '!', lower case, no outer spaces.
  char typedPattern[kSearchPatternRoom] = {};
  /// Expanded (digit runs become '?'); never empty once the entry is left.
  char pattern[kExpandedSearchPatternRoom] = {};
  /// In the case typed: an upper-case letter may be reused in single words.
  char source[kSourceRoom] = {};
  /// `source` lower-cased, vowels first.
  char sourceLetters[kSourceRoom] = {};
  /// Lower case; shares no letter with `exclude`. Empty in multi-word mode.
  char include[kLetterFieldRoom] = {};
  char exclude[kLetterFieldRoom] = {};
  /// The typed pattern holds a space or '!': the switches replace Include and Exclude.
  bool multiWord = false;
  bool useAllSource = false;
  /// Always off where noPermutationsOffered is false.
  bool noPermutations = false;
  /// The "*.{}" subsets for the current Source are ready.
  bool subsetsBuilt = false;
};

/// True when No Permutations may be switched on: for a multi-word pattern
/// made of '*', spaces and '!' only.
bool noPermutationsOffered(const SearchCriteria& criteria);

/// True when the text holds a space or a '!' outside brackets.
bool isMultiWordPattern(const char* text);
/// True when every character is '*', a space or '!' (also for an empty text).
bool isStarsOnlyPattern(const char* text);
/// Removes trailing spaces, then moves the text left over its leading spaces.
void trimSpaces(char* text);

}  // namespace quandry

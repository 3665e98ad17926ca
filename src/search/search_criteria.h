#pragma once

#include <cstddef>

/// The entries and switches of the Complex Search form, shared by the form,
/// its letter filters, the Complex Search screen and the phrase search.
namespace quandry {

/// Field widths of the form, in characters.
inline constexpr int kSearchPatternWidth = 35;
inline constexpr int kSourceWidth = 40;
inline constexpr int kLetterFieldWidth = 15;

/// Buffer sizes of those fields, terminator included.
inline constexpr std::size_t kSearchPatternRoom = kSearchPatternWidth + 1;
inline constexpr std::size_t kSourceRoom = kSourceWidth + 1;
inline constexpr std::size_t kLetterFieldRoom = kLetterFieldWidth + 1;
/// Room for the expanded pattern: digit runs may add as many characters as
/// the typed pattern has, brackets and "<...>" count less than they take.
inline constexpr std::size_t kExpandedSearchPatternRoom = 2 * kSearchPatternWidth + 1;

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
  /// `multiWord` and a pattern of only '*', spaces and '!'.
  bool noPermutationsShown = false;
  /// Always off while `noPermutationsShown` is off.
  bool noPermutations = false;
  /// The "*.{}" subsets for the current Source are ready.
  bool subsetsBuilt = false;
};

/// The one set of criteria.
SearchCriteria& searchCriteria();
/// Every text empty, every flag and switch off.
void resetSearchCriteria();

/// True when the text holds a space or a '!' outside brackets.
bool isMultiWordPattern(const char* text);
/// True when every character is '*', a space or '!' (also for an empty text).
bool isStarsOnlyPattern(const char* text);
/// Removes trailing spaces, then moves the text left over its leading spaces.
void trimSpaces(char* text);
/// Lower-cases the letters A-Z of the text in place.
void lowerCaseText(char* text);

}  // namespace quandry

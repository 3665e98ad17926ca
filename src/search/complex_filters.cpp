#include "search/complex_filters.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "dictionary/compiled_pattern.h"
#include "platform/ascii_case.h"
#include "search/pattern_syntax.h"
#include "search/search_criteria.h"

namespace quandry {
namespace {

// The letters and '?' of a word pattern, or the letters a pattern of the
// language places (its shortest word).
std::size_t placedLetters(std::string_view wordPattern) {
  if (usesPatternLanguage(wordPattern)) {
    if (const auto compiled = CompiledPattern::compile(wordPattern, SearchMode::PatternSearch)) {
      return static_cast<std::size_t>(compiled->shortest());
    }
  }
  return static_cast<std::size_t>(
      std::count_if(wordPattern.begin(), wordPattern.end(), [](char c) { return isAsciiLetter(c) || c == '?'; }));
}

// The marker for a letter a working copy has used up.
constexpr char kUsed = '#';

// A working copy of the Source, always terminated.
struct SourceCopy {
  char letters[kSourceRoom];
  explicit SourceCopy(const char* source) {
    std::memcpy(letters, source, kSourceRoom);
    letters[kSourceRoom - 1] = '\0';
  }
};

// Whether the word can be made from the Source: a lower-case Source letter
// serves once, an upper-case one any number of times.
bool madeFromSource(const char* source, const char* word) {
  SourceCopy copy(source);
  for (const char* p = word; *p != '\0'; ++p) {
    // Only letters can come from the Source; a used-up mark must never match.
    if (!isLowerAscii(*p)) return false;
    if (char* found = std::strchr(copy.letters, *p)) {
      *found = kUsed;
    } else if (std::strchr(copy.letters, upperAscii(*p)) == nullptr) {
      return false;
    }
  }
  return true;
}

std::size_t countOf(const char* text, std::size_t length, char c) {
  return static_cast<std::size_t>(std::count(text, text + length, c));
}

// Every Include letter as often as Include gives it: the n-th copy of a
// letter in Include needs an n-th occurrence in the word.
bool holdsIncludeLetters(const char* word, const char* include) {
  const std::size_t wordLength = std::strlen(word);
  for (std::size_t i = 0; include[i] != '\0'; ++i) {
    if (countOf(include, i + 1, include[i]) > countOf(word, wordLength, include[i])) return false;
  }
  return true;
}

const char* const kLetterNotInSourceLines[5] = {
    "There are letters in your PATTERN",
    "that are not represented in your SOURCE.",
    "",
    "There can be no successful match for this",
    "search criteria.",
};

const char* const kPatternLongerThanSourceLines[5] = {
    "Your PATTERN length is greater than the",
    "length of your SOURCE field.",
    "",
    "There can be no successful match for this",
    "search criteria.",
};

}  // namespace

const char* const kIncludeExcludeOverlapLines[4] = {
    "You cannot Include and Exclude",
    "the same letter(s).",
    "",
    "Please alter your entry.",
};

bool sourceHasCapital(const SearchCriteria& criteria) {
  for (const char* p = criteria.source; *p != '\0'; ++p) {
    if (isUpperAscii(*p)) return true;
  }
  return false;
}

FilterResult filterMatch(const SearchCriteria& criteria, const char* word) {
  if (criteria.source[0] != '\0') {
    if (std::strlen(criteria.source) < std::strlen(word) && !sourceHasCapital(criteria)) {
      return FilterResult::TooLong;
    }
    if (!madeFromSource(criteria.source, word)) return FilterResult::Reject;
  }
  if (criteria.include[0] != '\0' && !holdsIncludeLetters(word, criteria.include)) {
    return FilterResult::Reject;
  }
  if (criteria.exclude[0] != '\0' && std::strpbrk(word, criteria.exclude) != nullptr) {
    return FilterResult::Reject;
  }
  return FilterResult::Accept;
}

bool includeExcludeOverlap(const SearchCriteria& criteria) {
  return std::strpbrk(criteria.exclude, criteria.include) != nullptr;
}

CriteriaProblem findCriteriaProblem(const SearchCriteria& criteria) {
  if (criteria.source[0] == '\0') return CriteriaProblem::None;

  // Every Source letter found is used up here, upper case or not, so a
  // letter the pattern names twice must be in the Source twice.
  SourceCopy copy(criteria.source);
  const std::vector<WordPatternText> words = wordPatternsOf(criteria.pattern);
  for (const WordPatternText& word : words) {
    for (const char letter : patternNamedLetters(word.text)) {
      char* found = std::strchr(copy.letters, lowerAscii(letter));
      if (found == nullptr) found = std::strchr(copy.letters, upperAscii(letter));
      if (found == nullptr) return CriteriaProblem::LetterNotInSource;
      *found = kUsed;
    }
  }

  // The letters the words place up to the '!'.
  std::size_t needed = 0;
  for (const WordPatternText& word : words) {
    needed += placedLetters(std::string_view(word.text).substr(0, word.bang));
    if (word.bang != std::string::npos) break;
  }
  // A single word may reuse an upper-case Source letter any number of times.
  const bool reusableLetters = sourceHasCapital(criteria) && !criteria.multiWord;
  if (std::strlen(criteria.source) < needed && !reusableLetters) {
    return CriteriaProblem::PatternLongerThanSource;
  }
  return CriteriaProblem::None;
}

TextLines criteriaProblemLines(CriteriaProblem problem) {
  switch (problem) {
    case CriteriaProblem::LetterNotInSource:
      return kLetterNotInSourceLines;
    case CriteriaProblem::PatternLongerThanSource:
      return kPatternLongerThanSourceLines;
    case CriteriaProblem::None:
      break;
  }
  return {};
}

void removePatternLetters(const SearchCriteria& criteria, char* destination) {
  std::memcpy(destination, criteria.sourceLetters, kSourceRoom);
  destination[kRemainingLettersRoom - 1] = '\0';
  for (const WordPatternText& word : wordPatternsOf(criteria.pattern)) {
    for (const char letter : patternNamedLetters(word.text)) {
      if (char* found = std::strchr(destination, letter)) {
        std::memmove(found, found + 1, std::strlen(found + 1) + 1);
      }
    }
  }
}

}  // namespace quandry

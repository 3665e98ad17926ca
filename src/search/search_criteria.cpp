/*
 * Classifies a typed pattern by its characters and trims text in place; No Permutations relies on
 * the stored multiWord flag, not on a fresh scan.
 */
#include "search/search_criteria.h"

#include <cstring>

#include "platform/pattern_characters.h"

namespace quandry {

bool noPermutationsOffered(const SearchCriteria& criteria) {
  return criteria.multiWord && isStarsOnlyPattern(criteria.typedPattern);
}

bool isMultiWordPattern(const char* text) { return std::strchr(text, ' ') != nullptr || *findBang(text) != '\0'; }

bool isStarsOnlyPattern(const char* text) { return text[std::strspn(text, "* !")] == '\0'; }

void trimSpaces(char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  text[length] = '\0';
  const std::size_t leading = std::strspn(text, " ");
  // The + 1 carries the terminator along: "  a" moves 3 - 2 + 1 = 2 bytes.
  if (leading > 0) std::memmove(text, text + leading, length - leading + 1);
}

}  // namespace quandry

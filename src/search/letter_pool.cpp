#include "search/letter_pool.h"

#include <algorithm>
#include <cstring>

namespace quandry {

bool isVowel(char c) { return c == '\0' || std::strchr("aeiouy", c) != nullptr; }

void vowelsFirst(char* text) {
  // In place and without allocating: each consonant met is rotated to the end.
  char* const end = text + std::strlen(text);
  char* p = text;
  for (char* step = text; step < end; ++step) {
    if (isVowel(*p)) {
      ++p;
    } else {
      std::rotate(p, p + 1, end);
    }
  }
}

}  // namespace quandry

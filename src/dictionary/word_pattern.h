#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dictionary/compiled_pattern.h"
#include "dictionary/pattern_match.h"
#include "dictionary/search_status.h"

namespace quandry {

/// A search's pattern taken apart once, for all the words the search reads.
/// A pattern of the language past letters, '?' and '*' is compiled, and the
/// fields below hold its plain pattern, which every word that fits it fits too.
struct WordPattern {
  std::optional<CompiledPattern> compiled;
  std::string field;      // the (plain) pattern and its end marker
  PieceList pieces;       // the parts after its first '*' (splitPieces), when it has one
  LetterPattern letters;  // the same for words of letters only
  int length = 0;         // its characters other than '*': the shortest word it fits
  bool hasStar = false;
  bool startsWithLetter = false;  // it begins with a letter a-z, which the search seeks by
  bool matchesEveryWord = false;  // only '*': every word fits, and need not be matched
  char passLetter = 0;            // an unpaired letter every fitting word of a star pattern holds, or 0
};

/// Takes an expanded, lower-case pattern apart for a search of the mode.
WordPattern makeWordPattern(std::string_view pattern, SearchMode mode);

}  // namespace quandry

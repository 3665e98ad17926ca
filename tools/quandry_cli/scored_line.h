#pragma once

#include <string_view>

namespace quandry::cli {

/// A line of a word list taken apart: the word, and the score after it in
/// the scored lists setters share ("word;score", "word,score" or
/// "word<TAB>score", score 0 to 100, blanks around either part ignored).
struct ScoredLine {
  std::string_view word;   // the whole line when it holds no separator
  int score = -1;          // -1: the line gives none
  bool refused = false;    // a separator with no score from 0 to 100 after it
  std::string_view given;  // what stood after the separator
};

/// Splits a line (without its line end) at its last ';', ',' or tab.
ScoredLine splitScoredLine(std::string_view line);

}  // namespace quandry::cli

/*
 * Separates a word from its score without copying: the parts are views into the caller's line,
 * which must outlive the ScoredLine.
 */
#include "scored_line.h"

#include "dictionary/score_file.h"

namespace quandry::cli {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

ScoredLine splitScoredLine(std::string_view line) {
  ScoredLine split;
  // The last separator counts, so "a,b;50" gives the word "a,b" and the score 50. In "word;"
  // nothing follows it, which leaves given empty and the line refused.
  const std::size_t separator = line.find_last_of(";,\t");
  if (separator == std::string_view::npos) {
    split.word = line;
    return split;
  }
  split.word = trimmed(line.substr(0, separator));
  split.given = trimmed(line.substr(separator + 1));
  // At most three digits: no number of more can be a score.
  const bool digits = !split.given.empty() && split.given.size() <= 3 &&
                      split.given.find_first_not_of("0123456789") == std::string_view::npos;
  int score = 0;
  for (char c : digits ? split.given : std::string_view()) score = score * 10 + (c - '0');
  // "150" passes the digit test and stops here; score keeps its -1, while word and given stay set
  // for the caller.
  if (!digits || score > kHighestScore) {
    split.refused = true;
    return split;
  }
  split.score = score;
  return split;
}

}  // namespace quandry::cli

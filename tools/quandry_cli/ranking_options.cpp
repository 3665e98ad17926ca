/*
 * Turns the values of the ranking options into a Ranking. withRankingOptions places these options
 * behind a command's own, so the command subtracts the number of its own options from an index
 * before it calls takeRankingOption. A refused value leaves the Ranking as it was and gives the
 * exit status to end with.
 */
#include "ranking_options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "dictionary/score_file.h"

namespace quandry::cli {

std::optional<long long> wholeNumber(const char* text, long long lowest, long long highest) {
  // strtoll would itself skip leading blanks and take a sign, so a digit is demanded first: "-1",
  // " 5" and "" end here.
  if (text[0] < '0' || text[0] > '9') return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // refuse a good number.
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < lowest || value > highest) return std::nullopt;
  return value;
}

std::optional<int> scoreValue(const char* text) {
  const std::optional<long long> value = wholeNumber(text, kLowestScore, kHighestScore);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::vector<Option> withRankingOptions(std::span<const Option> own) {
  std::vector<Option> options(own.begin(), own.end());
  options.insert(options.end(), std::begin(kRankingOptions), std::end(kRankingOptions));
  return options;
}

std::optional<int> takeRankingOption(const Command& command, std::size_t index, const char* value, Ranking& ranking) {
  switch (index) {
    case 0:
      if (std::string_view(value) == "score") {
        ranking.order = RankOrder::Score;
      } else if (std::string_view(value) == "length") {
        ranking.order = RankOrder::Length;
      } else {
        return usageError(command, "--sort takes score or length, not '%s'", value);
      }
      break;
    case 1: {
      const std::optional<int> score = scoreValue(value);
      if (!score) return usageError(command, "--min-score takes a score from 0 to 100, not '%s'", value);
      ranking.minScore = *score;
      break;
    }
    default: {
      const std::optional<long long> most = wholeNumber(value, 1, 1LL << 62);
      if (!most) return usageError(command, "--max takes a number of answers, 1 or more, not '%s'", value);
      ranking.most = static_cast<std::uint64_t>(*most);
      break;
    }
  }
  return std::nullopt;
}

}  // namespace quandry::cli

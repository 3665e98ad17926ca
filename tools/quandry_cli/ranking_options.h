#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "cli_command.h"
#include "search/ranking.h"

/// The options by which every search command ranks its answers: --sort,
/// --min-score and -m/--max.
namespace quandry::cli {

inline constexpr Option kRankingOptions[] = {{"sort", 0, true}, {"min-score", 0, true}, {"max", 'm', true}};

/// A whole number from `lowest` to `highest` and nothing else.
std::optional<long long> wholeNumber(const char* text, long long lowest, long long highest);

/// A score, 0 to 100.
std::optional<int> scoreValue(const char* text);

/// The command's own options followed by kRankingOptions.
std::vector<Option> withRankingOptions(std::span<const Option> own);

/// Takes the ranking option of that index in kRankingOptions; the exit
/// status of a usage error when its value is wrong.
std::optional<int> takeRankingOption(const Command& command, std::size_t index, const char* value, Ranking& ranking);

}  // namespace quandry::cli

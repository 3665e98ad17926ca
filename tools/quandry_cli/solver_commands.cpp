/*
 * Runs the pattern and anagram commands, which differ only in the search mode passed on. Options
 * are parsed first, then the single pattern is checked and expanded, and only an accepted pattern
 * leads to a look at the word lists. Each word found goes to one WordPrinter, straight from the
 * search or by way of the ranking, and its count decides between the exit statuses for success and
 * for nothing found.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_engine_host.h"
#include "cli_output.h"
#include "platform/data_folder.h"
#include "platform/pattern_characters.h"
#include "ranking_options.h"
#include "search/pattern_syntax.h"
#include "search/word_list_search.h"
#include "search/word_ranking.h"

namespace quandry::cli {
namespace {

// Lists, or counts, the words of every word list that fit the pattern, as
// the solver screen of the same mode finds them.
int runSolverCommand(const Command& self, SearchMode mode, Arguments arguments) {
  bool countOnly = false;
  Ranking ranking;
  static constexpr Option kOwnOptions[] = {{"count", 'c', false}};
  const std::vector<Option> options = withRankingOptions(kOwnOptions);
  const auto take = [&](std::size_t index, const char* value) -> std::optional<int> {
    if (index == 0) {
      countOnly = true;
      return std::nullopt;
    }
    // Indexes run on from the command's own options: with one of those, index 1 is --sort and
    // becomes 0 in kRankingOptions.
    return takeRankingOption(self, index - std::size(kOwnOptions), value, ranking);
  };
  std::vector<const char*> operands;
  if (std::optional<int> status = parseArguments(self, arguments, options, take, operands)) return *status;
  // An empty pattern in quotes is still an operand; it passes here and is told by the check below.
  if (operands.empty()) return usageError(self, "no pattern given");
  if (operands.size() > 1) return usageError(self, "only one pattern may be given");
  const std::string typed = patternAsTyped(operands.front());
  // What has no meaning in an anagram the pattern's check says.
  if (const std::size_t refused = firstRefusedCharacter(typed, isPatternCharacter); refused != std::string::npos) {
    // The whole character is quoted, not just its first byte, so a refused letter of two UTF-8
    // bytes shows up readable in the message.
    return usageError(self, "a pattern holds only letters, digits, '?', '*' and @ # [ ] ! ^ - < > & :, not '%s'",
                      wholeCharacter(typed, refused).c_str());
  }

  char expanded[kExpandedPatternRoom];
  PatternProblem problem;
  switch (checkSolverPattern(typed.c_str(), expanded, mode, &problem)) {
    case SolverPatternCheck::Empty:
      return usageError(self, "the pattern is empty");
    case SolverPatternCheck::Malformed:
      return reportPatternProblem(typed, problem);
    case SolverPatternCheck::TooLong:
      return reportPatternTooLong(typed);
    case SolverPatternCheck::Accepted:
      break;
  }

  // One look at the folder serves the check and the search.
  const WordLists lists = findWordLists(diskFolder(), cliEngineHost());
  const WordListReport wordLists = reportWordListProblems(lists);
  if (wordLists.nothingToSearch) return kExitUsage;
  SearchContext context = commandContext();
  WordPrinter printer(countOnly);
  const auto list = [&printer](std::string_view word) { return printer.take(word); };
  if (ranking.active()) {
    // The ranking gets the search as a function of the lists to look in, so it can choose the
    // lists of a run while pattern and mode stay fixed.
    searchRanked(
        diskFolder(), context, lists, ranking,
        [&](const WordLists& one, const PlacedMatchHandler& handler) {
          return searchWordLists(diskFolder(), one, context, mode, expanded, 0, handler);
        },
        list);
  } else {
    // The handler answers Continue for every word, so printing never ends this search early.
    searchWordLists(diskFolder(), lists, context, mode, expanded, 0, [&](std::string_view word) {
      list(word);
      return MatchAction::Continue;
    });
  }
  printer.finish();
  // An unreadable list outranks the result: the status passed on is kExitUsage even when words
  // were printed.
  if (wordLists.unreadable) return reportDamage(context.damaged, kExitUsage);
  return reportDamage(context.damaged, printer.count() == 0 ? kExitNothing : kExitSuccess);
}

}  // namespace

int runPattern(const Command& self, Arguments arguments) {
  return runSolverCommand(self, SearchMode::PatternSearch, arguments);
}

int runAnagram(const Command& self, Arguments arguments) {
  return runSolverCommand(self, SearchMode::AnagramSearch, arguments);
}

}  // namespace quandry::cli

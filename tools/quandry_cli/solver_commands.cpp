#include <cstdint>
#include <optional>
#include <string>

#include "cli_command.h"
#include "cli_output.h"
#include "platform/data_folder.h"
#include "platform/pattern_characters.h"
#include "search/pattern_syntax.h"
#include "search/word_list_search.h"

namespace quandry::cli {
namespace {

// Lists, or counts, the words of every word list that fit the pattern, as
// the solver screen of the same mode finds them.
int runSolverCommand(const Command& self, SearchMode mode, Arguments arguments) {
  bool countOnly = false;
  const char* operand = nullptr;
  const Flag flags[] = {{"count", 'c', &countOnly}};
  if (std::optional<int> status = takeOneOperand(self, arguments, "pattern", operand, flags)) return *status;
  const std::string typed = patternAsTyped(operand);
  // What has no meaning in an anagram the pattern's check says.
  if (const std::size_t refused = firstRefusedCharacter(typed, isPatternCharacter); refused != std::string::npos) {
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
  const WordLists lists = findWordLists(diskFolder());
  const WordListReport wordLists = reportWordListProblems(lists);
  if (wordLists.nothingToSearch) return kExitUsage;
  OutputBuffer& out = standardOutput();
  std::uint64_t count = 0;
  searchWordLists(diskFolder(), lists, mode, expanded, 0, [&](std::string_view word) {
    ++count;
    if (!countOnly) out.line(word);
    return MatchAction::Continue;
  });
  if (countOnly) out.line(std::to_string(count));
  if (wordLists.unreadable) return kExitUsage;
  return count == 0 ? kExitNothing : kExitSuccess;
}

}  // namespace

int runPattern(const Command& self, Arguments arguments) {
  return runSolverCommand(self, SearchMode::PatternSearch, arguments);
}

int runAnagram(const Command& self, Arguments arguments) {
  return runSolverCommand(self, SearchMode::AnagramSearch, arguments);
}

}  // namespace quandry::cli

#include <cstdint>
#include <string>
#include <string_view>

#include "cli_command.h"
#include "cli_output.h"
#include "search/pattern_syntax.h"
#include "search/word_list_search.h"
#include "ui/line_editor.h"

namespace quandry::cli {
namespace {

// The two lines of a refusal message as one line of text.
std::string joined(TextLines lines) {
  std::string text;
  for (const char* line : lines) {
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

// Lists, or counts, the words of every word list that fit the pattern, as
// the solver screen of the same mode finds them.
int runSolverCommand(const char* name, SearchMode mode, Arguments arguments) {
  const Command& self = commandNamed(name);
  bool countOnly = false;
  bool optionsEnded = false;
  const char* typed = nullptr;
  for (const char* argument : arguments) {
    const std::string_view text(argument);
    if (!optionsEnded && text == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && isHelpOption(text)) {
      return showCommandHelp(self);
    } else if (!optionsEnded && text == "--count") {
      countOnly = true;
    } else if (!optionsEnded && text.size() > 1 && text[0] == '-') {
      return usageError(self, "unknown option '%s'", argument);
    } else if (typed != nullptr) {
      return usageError(self, "only one pattern may be given");
    } else {
      typed = argument;
    }
  }
  if (typed == nullptr) return usageError(self, "no pattern given");
  for (const char* p = typed; *p != '\0'; ++p) {
    if (!acceptPatternKey(static_cast<unsigned char>(*p))) {
      return usageError(self, "a pattern holds only letters, '?', '*' and digits, not '%c'", *p);
    }
  }

  char expanded[kExpandedPatternRoom];
  switch (checkSolverPattern(typed, expanded)) {
    case SolverPatternCheck::Empty:
      return usageError(self, "the pattern is empty");
    case SolverPatternCheck::TooLong:
      report("%s", joined(kPatternTooLongLines).c_str());
      return kExitUsage;
    case SolverPatternCheck::Accepted:
      break;
  }

  OutputBuffer& out = standardOutput();
  std::uint64_t count = 0;
  searchWordLists(mode, expanded, 0, [&](const char* word) {
    ++count;
    if (!countOnly) out.line(word);
    return MatchAction::Continue;
  });
  if (countOnly) out.line(std::to_string(count));
  return count == 0 ? kExitNothing : kExitSuccess;
}

}  // namespace

int runPattern(Arguments arguments) {
  return runSolverCommand("pattern", SearchMode::PatternSearch, arguments);
}

int runAnagram(Arguments arguments) {
  return runSolverCommand("anagram", SearchMode::AnagramSearch, arguments);
}

}  // namespace quandry::cli

#include <optional>
#include <string>

#include "cli_command.h"
#include "userdict/user_dictionary.h"

namespace quandry::cli {

int runAdd(const Command& self, Arguments arguments) {
  const char* typed = nullptr;
  if (std::optional<int> status = takeOneOperand(self, arguments, "word", typed)) return *status;
  const std::optional<std::string> word = normaliseUserWord(typed);
  if (!word) return usageError(self, "a word is 1 to %d letters a-z, not '%s'", kMaxUserWordLength, typed);

  const UserWordStatus status = addWordToUserDictionary(*word);
  reportLines(userWordMessage(status));
  switch (status) {
    case UserWordStatus::WordAdded:
      return kExitSuccess;
    case UserWordStatus::WordExists:
      return kExitNothing;
    default:
      return kExitUsage;
  }
}

}  // namespace quandry::cli

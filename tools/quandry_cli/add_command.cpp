#include <optional>
#include <string>
#include <string_view>

#include "cli_command.h"
#include "userdict/user_dictionary.h"

namespace quandry::cli {

int runAdd(Arguments arguments) {
  const Command& self = commandNamed("add");
  bool optionsEnded = false;
  const char* typed = nullptr;
  for (const char* argument : arguments) {
    const std::string_view text(argument);
    if (!optionsEnded && text == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && isHelpOption(text)) {
      return showCommandHelp(self);
    } else if (!optionsEnded && text.size() > 1 && text[0] == '-') {
      return usageError(self, "unknown option '%s'", argument);
    } else if (typed != nullptr) {
      return usageError(self, "only one word may be given");
    } else {
      typed = argument;
    }
  }
  if (typed == nullptr) return usageError(self, "no word given");
  const std::optional<std::string> word = normaliseUserWord(typed);
  if (!word) return usageError(self, "a word is 1 to %d letters a-z, not '%s'", kMaxUserWordLength, typed);

  const UserWordStatus status = addWordToUserDictionary(*word);
  for (const char* line : userWordMessage(status)) report("%s", line);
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

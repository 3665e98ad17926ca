/*
 * Runs the add command, which puts one word into the user dictionary. The checks go from cheap to
 * costly: the operand, its spelling, the data folder, then whether the word lists can be read. A
 * failed check returns at once, so the update starts only after all have passed. The update's
 * status is then used twice, for the message and for the exit status.
 */
#include <cstring>
#include <optional>
#include <string>

#include "cli_command.h"
#include "cli_engine_host.h"
#include "dictionary/dictionary_damage.h"
#include "platform/data_folder.h"
#include "userdict/user_dictionary.h"

namespace quandry::cli {
namespace {

// Says, in one line, why the word was not added.
void reportRefusal(const char* word, UserWordStatus status, const SearchContext& context) {
  const std::string& folder = dataFolderChoice().path;
  // With no user dictionary yet, the message names the file that would have been created.
  const std::string file = shownName(diskFolder().userDictionary().value_or(kUserDictionaryFileName));
  switch (status) {
    // Success prints nothing, which lets runAdd call this for every status.
    case UserWordStatus::WordAdded:
      break;
    case UserWordStatus::WordExists:
      report("%s is already in a dictionary: it was not added", word);
      break;
    case UserWordStatus::FileOpenFailed:
      report("cannot add %s: the user dictionary %s cannot be created or opened", word, file.c_str());
      break;
    case UserWordStatus::WriteProtected:
      report("cannot add %s: the user dictionary %s is read-only", word, file.c_str());
      break;
    case UserWordStatus::TempFileFailed:
      report("cannot add %s: no temporary file can be created in %s", word, folder.c_str());
      break;
    case UserWordStatus::CheckAborted:
    case UserWordStatus::UpdateFailed:
      report("cannot add %s: %s could not be updated; it has been left as it was", word, file.c_str());
      break;
    case UserWordStatus::LinkRefused:
      report("cannot add %s: %s is a symbolic link, which is never updated through; it has been left as it was", word,
             file.c_str());
      break;
    case UserWordStatus::NoDataFolder:
      report("cannot add %s: there is no data folder", word);
      break;
    case UserWordStatus::DictionaryDamaged:
      // Each damaged dictionary gets its own line, with the offset and the fault found there.
      for (const DamagedDictionary& damaged : context.damaged) {
        report(
            "cannot add %s: the dictionary %s is damaged at offset %llu: %s; it cannot say whether it holds the word",
            word, shownName(damaged.name).c_str(), static_cast<unsigned long long>(damaged.fault.faultOffset),
            damaged.fault.fault.c_str());
      }
      break;
  }
}

}  // namespace

int runAdd(const Command& self, Arguments arguments) {
  const char* typed = nullptr;
  // A value here means the command line is already dealt with, and it becomes the exit status.
  // Otherwise typed points to the word.
  if (std::optional<int> status = takeOneOperand(self, arguments, "word", typed)) return *status;
  const std::optional<std::string> word = normaliseUserWord(typed);
  // The message shows what was typed, as there is no normalised word to show.
  if (!word) return usageError(self, "a word is 1 to %d letters a-z, not '%s'", kMaxUserWordLength, typed);

  const DataFolderChoice& folder = dataFolderChoice();
  if (folder.path.empty()) {
    report("cannot add %s: there is no data folder (cannot create %s: %s)", word->c_str(), folder.problemFolder.c_str(),
           std::strerror(folder.error));
    return kExitUsage;
  }
  // A dictionary that cannot be read cannot say whether it holds the word.
  const WordListCheck check = checkWordLists(diskFolder(), cliEngineHost());
  if (check.problem == WordListProblem::Unreadable) {
    for (const UnreadableFile& file : check.unreadable) {
      report("cannot add %s: the dictionary %s cannot be read: %s", word->c_str(), shownName(file.name).c_str(),
             std::strerror(file.error));
    }
    return kExitUsage;
  }
  // The update and the report share this context, because the report reads the list of damaged
  // dictionaries from it.
  SearchContext context = commandContext();
  const UserWordStatus status = addWordToUserDictionary(context, *word);
  reportRefusal(word->c_str(), status, context);
  switch (status) {
    case UserWordStatus::WordAdded:
      return kExitSuccess;
    case UserWordStatus::WordExists:
      return kExitNothing;
    // Apart from a word already present, every refusal ends with the same status as a usage error.
    default:
      return kExitUsage;
  }
}

}  // namespace quandry::cli

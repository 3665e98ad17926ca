#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dictionary/dictionary_reader.h"
#include "platform/data_folder.h"
#include "userdict/user_file_ops.h"

/// Adding a word of the user's own to the user dictionary "quandry.usr":
/// refused when any dictionary holds it, else written at its place in the
/// order by length and then by character code, the old file kept as the
/// backup "quandry.bak".
namespace quandry {

/// Letters a new word may have (the width of the dialog's field).
inline constexpr int kMaxUserWordLength = 10;

/// How an attempt to add a word ended.
enum class UserWordStatus {
  WordAdded = 0,
  FileOpenFailed = 1,     // a dictionary failed to open during the check, or a new user dictionary could not be made
  WordExists = 2,         // a dictionary or the user dictionary holds the word
  CheckAborted = 3,       // ESC during the check: nothing written
  WriteProtected = 4,     // the user dictionary is read-only
  TempFileFailed = 5,     // the temporary file could not be created
  UpdateFailed = 6,       // a later step failed, or another update went on too long: the file is as it was
  LinkRefused = 7,        // the user dictionary is a symbolic link: it is not changed
  NoDataFolder = 8,       // there is no data folder to keep a user dictionary in
  DictionaryDamaged = 9,  // a dictionary checked is damaged (named in the context's `damaged`): nothing written
};

/// The lines of the message for a status; none for WordAdded and CheckAborted.
std::span<const char* const> userWordMessage(UserWordStatus status);

/// The word lower-cased, when it is 1 to 10 letters a-z in either case.
std::optional<std::string> normaliseUserWord(std::string_view typed);

/// Adds a lower-case word to the user dictionary of the current directory,
/// checking the dictionaries first with readers of the context.
/// `userReader` reads that file (it may have none); it is rewound for the
/// check, and its stream is closed once the new file is written. One
/// process at a time changes the file (UserDictionaryLock): it is read
/// again under the lock, written to this process's temporary file and
/// renamed into place, and the backup is made under the same lock.
UserWordStatus insertUserWord(SearchContext& context, UserDictionaryReader& userReader, std::string_view word);
/// The same through the given file operations.
UserWordStatus insertUserWord(SearchContext& context, UserDictionaryReader& userReader, std::string_view word,
                              UserFileOps& files);

/// insertUserWord with a reader of its own on the user dictionary.
UserWordStatus addWordToUserDictionary(SearchContext& context, std::string_view word);

}  // namespace quandry

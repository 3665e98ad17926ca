#include "userdict/user_dictionary.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "dictionary/dictionary_damage.h"
#include "dictionary/word_search.h"
#include "platform/ascii_case.h"
#include "platform/dos_files.h"
#include "userdict/user_dictionary_lines.h"
#include "userdict/user_dictionary_lock.h"
#include "userdict/user_temporary_files.h"

namespace quandry {
namespace {

const char* const kFileOpenFailedLines[] = {"Problem opening File: Quandry.usr"};
const char* const kWordExistsLines[] = {"The word to be added already exists."};
const char* const kWriteProtectedLines[] = {"User Dictionary is Write Protected", "It must be set to Read/Write before",
                                            "the Update can be completed"};
const char* const kTempFileFailedLines[] = {"Problem opening Temporary File"};
const char* const kUpdateFailedLines[] = {"The User Dictionary could not be updated.", "It has been left as it was."};
const char* const kNoDataFolderLines[] = {"Quandry has no data folder to keep", "the User Dictionary in."};
const char* const kDictionaryDamagedLines[] = {"A dictionary is damaged: whether it holds",
                                               "the word cannot be told. It was not added."};
const char* const kLinkRefusedLines[] = {"The User Dictionary is a symbolic link.",
                                         "It is not updated through a link:", "it has been left as it was."};

// Attempts at an update that another process's new file keeps overtaking.
constexpr int kUpdateAttempts = 3;

bool isUserWord(std::string_view word) {
  if (word.empty() || word.size() > static_cast<std::size_t>(kMaxUserWordLength)) return false;
  for (char letter : word) {
    if (letter < 'a' || letter > 'z') return false;
  }
  return true;
}

// A word without wildcards as the pattern finds only itself.
std::optional<UserWordStatus> checkWordLists(SearchContext& context, const std::string& word) {
  char found[kWordBufferSize];
  for (const std::string& name : diskFolder().dictionaries()) {
    DictionaryReader reader(context, name.c_str(), kSmallBufferSize);
    WordSearch search(reader, WordQuery{SearchMode::PatternSearch, word, "", 0, 0});
    switch (search.next(found)) {
      case SearchStatus::Found:
        return UserWordStatus::WordExists;
      case SearchStatus::NoFile:
        return UserWordStatus::FileOpenFailed;
      case SearchStatus::Aborted:
        return UserWordStatus::CheckAborted;
      default:
        break;
    }
    // A damaged dictionary cannot say that it does not hold the word.
    if (const std::optional<LexCheck> damage = damageOf(name, reader)) {
      noteDamage(context.damaged, name, *damage);
      return UserWordStatus::DictionaryDamaged;
    }
  }
  return std::nullopt;
}

// Every word of the file is compared, not only those up to the word's place,
// so that a file edited out of order by hand cannot take a word twice.
std::optional<UserWordStatus> checkUserWords(DictionaryReader& reader, std::string_view word) {
  if (!reader.hasStream()) return std::nullopt;
  reader.rewindStream();
  char found[kWordBufferSize];
  WordSearch search(reader, WordQuery{SearchMode::PatternSearch, "*", "", 0, 0});
  SearchStatus status = search.next(found);
  for (; status == SearchStatus::Found; status = search.next(found)) {
    if (word == found) return UserWordStatus::WordExists;
  }
  if (status == SearchStatus::Aborted) return UserWordStatus::CheckAborted;
  return std::nullopt;
}

// Writes what `writeAll` writes and makes the file durable; the file is
// closed whatever happens.
bool writeAndClose(UserFileOps& files, std::FILE* file, const std::function<bool()>& writeAll) {
  const bool written = writeAll() && files.flush(file) && files.sync(file);
  const bool closed = files.close(file);
  return written && closed;
}

// The new file gets the old one's permissions; a failure here harms nothing.
void keepPermissions(const std::string& from, std::FILE* to) {
  struct stat info;
  if (::stat(from.c_str(), &info) == 0) ::fchmod(::fileno(to), info.st_mode & 07777);
}

// The user dictionary gets a second name of this process's own, which then
// replaces the backup in one rename: "quandry.bak" is never missing, and the
// rename that follows is the only step that changes "quandry.usr". Backups
// under other cases of the name go first.
bool keepBackup(UserFileOps& files, const std::string& dictionaryName) {
  const std::string staged = userBackupStagingName();
  if (!files.link(dictionaryName, staged)) return false;
  for (const std::string& old : findEntriesWithPrefix(kUserBackupFileName)) {
    struct stat info;
    if (old.size() != std::strlen(kUserBackupFileName) || old == kUserBackupFileName ||
        ::lstat(old.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
      continue;
    }
    if (!files.remove(old)) {
      files.remove(staged);
      return false;
    }
  }
  // A read-only backup is kept, as a delete of it would be refused.
  if (!isReadOnlyFile(kUserBackupFileName) && files.rename(staged, kUserBackupFileName)) return true;
  files.remove(staged);
  return false;
}

// What has the user dictionary's name when it is not a regular file.
UserWordStatus refusalForOther(const char* name) {
  struct stat info;
  if (::lstat(name, &info) == 0 && S_ISLNK(info.st_mode)) return UserWordStatus::LinkRefused;
  return UserWordStatus::FileOpenFailed;
}

// No user dictionary yet: the word alone becomes it, and there is no backup.
// Nothing is locked, so the file only takes a name nothing has; when another
// process made the file first, the update is tried again on that file.
std::optional<UserWordStatus> createDictionary(UserFileOps& files, std::string_view word) {
  if (!clearTemporaryFiles(files)) return UserWordStatus::FileOpenFailed;
  const std::string temporary = userTemporaryFileName();
  std::FILE* file = files.create(temporary);
  if (file == nullptr) return UserWordStatus::FileOpenFailed;
  if (!writeAndClose(files, file, [&] { return files.write(file, std::string(word) + "\r\n"); })) {
    files.remove(temporary);
    return UserWordStatus::UpdateFailed;
  }
  if (files.renameToNewName(temporary, kUserDictionaryFileName)) return UserWordStatus::WordAdded;
  const int error = errno;
  files.remove(temporary);
  if (error != EEXIST) return UserWordStatus::UpdateFailed;
  if (fileExistsIgnoringCase(kUserDictionaryFileName)) return std::nullopt;
  return refusalForOther(kUserDictionaryFileName);
}

std::optional<UserWordStatus> rewriteDictionary(UserFileOps& files, DictionaryReader& reader, const std::string& name,
                                                std::string_view word) {
  UserDictionaryLock lock;
  switch (lock.acquire(name)) {
    case LockResult::Locked:
      break;
    case LockResult::Missing:
      return std::nullopt;  // gone since it was looked for: start again
    case LockResult::Link:
      return UserWordStatus::LinkRefused;
    case LockResult::NotRegular:
      return UserWordStatus::FileOpenFailed;
    case LockResult::Busy:
    case LockResult::Interrupted:
    case LockResult::Failed:
      return UserWordStatus::UpdateFailed;
  }
  if (!canOpenReadWrite(name)) return UserWordStatus::WriteProtected;
  // The file is read through twice, never held: once for the word's place,
  // and for a second look at the lines themselves, for a file no reader
  // could open (lineWord lower-cases, as the readers do); once to copy it.
  WordPlaceFinder finder(word);
  const auto find = [&finder](std::string_view piece) {
    finder.take(piece);
    return true;
  };
  if (!files.readEach(name, find)) return UserWordStatus::UpdateFailed;
  if (finder.found()) return UserWordStatus::WordExists;

  // Under the lock no other update writes a temporary file of its own.
  if (!clearTemporaryFiles(files)) return UserWordStatus::TempFileFailed;
  const std::string temporary = userTemporaryFileName();
  std::FILE* file = files.create(temporary);
  if (file == nullptr) return UserWordStatus::TempFileFailed;
  keepPermissions(name, file);
  LinesWithWordWriter writer(word, finder.place(), [&](std::string_view text) { return files.write(file, text); });
  const auto copy = [&writer](std::string_view piece) { return writer.take(piece); };
  if (!writeAndClose(files, file, [&] { return files.readEach(name, copy) && writer.finish(); })) {
    files.remove(temporary);
    return UserWordStatus::UpdateFailed;
  }
  reader.closeStream();
  if (!keepBackup(files, name) || !files.rename(temporary, name)) {
    files.remove(temporary);
    return UserWordStatus::UpdateFailed;
  }
  return UserWordStatus::WordAdded;
}

}  // namespace

std::span<const char* const> userWordMessage(UserWordStatus status) {
  switch (status) {
    case UserWordStatus::FileOpenFailed:
      return kFileOpenFailedLines;
    case UserWordStatus::WordExists:
      return kWordExistsLines;
    case UserWordStatus::WriteProtected:
      return kWriteProtectedLines;
    case UserWordStatus::TempFileFailed:
      return kTempFileFailedLines;
    case UserWordStatus::UpdateFailed:
      return kUpdateFailedLines;
    case UserWordStatus::LinkRefused:
      return kLinkRefusedLines;
    case UserWordStatus::NoDataFolder:
      return kNoDataFolderLines;
    case UserWordStatus::DictionaryDamaged:
      return kDictionaryDamagedLines;
    case UserWordStatus::WordAdded:
    case UserWordStatus::CheckAborted:
      break;
  }
  return {};
}

std::optional<std::string> normaliseUserWord(std::string_view typed) {
  const std::string word = loweredAscii(typed);
  if (!isUserWord(word)) return std::nullopt;
  return word;
}

UserWordStatus insertUserWord(SearchContext& context, UserDictionaryReader& userReader, std::string_view word) {
  return insertUserWord(context, userReader, word, systemUserFileOps());
}

UserWordStatus insertUserWord(SearchContext& context, UserDictionaryReader& userReader, std::string_view word,
                              UserFileOps& files) {
  if (!isUserWord(word)) return UserWordStatus::UpdateFailed;
  // The user dictionary lives in the data folder and nowhere else.
  if (!wordListPlaces().dataFolderUsable) return UserWordStatus::NoDataFolder;
  const std::string pattern(word);
  if (std::optional<UserWordStatus> listed = checkWordLists(context, pattern)) return *listed;

  const std::optional<std::string> name = diskFolder().userDictionary();
  std::optional<UserWordStatus> refused;
  if (userReader.hasStream() || !name) {
    refused = checkUserWords(userReader, word);
  } else {
    // The caller's reader found no file where there is one: check with one that does.
    UserDictionaryReader ownReader(context, name->c_str(), kSmallBufferSize, UserWordOrder::AsInTheFile);
    refused = checkUserWords(ownReader, word);
  }
  if (refused) return *refused;

  std::optional<std::string> current = name;
  for (int attempt = 0; attempt < kUpdateAttempts; ++attempt) {
    const std::optional<UserWordStatus> status =
        current ? rewriteDictionary(files, userReader, *current, word) : createDictionary(files, word);
    if (status) return *status;
    current = findFileIgnoringCase(kUserDictionaryFileName);
  }
  return UserWordStatus::UpdateFailed;
}

UserWordStatus addWordToUserDictionary(SearchContext& context, std::string_view word) {
  const std::string name = diskFolder().userDictionary().value_or(kUserDictionaryFileName);
  // The check only looks for the word: no need to put the words in order.
  UserDictionaryReader reader(context, name.c_str(), kSmallBufferSize, UserWordOrder::AsInTheFile);
  return insertUserWord(context, reader, word);
}

}  // namespace quandry

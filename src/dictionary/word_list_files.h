#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"

/// The word lists of the data folder, found the one way every search finds
/// them, and what stands in the way of searching them.
namespace quandry {

class EngineHost;

/// The folder's dictionaries in name order. When no file handle is free for
/// the directory search the host ends the program with its notice,
/// so no search ever takes an empty list in its place.
std::vector<std::string> dictionaryFiles(const DataFolder& folder, EngineHost& host);

/// The user dictionary's name as the folder spells it, if it is there; the
/// same end when no file handle is free to look.
std::optional<std::string> userDictionaryFile(const DataFolder& folder, EngineHost& host);

/// The word lists of the folder as one look finds them, for a caller that
/// checks them and then searches them without looking again.
struct WordLists {
  std::vector<std::string> dictionaries;  // dictionaryFiles
  std::optional<std::string> user;        // userDictionaryFile
};
WordLists findWordLists(const DataFolder& folder, EngineHost& host);

/// What stands in the way of a search over the word lists.
enum class WordListProblem {
  None,
  NoDictionary,  // none installed, no "*.lex" and no user dictionary
  Unreadable,    // a word list that cannot be opened
};

/// A word list that cannot be opened, and why (errno).
struct UnreadableFile {
  std::string name;
  int error = 0;
};

/// The problem and what it is about: the data folder (empty when there is
/// none), and the unreadable files.
struct WordListCheck {
  WordListProblem problem = WordListProblem::None;
  std::string folder;
  std::vector<UnreadableFile> unreadable;
};

/// Looks at the word lists before a search.
WordListCheck checkWordLists(const DataFolder& folder, EngineHost& host);
WordListCheck checkWordLists(const DataFolder& folder, const WordLists& lists, EngineHost& host);

/// The lines that tell the user about the problem (none for None).
std::vector<std::string> wordListProblemLines(const WordListCheck& check);

}  // namespace quandry

/*
 * Finds the dictionaries and the user dictionary in a data folder, tries to open each, and turns
 * what is wrong into lines for a message box. findWordLists gives the names, checkWordLists
 * records the problem with its files and folder, and wordListProblemLines words it. Running out of
 * file handles is kept apart from these problems: it goes to endForWantOfFileHandles and is not
 * reported as a missing or unreadable file.
 */
#include "dictionary/word_list_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "dictionary/engine_host.h"
#include "platform/data_folder.h"
#include "platform/data_folder_location.h"
#include "platform/dos_files.h"
#include "platform/regular_file.h"

namespace quandry {
namespace {

void endWithoutFileHandles(DirectorySearch search, EngineHost& host) {
  if (search == DirectorySearch::NoFileHandles) endForWantOfFileHandles(host);
}

// The data folder a problem is about: empty when there is none.
std::string dataFolderPath() {
  // An empty path from the places, with the folder usable, stands for the working directory, which
  // is spelled out for the message, or given as "." when it cannot be told.
  const WordListPlaces& places = wordListPlaces();
  if (!places.dataFolderUsable) return "";
  if (!places.dataFolder.empty()) return places.dataFolder;
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) == nullptr) return ".";
  return path;
}

// Opened and closed at once, as the readers open it.
int openError(const std::string& name) {
  const int fd = openRegularFile(name.c_str(), O_RDONLY);
  // errno is read at once, before another call can change it; 0 is left to mean that the file
  // opened.
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

}  // namespace

QUANDRY_NO_VPTR_CHECK std::vector<std::string> dictionaryFiles(const DataFolder& folder, EngineHost& host) {
  std::vector<std::string> names;
  endWithoutFileHandles(folder.listDictionaries(names), host);
  return names;
}

QUANDRY_NO_VPTR_CHECK std::optional<std::string> userDictionaryFile(const DataFolder& folder, EngineHost& host) {
  std::optional<std::string> found;
  endWithoutFileHandles(folder.lookUpIgnoringCase(kUserDictionaryFileName, found), host);
  return found;
}

QUANDRY_NO_VPTR_CHECK WordLists findWordLists(const DataFolder& folder, EngineHost& host) {
  WordLists lists;
  const DirectorySearch search = folder.lookUpWordLists(lists.dictionaries, lists.user);
  // Either look wanting a handle ends the program, as each does alone.
  endWithoutFileHandles(search, host);
  return lists;
}

WordListCheck checkWordLists(const DataFolder& folder, EngineHost& host) {
  return checkWordLists(folder, findWordLists(folder, host), host);
}

QUANDRY_NO_VPTR_CHECK WordListCheck checkWordLists(const DataFolder& folder, const WordLists& lists, EngineHost& host) {
  WordListCheck check;
  // The user dictionary goes last, so unreadable files are listed after the dictionaries' order,
  // and it alone is enough for there to be no problem.
  std::vector<std::string> names = lists.dictionaries;
  if (lists.user) names.push_back(*lists.user);
  if (names.empty()) {
    check.problem = WordListProblem::NoDictionary;
    check.folder = dataFolderPath();
    return check;
  }
  for (const std::string& name : names) {
    const int error = openError(folder.pathOf(name));
    if (error == 0) continue;
    if (isNoFileHandlesError(error)) {
      // The error of the open is put back, since calls made after it may have changed errno.
      errno = error;
      endForWantOfFileHandles(host);
    }
    check.problem = WordListProblem::Unreadable;
    // The loop goes on after a failure, so that the check holds every file that would not open.
    check.unreadable.push_back({name, error});
  }
  if (check.problem != WordListProblem::None) check.folder = dataFolderPath();
  return check;
}

std::vector<std::string> wordListProblemLines(const WordListCheck& check) {
  switch (check.problem) {
    case WordListProblem::None:
      break;
    case WordListProblem::NoDictionary:
      // An empty folder means that no data folder is usable, so the message names none.
      if (check.folder.empty()) {
        return {"Quandry was unable to find a dictionary.", "", "No dictionary is installed, and there is no",
                "data folder for dictionaries of your own."};
      }
      return {"Quandry was unable to find a dictionary.",
              "",
              "No dictionary is installed, and there is no",
              "dictionary file (*.lex) and no user dictionary",
              "(quandry.usr) in the data folder",
              shortenedPath(check.folder, kBoxTextLimit)};
    case WordListProblem::Unreadable: {
      std::vector<std::string> lines = {"Quandry was unable to read the dictionary"};
      // A few names are enough for the box to fit the screen.
      constexpr std::size_t kNamesShown = 4;
      // Two lines a file make at most 1 + 4 * 2 = 9 lines.
      for (std::size_t i = 0; i < check.unreadable.size() && i < kNamesShown; ++i) {
        const UnreadableFile& file = check.unreadable[i];
        // The 4 taken off the limit is the indent in front of the name.
        lines.push_back("    " + shortenedPath(shownName(file.name), kBoxTextLimit - 4));
        lines.push_back("    (" + std::string(std::strerror(file.error)) + ")");
      }
      return lines;
    }
  }
  return {};
}

}  // namespace quandry

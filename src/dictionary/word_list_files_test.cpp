/*
 * Checks how word lists are found in a temporary folder on disk, and what the user is told when
 * they cannot be searched. The first tests put files into the folder and look through
 * checkWordLists and userDictionaryFile. The message test feeds wordListProblemLines with
 * hand-made checks and needs no folder. The last test lowers the process's own limit on open
 * files, so it has to put that limit back before it ends.
 */
#include "dictionary/word_list_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using Lines = std::vector<std::string>;

TEST(WordListFilesTest, AFolderWithoutWordListsIsNamed) {
  test_support::ScopedTempDir dir;
  test_support::writeFile("notes.txt", "x");
  test_support::ScriptedEngineHost host;
  const WordListCheck check = checkWordLists(diskFolder(), host);
  EXPECT_EQ(check.problem, WordListProblem::NoDictionary);
  EXPECT_EQ(check.folder, dir.path());
  EXPECT_TRUE(check.unreadable.empty());
}

TEST(WordListFilesTest, AUserDictionaryAloneIsEnough) {
  test_support::ScopedTempDir dir;
  test_support::writeFile("QUANDRY.USR", "cat\r\n");
  test_support::ScriptedEngineHost host;
  EXPECT_EQ(checkWordLists(diskFolder(), host).problem, WordListProblem::None);
  // The name comes back in the folder's own capitals, although the messages to the user spell it
  // in lower case.
  EXPECT_EQ(userDictionaryFile(diskFolder(), host), "QUANDRY.USR");
}

TEST(WordListFilesTest, ProblemLinesNameTheFolderOrTheFiles) {
  struct Case {
    WordListCheck check;
    Lines lines;
  };
  // The path has 81 characters, a slash and 80 letters. Its line keeps the end of the path: "..."
  // and the last 67 characters, 70 in all.
  const std::string longFolder = "/" + std::string(80, 'f');
  const Case cases[] = {
      {{WordListProblem::None, "", {}}, {}},
      {{WordListProblem::NoDictionary, "/home/me/.local/share/quandry", {}},
       {"Quandry was unable to find a dictionary.", "", "No dictionary is installed, and there is no",
        "dictionary file (*.lex) and no user dictionary", "(quandry.usr) in the data folder",
        "/home/me/.local/share/quandry"}},
      {{WordListProblem::NoDictionary, longFolder, {}},
       {"Quandry was unable to find a dictionary.", "", "No dictionary is installed, and there is no",
        "dictionary file (*.lex) and no user dictionary", "(quandry.usr) in the data folder",
        "..." + std::string(67, 'f')}},
      {{WordListProblem::NoDictionary, "", {}},
       {"Quandry was unable to find a dictionary.", "", "No dictionary is installed, and there is no",
        "data folder for dictionaries of your own."}},
      {{WordListProblem::Unreadable, "/d", {{"a.lex", EACCES}, {"quandry.usr", EISDIR}}},
       {"Quandry was unable to read the dictionary", "    a.lex", "    (Permission denied)", "    quandry.usr",
        "    (Is a directory)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wordListProblemLines(c.check), c.lines);
}

TEST(WordListFilesTest, NoFileHandleForTheListingEndsThroughTheHost) {
  test_support::ScopedTempDir dir;
  test_support::writeDictionary("words.lex", {"an"});
  test_support::ScriptedEngineHost host;
  // No handle free: the directory cannot be opened.
  const int lowestFree = ::open("/dev/null", O_RDONLY);
  ::close(lowestFree);
  // open() hands out the lowest free descriptor, and that number is used as the limit. If 0 to 5
  // are in use, lowestFree is 6, and a limit of 6 allows just those six.
  struct rlimit saved;
  ::getrlimit(RLIMIT_NOFILE, &saved);
  // Only the soft limit changes; with the hard limit untouched, the process may raise it again.
  struct rlimit none = saved;
  none.rlim_cur = static_cast<rlim_t>(lowestFree);
  ::setrlimit(RLIMIT_NOFILE, &none);
  const std::function<void()> looks[] = {[&] { dictionaryFiles(diskFolder(), host); },
                                         [&] { findWordLists(diskFolder(), host); }};
  // Counted here and compared once the limit is restored, so no expectation runs while handles are
  // short.
  int ended = 0;
  for (const std::function<void()>& look : looks) {
    try {
      look();
    } catch (const std::runtime_error&) {
      ++ended;
    }
  }
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace quandry

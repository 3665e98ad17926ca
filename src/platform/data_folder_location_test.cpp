/*
 * Runs enterDataFolder on a temporary tree with a made-up environment, so the real HOME and XDG
 * variables play no part. The tests check the returned choice, the process's current directory and
 * the places given to the disk folder. The last two outlive a call, so the fixture sets the
 * directory before each test and resets the places and the start folder after it. Several tests
 * call enterDataFolder more than once, each call beginning where the last one left the process
 * unless the test moves it.
 */
#include "platform/data_folder_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/data_folder.h"
#include "temp_dir.h"

namespace quandry {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::writeFile;

// 1569 bytes, with the readable part at the end, so that a test can change the tail and leave the
// rest alike.
const std::string kInstalledBytes = std::string(1560, 'x') + "installed";

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory iterator promises no order, so the names are sorted to be comparable.
  std::sort(names.begin(), names.end());
  return names;
}

/// A temporary tree: a start folder, a home, and an installation
/// (prefix/bin/quandry and prefix/share/quandry/master.lex).
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = top.path();
    // home stays empty, so the personal folder does not exist until the code under test makes it.
    // prefix/bin must exist although no program is put there: the installation is looked up as
    // prefix/bin/../share/quandry, and that path resolves only through a real bin.
    for (const char* folder : {"start", "home", "prefix/bin", "prefix/share/quandry", "system/quandry", "named"}) {
      fs::create_directories(root + "/" + folder);
    }
    writeFile(root + "/prefix/share/quandry/master.lex", kInstalledBytes);
    environment.home = root + "/home";
    environment.programPath = root + "/prefix/bin/quandry";
    // Points to a folder that does not exist. Left empty, it would bring in /usr/local/share and
    // /usr/share, and the result would depend on the machine.
    environment.xdgDataDirs = root + "/nowhere";
    fs::current_path(root + "/start");
  }
  void TearDown() override {
    // The places are global, and without this the next test would see folders of a deleted tree.
    resetWordListPlaces();
    resetStartFolder();
  }
  std::string personal() const { return root + "/home/.local/share/quandry"; }
  std::string installed() const { return root + "/prefix/share/quandry"; }

  ScopedTempDir top;
  std::string root;
  DataFolderEnvironment environment;
};

TEST_F(DataFolderTest, TheCurrentDirectoryIsNeverImpliedAndNothingIsCopied) {
  // Both land in the start folder, the current directory at this point. They are bait: neither may
  // be searched or copied.
  writeFile("words.lex", "x");
  writeFile("quandry.usr", "cat\r\n");
  const DataFolderChoice folder = enterDataFolder("", environment);
  EXPECT_EQ(folder.problem, DataFolderProblem::None);
  EXPECT_EQ(folder.path, personal());
  EXPECT_EQ(fs::current_path(), personal());
  EXPECT_EQ(startFolder(), root + "/start");
  EXPECT_TRUE(namesIn(personal()).empty()) << "the installed dictionary is read where it lies";
  // The mode 0700 that makeFolders asks for.
  EXPECT_EQ(fs::status(personal()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(folder.installedFolder, installed());
  const WordListPlaces& places = wordListPlaces();
  EXPECT_TRUE(places.dataFolderUsable);
  EXPECT_EQ(places.dataFolder, personal());
  EXPECT_EQ(places.installedFolder, installed());
  EXPECT_TRUE(places.installedDefaultWins) << "the folder earlier versions copied master.lex into";
}

TEST_F(DataFolderTest, AFolderNamedOnTheCommandLineComesBeforeQuandryDirAndBothBeforeThePersonalOne) {
  environment.quandryDir = root + "/named";
  EXPECT_EQ(enterDataFolder("", environment).path, root + "/named");
  // The installed default takes precedence only in the personal folder, and this one was named.
  EXPECT_FALSE(wordListPlaces().installedDefaultWins);
  EXPECT_EQ(enterDataFolder(root + "/start", environment).path, root + "/start");
  fs::current_path(root + "/home");
  // The path comes back in full because enterDataFolder asks the system where it is after the
  // move.
  EXPECT_EQ(enterDataFolder(".", environment).path, root + "/home") << "the current directory when named";
  EXPECT_FALSE(fs::exists(personal()));
}

TEST_F(DataFolderTest, ANamedFolderThatCannotBeEnteredStopsEverything) {
  // The first round names the missing folder as the argument, the second through QUANDRY_DIR; both
  // must fail alike.
  for (const bool fromEnvironment : {false, true}) {
    environment.quandryDir = fromEnvironment ? root + "/missing" : "";
    const DataFolderChoice folder = enterDataFolder(fromEnvironment ? "" : root + "/missing", environment);
    EXPECT_EQ(folder.problem, DataFolderProblem::NoSuchFolder);
    EXPECT_EQ(folder.problemFolder, root + "/missing");
    EXPECT_EQ(folder.error, ENOENT);
    EXPECT_EQ(fs::current_path(), root + "/start") << "the current directory stays";
  }
  // A bad named folder must not lead to the personal one being made in its stead.
  EXPECT_FALSE(fs::exists(personal()));
}

TEST_F(DataFolderTest, XdgDataHomeWhenAbsoluteAndTheDataDirsAsSecondSourceOfTheInstalledDictionaries) {
  // With the dictionary gone the folder beside the program no longer qualifies, though it still
  // exists.
  fs::remove(installed() + "/master.lex");
  writeFile(root + "/system/quandry/master.lex", "from the data dirs");
  // One entry for each outcome: an absolute folder without a dictionary, a relative one that is
  // skipped, and the one that matches.
  environment.xdgDataDirs = root + "/none:relative/path:" + root + "/system";
  environment.xdgDataHome = root + "/data";
  DataFolderChoice folder = enterDataFolder("", environment);
  // Neither data nor data/quandry existed, so the missing parent was made too.
  EXPECT_EQ(folder.path, root + "/data/quandry");
  EXPECT_EQ(folder.installedFolder, root + "/system/quandry");

  fs::current_path(root + "/start");
  environment.xdgDataHome = "relative";  // not absolute: ignored
  environment.xdgDataDirs = root + "/nowhere";
  folder = enterDataFolder("", environment);
  EXPECT_EQ(folder.path, personal());
  EXPECT_EQ(folder.installedFolder, "") << "no installation found";
  // The second call replaced the places of the first, so the system folder is no longer listed.
  EXPECT_EQ(wordListPlaces().installedFolder, "");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeLeavesNoDataFolderAndTheInstalledDictionariesAlone) {
  // makeFolders climbs from quandry to share to .local, finds a file there and fails with ENOTDIR,
  // the error expected below.
  writeFile(root + "/home/.local", "a file where a folder should be");
  writeFile("words.lex", "x");
  const DataFolderChoice folder = enterDataFolder("", environment);
  EXPECT_EQ(folder.problem, DataFolderProblem::CannotCreate);
  // Names the whole folder wanted, not the parent that stood in the way.
  EXPECT_EQ(folder.problemFolder, personal());
  EXPECT_EQ(folder.error, ENOTDIR);
  EXPECT_EQ(folder.path, "");
  EXPECT_EQ(fs::current_path(), root + "/start");
  EXPECT_FALSE(wordListPlaces().dataFolderUsable) << "the start folder is not searched";
  EXPECT_EQ(wordListPlaces().installedFolder, installed());
  const std::vector<std::string> lines = dataFolderNoticeLines(folder);
  // Ends the test here if there are too few lines, since the indexes below would read past the
  // end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Quandry was unable to create its data folder");
  // Holds while the temporary path has at most kBoxTextLimit characters; a longer one would be
  // shortened at the front.
  EXPECT_EQ(lines[1], personal());
  EXPECT_EQ(lines.back(), "and new words cannot be added.");
}

TEST_F(DataFolderTest, AnEarlierVersionsCopyOfTheDefaultDictionaryIsToldApartFromTheUsersOwn) {
  struct Case {
    std::string bytes;
    SetAsideCopy setAside;
  };
  // The second case is one byte longer and is told apart by size alone. The third has the same
  // 1569 bytes of length and differs only in the capital I, so the contents have to be compared.
  for (const Case& c :
       {Case{kInstalledBytes, SetAsideCopy::Identical}, Case{kInstalledBytes + "!", SetAsideCopy::Differs},
        Case{std::string(1560, 'x') + "Installed", SetAsideCopy::Differs}}) {
    fs::create_directories(personal());
    // The capital M shows that the copy is found whatever its case and reported as spelt on disk.
    writeFile(personal() + "/Master.lex", c.bytes);
    const DataFolderChoice folder = enterDataFolder("", environment);
    EXPECT_EQ(folder.setAside, c.setAside);
    EXPECT_EQ(folder.setAsidePath, personal() + "/Master.lex");
    EXPECT_EQ(readFile(personal() + "/Master.lex"), c.bytes) << "the file is left as it was";
    // Only a copy with other bytes is worth a message.
    EXPECT_EQ(dataFolderNoticeLines(folder).empty(), c.setAside == SetAsideCopy::Identical);
    fs::current_path(root + "/start");
  }
  // In a folder of the user's choosing, a master.lex is the user's own.
  writeFile(root + "/named/master.lex", "own");
  // placesFor returns before it looks for a copy, as this is not the personal folder.
  const DataFolderChoice named = enterDataFolder(root + "/named", environment);
  EXPECT_EQ(named.setAside, SetAsideCopy::None);
  EXPECT_FALSE(wordListPlaces().installedDefaultWins);
}

TEST_F(DataFolderTest, AnInstallationInsideThePersonalFolderIsTheFoldersOwn) {
  // cmake --install --prefix ~/.local: the installed dictionaries lie in the data folder itself.
  fs::create_directories(root + "/home/.local/bin");
  fs::create_directories(personal());
  writeFile(personal() + "/master.lex", kInstalledBytes);
  // From here ../share/quandry is the personal folder itself.
  environment.programPath = root + "/home/.local/bin/quandry";
  const DataFolderChoice folder = enterDataFolder("", environment);
  EXPECT_EQ(folder.path, personal());
  // The choice still names the installation; only the places handed on leave it out, so that no
  // dictionary is listed twice.
  EXPECT_EQ(folder.installedFolder, personal());
  EXPECT_EQ(folder.setAside, SetAsideCopy::None);
  EXPECT_EQ(wordListPlaces().installedFolder, "") << "listed once, as the folder's own";
  EXPECT_FALSE(wordListPlaces().installedDefaultWins);
}

TEST(ShortenedPathTest, KeepsTheEndOfALongPath) {
  EXPECT_EQ(shortenedPath("/a/b", 10), "/a/b");
  // The path has 20 characters: the last 7, "/folder", follow the three dots to make 10.
  EXPECT_EQ(shortenedPath("/home/someone/folder", 10), ".../folder");
}

}  // namespace
}  // namespace quandry

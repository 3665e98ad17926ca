/*
 * Runs the choice of the data folder against real directory trees, moving the test process's
 * current directory as it goes. The fixture fills the environment by hand, so the user's home and
 * the test program's own location play no part. Each fixture test changes the tree or the
 * environment, calls enterDataFolder, and checks the choice, the current directory or the files
 * left behind. Relative names used after the call therefore also show where the process ended up.
 */
#include "platform/data_folder_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "file_size_limit.h"
#include "temp_dir.h"

namespace quandry {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::writeFile;

// 1569 bytes, well above the limit of 100 that makes the copy fail in a later test.
const std::string kInstalledBytes = std::string(1560, 'x') + "installed";

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory iterator promises no order, and the tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

/// A temporary tree: an empty start folder, a home, and an installation
/// (prefix/bin/quandry and prefix/share/quandry/master.lex).
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = top.path();
    for (const char* folder : {"start", "home", "prefix/bin", "prefix/share/quandry", "system/quandry"}) {
      fs::create_directories(root + "/" + folder);
    }
    writeFile(root + "/prefix/share/quandry/master.lex", kInstalledBytes);
    environment.home = root + "/home";
    // No such program is created; only its folder is used, to reach prefix/bin/../share/quandry.
    // That is why prefix/bin must exist.
    environment.programPath = root + "/prefix/bin/quandry";
    // Names a missing folder on purpose: an empty value would bring in the system's default data
    // folders, and a dictionary installed there could change the results.
    environment.xdgDataDirs = root + "/nowhere";
    fs::current_path(root + "/start");
  }
  // Holds while xdgDataHome is empty or relative, as the fixture leaves it empty.
  std::string personal() const { return root + "/home/.local/share/quandry"; }

  ScopedTempDir top;
  std::string root;
  DataFolderEnvironment environment;
};

TEST_F(DataFolderTest, ACurrentDirectoryWithWordListsIsKept) {
  for (const char* name : {"words.LEX", "Quandry.Usr"}) {
    fs::current_path(root + "/start");
    // Without this, words.LEX from the first round would satisfy the second, and the user
    // dictionary would go untested.
    for (const std::string& old : namesIn(".")) fs::remove(old);
    writeFile(name, "x");
    const DataFolderChoice folder = enterDataFolder("", environment);
    EXPECT_EQ(folder.problem, DataFolderProblem::None) << name;
    EXPECT_EQ(folder.path, root + "/start") << name;
    EXPECT_EQ(fs::current_path(), root + "/start") << name;
    // The search must end at the current directory before any personal folder is made.
    EXPECT_FALSE(fs::exists(personal())) << name;
  }
}

TEST_F(DataFolderTest, AnEmptyDirectoryLeadsToTheSeededPersonalFolder) {
  fs::create_directory("folder.lex");  // not a regular file: no word list
  const DataFolderChoice folder = enterDataFolder("", environment);
  EXPECT_EQ(folder.problem, DataFolderProblem::None);
  EXPECT_EQ(folder.path, personal());
  EXPECT_EQ(fs::current_path(), personal());
  EXPECT_EQ(readFile("master.lex"), kInstalledBytes);
  EXPECT_EQ(namesIn("."), std::vector<std::string>{"master.lex"}) << "no temporary file is left";
  // makeFolders passes mode 0700 to mkdir, so group and others get nothing.
  EXPECT_EQ(fs::status(personal()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(DataFolderTest, XdgDataHomeWhenAbsoluteAndTheDataDirsAsSecondSource) {
  // The copy beside the program is the first candidate and would hide the data folders.
  fs::remove(root + "/prefix/share/quandry/master.lex");
  writeFile(root + "/system/quandry/master.lex", "from the data dirs");
  // The first entry holds no dictionary, the second is skipped as relative, and the third supplies
  // the file.
  environment.xdgDataDirs = root + "/none:relative/path:" + root + "/system";
  environment.xdgDataHome = root + "/data";
  EXPECT_EQ(enterDataFolder("", environment).path, root + "/data/quandry");
  EXPECT_EQ(readFile("master.lex"), "from the data dirs");

  // The call above left the process in a folder that now holds master.lex; starting there would
  // simply keep it.
  fs::current_path(root + "/start");
  environment.xdgDataHome = "relative";  // not absolute: ignored
  EXPECT_EQ(enterDataFolder("", environment).path, personal());
}

TEST_F(DataFolderTest, APersonalFolderWithAUserDictionaryIsNotSeeded) {
  fs::create_directories(personal());
  // Even a lone user dictionary makes the folder count as having word lists, so the installed one
  // is not copied in.
  writeFile(personal() + "/quandry.usr", "cat\r\n");
  EXPECT_EQ(enterDataFolder("", environment).path, personal());
  EXPECT_EQ(namesIn("."), std::vector<std::string>{"quandry.usr"});
}

TEST_F(DataFolderTest, WithNothingInstalledThePersonalFolderStaysEmpty) {
  fs::remove(root + "/prefix/share/quandry/master.lex");
  const DataFolderChoice folder = enterDataFolder("", environment);
  EXPECT_EQ(folder.problem, DataFolderProblem::None);
  EXPECT_EQ(folder.path, personal());
  // Having nothing to copy is not a problem, but the folder is still made and entered.
  EXPECT_TRUE(namesIn(".").empty());
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsNamedAndTheInstalledOneIsRead) {
  // makeFolders climbs from quandry through share to .local, finds a file there and sets ENOTDIR
  // itself.
  writeFile(root + "/home/.local", "a file where a folder should be");
  const DataFolderChoice folder = enterDataFolder("", environment);
  EXPECT_EQ(folder.problem, DataFolderProblem::CannotCreate);
  EXPECT_EQ(folder.problemFolder, personal());
  EXPECT_EQ(folder.error, ENOTDIR);
  // The path is read back from the system after the chdir, so the "bin/.." of the candidate is
  // gone.
  EXPECT_EQ(folder.path, root + "/prefix/share/quandry");
  EXPECT_EQ(fs::current_path(), root + "/prefix/share/quandry");
  const std::vector<std::string> lines = dataFolderProblemLines(folder);
  // Stops the test before the indexing below. The paths are compared uncut, which holds while they
  // have at most kBoxTextLimit characters.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Quandry was unable to create its data folder");
  EXPECT_EQ(lines[1], personal());
  EXPECT_EQ(lines.back(), root + "/prefix/share/quandry");
}

TEST_F(DataFolderTest, ACopyThatFailsLeavesNothingAndTheInstalledOneIsRead) {
  // The lambda ends the limit's life together with the call, before the checks run.
  const DataFolderChoice folder = [&] {
    const test_support::FileSizeLimit limit(100);
    return enterDataFolder("", environment);
  }();
  EXPECT_EQ(folder.problem, DataFolderProblem::CannotSeed);
  // The error was stored before the fallback made its own system calls, so it is still that of the
  // copy.
  EXPECT_EQ(folder.error, EFBIG);
  EXPECT_EQ(folder.problemFolder, personal());
  EXPECT_EQ(folder.path, root + "/prefix/share/quandry");
  // The personal folder itself stays, made but empty.
  EXPECT_TRUE(namesIn(personal()).empty()) << "neither a part copy nor a temporary file";
  EXPECT_EQ(dataFolderProblemLines(folder)[0], "Quandry was unable to copy its dictionary into");
}

TEST_F(DataFolderTest, AFolderAskedForIsEnteredOrRefused) {
  // This folder is empty, yet it is entered without a look for word lists or a copy.
  DataFolderChoice folder = enterDataFolder(root + "/home", environment);
  EXPECT_EQ(folder.problem, DataFolderProblem::None);
  EXPECT_EQ(fs::current_path(), root + "/home");
  folder = enterDataFolder(root + "/missing", environment);
  EXPECT_EQ(folder.problem, DataFolderProblem::NoSuchFolder);
  EXPECT_EQ(folder.error, ENOENT);
  EXPECT_EQ(fs::current_path(), root + "/home") << "the current directory stays";
  EXPECT_FALSE(fs::exists(personal()));
}

TEST(ShortenedPathTest, KeepsTheEndOfALongPath) {
  // Four characters are within the limit and come back unchanged; the longer path's result fills
  // its 10 exactly.
  EXPECT_EQ(shortenedPath("/a/b", 10), "/a/b");
  EXPECT_EQ(shortenedPath("/home/someone/folder", 10), ".../folder");
}

}  // namespace
}  // namespace quandry

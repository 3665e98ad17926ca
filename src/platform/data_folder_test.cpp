/*
 * Checks that the disk folder and the in-memory folder behave alike by running one set of tests on
 * both, chosen by a FolderKind parameter. MemoryFolder's own reading and writing is tested apart,
 * as is the way the disk folder merges its dictionaries with installed ones. The last test swaps
 * the folder that dataFolder() returns. Word list places and the chosen folder are global, so the
 * tests that set them put them back.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/memory_folder.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using Names = std::vector<std::string>;

// The same behaviours asked of the disk (a fresh current directory) and of memory.
struct FolderKind {
  // Becomes the end of each test's name, so it may hold only letters, digits and underscores.
  const char* name;
  bool onDisk;
};

// GoogleTest finds this by its name and argument type, and prints the kind by name instead of as
// raw bytes.
void PrintTo(const FolderKind& kind, std::ostream* os) { *os << kind.name; }

class DataFolderTest : public ::testing::TestWithParam<FolderKind> {
 protected:
  void SetUp() override {
    if (GetParam().onDisk) {
      dir = std::make_unique<test_support::ScopedTempDir>();
    } else {
      memory = std::make_unique<MemoryFolder>();
    }
  }
  DataFolder& folder() { return GetParam().onDisk ? diskFolder() : *memory; }

  // A failed ASSERT leaves only this helper; the test that called it runs on.
  void put(const std::string& name, const std::string& bytes) {
    std::FILE* file = folder().create(name, "wb");
    ASSERT_NE(file, nullptr) << name;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    // Closing flushes the buffered bytes, so contents() can read them afterwards.
    ASSERT_EQ(std::fclose(file), 0);
  }
  std::string contents(const std::string& name) {
    // Opened through pathOf, so the memory folder too must give a path that an ordinary stream can
    // open. A file that is missing reads as "".
    std::ifstream in(folder().pathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Just one of these two is set, according to the parameter.
  std::unique_ptr<test_support::ScopedTempDir> dir;
  std::unique_ptr<MemoryFolder> memory;
};

TEST_P(DataFolderTest, ListsDictionariesAndSubsetsByExtensionIgnoringCaseInNameOrder) {
  // The near misses: "c.Lex.bak" has bak as its last extension, "lex" has no dot, and "z.lexx"
  // only begins like the extension.
  for (const char* name : {"b.lex", "A.LEX", "c.Lex.bak", "master.{}", "quandry.usr", "lex", "z.lexx"}) put(name, "x");
  EXPECT_EQ(folder().dictionaries(), (Names{"A.LEX", "b.lex"}));
  EXPECT_EQ(folder().subsetFiles(), (Names{"master.{}"}));
}

TEST_P(DataFolderTest, FindsTheUserDictionaryWhateverItsCase) {
  EXPECT_FALSE(folder().userDictionary());
  put("QUANDRY.Usr", "word\r\n");
  EXPECT_EQ(folder().userDictionary(), "QUANDRY.Usr");
  // Now two files match when case is ignored, and the exact spelling must win.
  put(kUserDictionaryFileName, "");
  EXPECT_EQ(folder().userDictionary(), kUserDictionaryFileName) << "the exact name first";
}

TEST_P(DataFolderTest, CreatedFilesReadBackAndAreEmptiedWhenCreatedAgain) {
  put("a.{}", "first bytes");
  EXPECT_EQ(contents("a.{}"), "first bytes");
  // Shorter than the first text, so any bytes left from it would show.
  put("a.{}", "new");
  EXPECT_EQ(contents("a.{}"), "new");
}

TEST_P(DataFolderTest, RemovedFilesAreGone) {
  put("a.lex", "x");
  EXPECT_TRUE(folder().remove("a.lex"));
  EXPECT_TRUE(folder().dictionaries().empty());
  // Removing a name that is no longer there reports failure.
  EXPECT_FALSE(folder().remove("a.lex"));
  std::ifstream in(folder().pathOf("a.lex"));
  EXPECT_FALSE(in.is_open()) << "a name the folder lacks opens nothing";
}

// The lambda turns the kind's name into the suffix, so the tests end in /Disk and /Memory.
INSTANTIATE_TEST_SUITE_P(Kinds, DataFolderTest,
                         ::testing::Values(FolderKind{"Disk", true}, FolderKind{"Memory", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryFolder, WrittenBytesAreHeldAndReadBack) {
  MemoryFolder folder;
  // The length is given because a plain literal would stop at the zero byte.
  folder.write("m.lex", std::string("a\0b", 3));
  EXPECT_TRUE(folder.holds("m.lex"));
  EXPECT_FALSE(folder.holds("M.LEX"));
  EXPECT_EQ(folder.read("m.lex"), std::string("a\0b", 3));
  folder.write("m.lex", "c");
  EXPECT_EQ(folder.read("m.lex"), "c");
  // A missing file and an empty one read the same; holds() tells them apart.
  EXPECT_EQ(folder.read("none.lex"), "");
}

/// The disk folder with an installation beside the data folder.
class DiskWordListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Relative to the temporary directory, which the member dir has already made current.
    ASSERT_TRUE(std::filesystem::create_directories("installed"));
    ASSERT_TRUE(std::filesystem::create_directories("data"));
    for (const char* name : {"installed/master.lex", "installed/b.lex", "installed/z.lex", "installed/notes.txt"}) {
      test_support::writeFile(name, "x");
    }
    // The data folder is the current directory, with the installation beside it.
    std::filesystem::current_path("data");
    places.installedFolder = dir.path() + "/installed";
  }
  void TearDown() override { resetWordListPlaces(); }
  std::string installed(const char* name) const { return dir.path() + "/installed/" + name; }

  test_support::ScopedTempDir dir;
  WordListPlaces places;
};

TEST_F(DiskWordListsTest, TheDataFoldersOwnTakeThePlaceOfTheInstalledOfTheirNameAndAllComeInNameOrder) {
  // B.LEX hides the installed b.lex although the case differs, and master.lex hides its namesake.
  // Only z.lex is left to come from the installation.
  for (const char* name : {"B.LEX", "c.lex", "master.lex", "quandry.usr"}) test_support::writeFile(name, "own");
  setWordListPlaces(places);
  std::vector<std::string> dictionaries;
  std::optional<std::string> user;
  EXPECT_EQ(diskFolder().lookUpWordLists(dictionaries, user), DirectorySearch::Done);
  // Own dictionaries appear as bare names, installed ones with their full path. The order goes by
  // file name: sorted as whole strings, a path beginning with "/" would come before "B.LEX".
  EXPECT_EQ(dictionaries, (Names{"B.LEX", "c.lex", "master.lex", installed("z.lex")}));
  EXPECT_EQ(user, "quandry.usr");
  EXPECT_EQ(diskFolder().dictionaries(), dictionaries);

  // Where an earlier version copied the default dictionary, the installed one is read.
  places.installedDefaultWins = true;
  setWordListPlaces(places);
  // Only the default dictionary changes sides; B.LEX still hides the installed b.lex.
  EXPECT_EQ(diskFolder().dictionaries(), (Names{"B.LEX", "c.lex", installed("master.lex"), installed("z.lex")}));
}

TEST_F(DiskWordListsTest, WithoutADataFolderOnlyTheInstalledDictionariesAreSearched) {
  // Both lie in the current directory, which must not be searched once the data folder is
  // unusable.
  for (const char* name : {"a.lex", "quandry.usr"}) test_support::writeFile(name, "own");
  places.dataFolderUsable = false;
  setWordListPlaces(places);
  std::vector<std::string> dictionaries;
  std::optional<std::string> user;
  diskFolder().lookUpWordLists(dictionaries, user);
  EXPECT_EQ(dictionaries, (Names{installed("b.lex"), installed("master.lex"), installed("z.lex")}));
  EXPECT_FALSE(user);
}

TEST(DataFolder, TheScreensSearchTheDiskUnlessAnotherFolderIsSet) {
  EXPECT_EQ(&dataFolder(), &diskFolder());
  MemoryFolder memory;
  setDataFolder(&memory);
  EXPECT_EQ(&dataFolder(), &memory);
  // Null brings back the disk folder. It has to happen before memory goes out of scope, or
  // dataFolder() would refer to a dead object.
  setDataFolder(nullptr);
  EXPECT_EQ(&dataFolder(), &diskFolder());
}

}  // namespace
}  // namespace quandry

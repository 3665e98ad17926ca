/*
 * Exercises the file services on real files, with every test working inside a ScopedTempDir of its
 * own. That object is declared before anything is written, because the names that follow are
 * relative to the current directory. Each test lays out files and folders whose names nearly
 * match, calls the service and then compares the whole result, so a wrongly included file fails as
 * surely as a missing one. Refusals are checked from both sides: the returned value or errno, and
 * the contents left behind.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::writeFile;

// Mode 0444 clears the owner's write bit, which is what the services go by, so the tests hold even
// when root runs them. A failed ASSERT here only leaves this helper; the calling test goes on.
void makeReadOnly(const std::string& name) { ASSERT_EQ(::chmod(name.c_str(), 0444), 0); }

TEST(DosFilesTest, ExtensionSearchIgnoresCaseTakesRegularFilesAndSortsByName) {
  ScopedTempDir dir;
  // The near misses are one letter too long, one too short, a bare name with no dot, and a name
  // whose last extension is bak although lex stands before it.
  for (const char* name : {"b.lex", "A.LEX", "c.Lex", "d.lexx", "e.le", "lex", "f.lex.bak"}) {
    writeFile(name, "x");
  }
  std::filesystem::create_directory("dir.lex");
  EXPECT_EQ(findFilesWithExtension("lex"), (std::vector<std::string>{"A.LEX", "b.lex", "c.Lex"}));
  EXPECT_EQ(findFilesWithExtension("LEX"), (std::vector<std::string>{"A.LEX", "b.lex", "c.Lex"}));
}

TEST(DosFilesTest, ExtensionSearchFindsSubsetFiles) {
  ScopedTempDir dir;
  // In "c{}" no dot comes before the braces, so it has no extension at all and must be left out.
  for (const char* name : {"master.{}", "a.{}", "b.lex", "c{}"}) writeFile(name, "x");
  EXPECT_EQ(findFilesWithExtension("{}"), (std::vector<std::string>{"a.{}", "master.{}"}));
}

TEST(DosFilesTest, FileFoundIgnoringCasePrefersTheExactName) {
  ScopedTempDir dir;
  writeFile("QUANDRY.USR", "upper");
  EXPECT_EQ(findFileIgnoringCase("quandry.usr"), "QUANDRY.USR");
  // Both spellings must exist side by side for the preference to show, which takes a file system
  // that tells case apart.
  writeFile("quandry.usr", "lower");
  EXPECT_EQ(findFileIgnoringCase("quandry.usr"), "quandry.usr");
  EXPECT_TRUE(fileExistsIgnoringCase("Quandry.Usr"));
  EXPECT_EQ(findFileIgnoringCase("missing.usr"), std::nullopt);
  EXPECT_FALSE(fileExistsIgnoringCase("missing.usr"));
}

TEST(DosFilesTest, OneLookFindsTheExtensionAndTheNameAsTheTwoSearchesDo) {
  ScopedTempDir dir;
  // "quandry.usr.lex" belongs to the extension search only, though it begins with the wanted name,
  // and "quandry.us" belongs to neither search.
  for (const char* name : {"b.lex", "A.LEX", "QUANDRY.USR", "Quandry.usr", "quandry.usr.lex", "quandry.us"}) {
    writeFile(name, "x");
  }
  std::filesystem::create_directory("dir.lex");
  std::vector<std::string> names;
  std::optional<std::string> found;
  for (const char* exact : {"", "quandry.usr"}) {
    if (*exact != '\0') writeFile(exact, "x");
    // On the second pass both variables still hold the results of the first, so the call has to
    // replace them; appending would give six names instead of three.
    ASSERT_EQ(findFilesWithExtensionAndName("lex", "quandry.usr", names, found), DirectorySearch::Done);
    EXPECT_EQ(names, findFilesWithExtension("lex"));
    EXPECT_EQ(names, (std::vector<std::string>{"A.LEX", "b.lex", "quandry.usr.lex"}));
    EXPECT_EQ(found, findFileIgnoringCase("quandry.usr"));
    // With no exact match, QUANDRY.USR is expected over Quandry.usr: it comes first in byte order,
    // as U is 85 and u is 117.
    EXPECT_EQ(found, *exact != '\0' ? "quandry.usr" : "QUANDRY.USR");
  }
}

TEST(DosFilesTest, DirectoryDoesNotCountAsAFile) {
  ScopedTempDir dir;
  // This directory has exactly the name asked for, while the next one differs in case, so both the
  // exact and the case-blind match must check the type.
  std::filesystem::create_directory("master.{}");
  EXPECT_FALSE(fileExistsIgnoringCase("master.{}"));
  std::filesystem::create_directory("QUANDRY.USR");
  EXPECT_FALSE(fileExistsIgnoringCase("quandry.usr"));
}

TEST(DosFilesTest, RemovingByExtensionSkipsReadOnlyAndOtherFiles) {
  ScopedTempDir dir;
  for (const char* name : {"a.{}", "B.{}", "locked.{}", "keep.lex"}) writeFile(name, "x");
  makeReadOnly("locked.{}");
  EXPECT_EQ(removeFilesWithExtension(".", "{}"), 2);
  EXPECT_EQ(findFilesWithExtension("{}"), std::vector<std::string>{"locked.{}"});
  EXPECT_TRUE(fileExistsIgnoringCase("keep.lex"));
}

TEST(DosFilesTest, AnotherFolderIsSearchedAndClearedByItsOwnPath) {
  ScopedTempDir dir;
  std::filesystem::create_directory("sub");
  // The file "here.{}" matches the extension but lies outside the folder, so a call that ignored
  // its folder argument would find or remove it.
  for (const char* name : {"sub/b.{}", "sub/A.{}", "sub/notes.txt", "here.{}"}) writeFile(name, "x");
  std::filesystem::create_directory("sub/dir.{}");
  // The search takes the folder with its final slash, because it puts that text in front of each
  // name; the calls below take it without one.
  EXPECT_EQ(findFilesWithExtension("{}", "sub/"), (std::vector<std::string>{"sub/A.{}", "sub/b.{}"}));
  EXPECT_TRUE(folderHoldsFile("sub", "a.{}"));
  EXPECT_FALSE(folderHoldsFile("sub", "dir.{}"));
  EXPECT_FALSE(folderHoldsFile("sub", "here.{}"));
  EXPECT_EQ(removeFilesWithExtension("sub", "{}"), 2);
  EXPECT_TRUE(findFilesWithExtension("{}", "sub/").empty());
  EXPECT_EQ(findFilesWithExtension("{}"), std::vector<std::string>{"here.{}"});
  EXPECT_TRUE(std::filesystem::exists("sub/notes.txt"));
}

TEST(DosFilesTest, ReadOnlyFileIsNeitherWritableNorDeletable) {
  ScopedTempDir dir;
  writeFile("plain.usr", "a\r\n");
  writeFile("locked.usr", "b\r\n");
  makeReadOnly("locked.usr");

  EXPECT_TRUE(canOpenReadWrite("plain.usr"));
  EXPECT_FALSE(isReadOnlyFile("plain.usr"));
  EXPECT_FALSE(canOpenReadWrite("locked.usr"));
  EXPECT_TRUE(isReadOnlyFile("locked.usr"));
  // A missing file answers false to both questions, so isReadOnlyFile is not simply the opposite
  // of canOpenReadWrite.
  EXPECT_FALSE(canOpenReadWrite("missing.usr"));
  EXPECT_FALSE(isReadOnlyFile("missing.usr"));

  // Clearing errno first makes sure that EACCES comes from this call. POSIX lets a read-only file
  // be unlinked when its directory is writable, so the refusal has to be deleteFile's own.
  errno = 0;
  EXPECT_FALSE(deleteFile("locked.usr"));
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(readFile("locked.usr"), "b\r\n");
  EXPECT_TRUE(deleteFile("plain.usr"));
  EXPECT_FALSE(fileExistsIgnoringCase("plain.usr"));
  EXPECT_FALSE(deleteFile("plain.usr"));
}

TEST(DosFilesTest, DirectoryCannotBeOpenedReadWrite) {
  ScopedTempDir dir;
  std::filesystem::create_directory("words.out");
  EXPECT_FALSE(canOpenReadWrite("words.out"));
}

TEST(DosFilesTest, CreatingAFileReplacesAWritableOneButNotAReadOnlyOne) {
  ScopedTempDir dir;
  writeFile("old.out", "old contents");
  writeFile("locked.out", "kept");
  makeReadOnly("locked.out");

  std::FILE* file = createFile("old.out", "wb");
  ASSERT_NE(file, nullptr);
  // The new text is shorter than the old on purpose: without truncation the file would read "new
  // contents".
  std::fputs("new", file);
  std::fclose(file);
  EXPECT_EQ(readFile("old.out"), "new");

  errno = 0;
  EXPECT_EQ(createFile("locked.out", "wb"), nullptr);
  EXPECT_EQ(errno, EACCES);
  // The contents are checked as well, since a refusal that came after opening with "wb" would
  // already have emptied the file.
  EXPECT_EQ(readFile("locked.out"), "kept");

  file = createFile("fresh.out", "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_TRUE(fileExistsIgnoringCase("fresh.out"));
}

}  // namespace
}  // namespace quandry

#include "output/dos_file_name.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quandry {
namespace {

struct PathCase {
  const char* typed;
  const char* path;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class LocalPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(LocalPathTest, DropsTheDriveTurnsBackslashesIntoSlashesAndFindsTheHomeFolder) {
  EXPECT_EQ(localPathFor(GetParam().typed, "/home/me"), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LocalPathTest,
    ::testing::Values(PathCase{"c:\\temp\\words.out", "/temp/words.out"}, PathCase{"words.out", "words.out"},
                      PathCase{"C:words.out", "words.out"}, PathCase{"sub\\words.out", "sub/words.out"},
                      PathCase{"\\dev\\full", "/dev/full"}, PathCase{"c:", ""}, PathCase{"1:x", "1:x"},
                      PathCase{"ab:c", "ab:c"}, PathCase{"a\\b:c", "a/b:c"},
                      PathCase{"/tmp/my-words.txt", "/tmp/my-words.txt"},
                      PathCase{"~/words_1.out", "/home/me/words_1.out"}, PathCase{"~\\w.out", "/home/me/w.out"},
                      PathCase{"c:~/w", "/home/me/w"}, PathCase{"a~/w", "a~/w"}, PathCase{"~me/w", "~me/w"},
                      PathCase{"~", "~"}, PathCase{"../up/-x", "../up/-x"}));

TEST(LocalPathTest, TheHomeFolderComesFromHome) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(localPathFor("~/x.out"), std::string(home) + "/x.out");
}

struct SplitCase {
  const char* typed;
  DosNameParts parts;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class SplitDosNameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDosNameTest, SplitsLikeDos) {
  const DosNameParts parts = splitDosName(GetParam().typed);
  const DosNameParts& want = GetParam().parts;
  EXPECT_EQ(parts.drive, want.drive);
  EXPECT_EQ(parts.directory, want.directory);
  EXPECT_EQ(parts.name, want.name);
  EXPECT_EQ(parts.extension, want.extension);
}

INSTANTIATE_TEST_SUITE_P(Names, SplitDosNameTest,
                         ::testing::Values(SplitCase{"c:\\temp\\words.out", {"c:", "\\temp\\", "words", ".out"}},
                                           SplitCase{"words.out", {"", "", "words", ".out"}},
                                           SplitCase{"verylongname.text", {"", "", "verylong", ".tex"}},
                                           SplitCase{"a.b.c", {"", "", "a.b", ".c"}},
                                           SplitCase{"dir.x\\name", {"", "dir.x\\", "name", ""}},
                                           SplitCase{"d:noext", {"d:", "", "noext", ""}},
                                           SplitCase{"words.", {"", "", "words", "."}},
                                           SplitCase{"sub\\", {"", "sub\\", "", ""}},
                                           SplitCase{"/tmp/my-words.txt", {"", "/tmp/", "my-words", ".txt"}},
                                           SplitCase{"~/a_b", {"", "~/", "a_b", ""}}));

}  // namespace
}  // namespace quandry

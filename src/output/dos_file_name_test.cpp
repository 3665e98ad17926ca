/*
 * Checks the path and the DOS parts made from typed names, mostly through tables of cases that
 * pair a typed name with its expected result. The path cases pass fixed home and start folders, so
 * their results don't depend on where or by whom the tests are run. One separate test reads the
 * real HOME.
 */
#include "output/dos_file_name.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quandry {
namespace {

struct PathCase {
  const char* typed;
  const char* path;
};

// GoogleTest finds this overload through the namespace of PathCase and shows the typed name when
// it prints a case, instead of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class LocalPathTest : public ::testing::TestWithParam<PathCase> {};

// For example, "~\w.out" first becomes "~/w.out" and then "/home/me/w.out", which is absolute and
// so gets no start folder. "~me/w" lacks the slash right after the tilde, so it is taken as a
// relative name.
TEST_P(LocalPathTest, TurnsBackslashesIntoSlashesFindsTheHomeFolderAndStartsFromTheStartFolder) {
  EXPECT_EQ(localPathFor(GetParam().typed, "/home/me", "/work/start"), GetParam().path);
}

// A name with a drive has no path: Unix has no drives, and "c:\\x" must not land at the root.
INSTANTIATE_TEST_SUITE_P(
    Names, LocalPathTest,
    ::testing::Values(PathCase{"c:\\temp\\words.out", ""}, PathCase{"C:words.out", ""}, PathCase{"c:", ""},
                      PathCase{"words.out", "/work/start/words.out"},
                      PathCase{"sub\\words.out", "/work/start/sub/words.out"}, PathCase{"\\dev\\full", "/dev/full"},
                      PathCase{"1:x", "/work/start/1:x"}, PathCase{"ab:c", "/work/start/ab:c"},
                      PathCase{"a\\b:c", "/work/start/a/b:c"}, PathCase{"/tmp/my-words.txt", "/tmp/my-words.txt"},
                      PathCase{"~/words_1.out", "/home/me/words_1.out"}, PathCase{"~\\w.out", "/home/me/w.out"},
                      PathCase{"a~/w", "/work/start/a~/w"}, PathCase{"~me/w", "/work/start/~me/w"},
                      PathCase{"~", "/work/start/~"}, PathCase{"../up/-x", "/work/start/../up/-x"}));

TEST(LocalPathTest, TheHomeFolderComesFromHomeAndARelativeNameStaysWithoutAStartFolder) {
  const char* home = std::getenv("HOME");
  // HOME has to be set for this test. Stopping here also keeps a null pointer from reaching the
  // std::string made below.
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(localPathFor("~/x.out"), std::string(home) + "/x.out");
  // With an empty start folder nothing is put in front, not even a slash, which would make the
  // name absolute.
  EXPECT_EQ(localPathFor("x.out", "/home/me", ""), "x.out");
  EXPECT_TRUE(hasDrive("z:x"));
  EXPECT_FALSE(hasDrive("1:x"));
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

// "verylongname.text" shows both limits: the name is cut to 8 characters and the extension to 4
// with its dot, giving ".tex". "a.b.c" splits at its last dot only, and "words." keeps a lone dot
// as its extension, unlike "d:noext", whose extension is empty.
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

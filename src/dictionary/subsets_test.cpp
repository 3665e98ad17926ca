/*
 * The tests build subsets of small dictionaries, mostly in a MemoryFolder, and compare each
 * subset's bytes with what lexFileBytes gives for the expected words. One SubsetRecord lives as
 * long as a test's fixture, so a second build sees what the first one left and shows whether files
 * are kept or written again. A context that says stop at its first poll brings about an aborted
 * build. The cases that need a limit on file handles or a file mode run on the disk instead.
 */
#include "dictionary/subsets.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/lex_check.h"
#include "dictionary/word_search.h"
#include "platform/data_folder.h"
#include "platform/memory_folder.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::lexFileBytes;
using test_support::readFile;
using test_support::writeDictionary;
using test_support::writeFile;
using Words = std::vector<std::string>;

// In dictionary order, by length and then by letter. Several words differ from a fitting one by a
// letter too many: for "aet", "teat" needs a second t and "ante" an n, so both must be left out.
const Words kWords = {"a", "i", "at", "be", "it", "eat", "sat", "tea", "ante", "teat", "eaten"};

// Tells a finished subset from one broken off half way. The span only borrows the bytes, which is
// enough because nothing of it outlives the call.
bool isSoundDictionary(const std::string& bytes) {
  return checkLexBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())).sound;
}

/// The 3-letter words of distinct letters, in order, from the `first`th on.
Words distinctLetterWords(std::size_t first, std::size_t count) {
  Words words;
  std::size_t index = 0;
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      for (char c = 'a'; c <= 'z'; ++c) {
        if (a == b || b == c || a == c) continue;
        // The index counts every word of distinct letters, taken or not, so ranges that follow on
        // share no word: (0, 100), (100, 3000) and (3100, 50) give three separate dictionaries.
        // There are 26 * 25 * 24 = 15600 such words, 600 for each first letter.
        if (index++ >= first && words.size() < count) words.push_back({a, b, c});
      }
    }
  }
  return words;
}

// Each test gets a fresh fixture, and so an empty record, while the builds within one test share
// theirs.
class SubsetsTest : public ::testing::Test {
 protected:
  SubsetBuild build(DataFolder& in, const std::string& letters) {
    return buildSubsets(in, test.context, letters, record);
  }
  test_support::TestContext test;
  SubsetRecord record;
  MemoryFolder folder;
};

TEST_F(SubsetsTest, SubsetHoldsTheWordsTheSourceCanMakeInDictionaryOrder) {
  writeDictionary(folder, "words.lex", kWords);
  EXPECT_EQ(build(folder, "aet"), SubsetBuild::Ready);
  const std::string subset = folder.read("words.{}");
  EXPECT_EQ(subset, lexFileBytes({"a", "at", "eat", "tea"}));
  EXPECT_EQ(test_support::dumpWords(folder.pathOf("words.{}")), (Words{"a", "at", "eat", "tea"}));
  SectionIndex index;
  index.decode(reinterpret_cast<const std::uint8_t*>(subset.data()));
  // A section without words starts where the file ends. The longest word here has 3 letters, so
  // every section from length 4 on must point at the end.
  for (int length = 4; length <= 15; ++length) {
    for (char letter = 'a'; letter <= 'z'; ++letter) EXPECT_EQ(index.at(length, letter), subset.size());
  }
  EXPECT_EQ(record.source, "aet");
}

TEST_F(SubsetsTest, SameLettersAgainTouchNoFile) {
  writeDictionary(folder, "words.lex", kWords);
  ASSERT_EQ(build(folder, "aet"), SubsetBuild::Ready);
  // The identity stands for the file as the first build wrote it; finding it unchanged after the
  // second call shows that the subset was left alone.
  const std::optional<FileIdentity> built = folder.identityOf("words.{}", false);
  ASSERT_TRUE(built.has_value());
  EXPECT_EQ(build(folder, "aet"), SubsetBuild::Ready);
  EXPECT_EQ(folder.identityOf("words.{}", false), built);
}

TEST_F(SubsetsTest, AMissingSubsetIsBuiltAgainForTheSameLetters) {
  writeDictionary(folder, "words.lex", kWords);
  ASSERT_EQ(build(folder, "aet"), SubsetBuild::Ready);
  // The record still names "aet" as built, so only a look at the subset file itself can tell that
  // a build is needed.
  ASSERT_TRUE(folder.remove("words.{}"));
  EXPECT_EQ(build(folder, "aet"), SubsetBuild::Ready);
  EXPECT_EQ(folder.read("words.{}"), lexFileBytes({"a", "at", "eat", "tea"}));
}

TEST_F(SubsetsTest, AfterAFailedBuildTheEarlierLettersBuildAgain) {
  // The files of the earlier letters were rewritten, so they are not taken as built.
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  // The first 3000 words run through the first letters a to e, 600 for each, so all six orderings
  // of "abc" are among them.
  writeDictionary(folder, "words.lex", distinctLetterWords(0, 3000));
  ASSERT_EQ(build(folder, "abc"), SubsetBuild::Ready);
  {
    test_support::TestContext stopping(1);
    ASSERT_EQ(buildSubsets(folder, stopping.context, letters, record), SubsetBuild::Aborted);
  }
  EXPECT_EQ(build(folder, "abc"), SubsetBuild::Ready);
  EXPECT_EQ(folder.read("words.{}"), lexFileBytes({"abc", "acb", "bac", "bca", "cab", "cba"}));
}

TEST_F(SubsetsTest, SameLettersInAnotherOrderBuildAgain) {
  writeDictionary(folder, "words.lex", kWords);
  ASSERT_EQ(build(folder, "eat"), SubsetBuild::Ready);
  // Both orders of the letters give the same words, so the file is removed first: its return shows
  // that the second build wrote it.
  ASSERT_TRUE(folder.remove("words.{}"));
  EXPECT_EQ(build(folder, "tea"), SubsetBuild::Ready);
  EXPECT_EQ(folder.read("words.{}"), lexFileBytes({"a", "at", "eat", "tea"}));
}

TEST_F(SubsetsTest, NoFittingWordAndNoDictionaryGiveTheBareIndex) {
  writeDictionary(folder, "words.lex", kWords);
  folder.write("plain.lex", "not a dictionary at all");
  EXPECT_EQ(build(folder, "xyz"), SubsetBuild::Ready);
  // Neither a dictionary without a fitting word nor a file that is no dictionary fails the build;
  // each still gets a subset, holding an index and no words.
  EXPECT_EQ(folder.read("words.{}"), lexFileBytes({}));
  EXPECT_EQ(folder.read("plain.{}"), lexFileBytes({}));
}

TEST_F(SubsetsTest, NoDictionaryAtAllStillTakesTheLetters) {
  EXPECT_EQ(build(folder, "abc"), SubsetBuild::Ready);
  EXPECT_EQ(record.source, "abc");
  EXPECT_TRUE(folder.subsetFiles().empty());
}

TEST_F(SubsetsTest, NoFileHandleForTheSubsetIsTheEndTheReadersReportNotAReadOnlyFile) {
  writeDictionary("words.lex", kWords);
  // One handle free: the directory search and the dictionary's reader get it, the subset does not.
  const int lowestFree = ::open("/dev/null", O_RDONLY);
  ::close(lowestFree);
  // Nothing of the fixture is reached without a handle: UBSan's vptr check needs one.
  SearchContext& context = test.context;
  SubsetRecord& built = record;
  struct rlimit saved;
  ::getrlimit(RLIMIT_NOFILE, &saved);
  struct rlimit one = saved;
  // The limit is one more than the highest descriptor that may be opened: if 3 is the lowest free
  // one, a limit of 4 leaves just that one to be had.
  one.rlim_cur = static_cast<rlim_t>(lowestFree + 1);
  ::setrlimit(RLIMIT_NOFILE, &one);
  // The outcome is kept in plain locals and checked after the old limit is back.
  bool ended = false;
  int outcome = 0;
  try {
    outcome = static_cast<int>(buildSubsets(diskFolder(), context, "aet", built));
  } catch (const std::runtime_error&) {
    ended = true;
  }
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_TRUE(ended) << "buildSubsets gave " << outcome;
}

TEST_F(SubsetsTest, EscapeDuringTheSecondDictionaryLeavesItIncomplete) {
  // Each letter once is enough for every word of distinct letters, so each finished subset must
  // equal its dictionary byte for byte.
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  writeDictionary(folder, "a.lex", distinctLetterWords(0, 100));
  writeDictionary(folder, "b.lex", distinctLetterWords(100, 3000));
  writeDictionary(folder, "c.lex", distinctLetterWords(3100, 50));
  folder.write("c.{}", "untouched");
  {
    // The first poll comes at the 2500th candidate, inside b.lex.
    test_support::TestContext stopping(1);
    EXPECT_EQ(buildSubsets(folder, stopping.context, letters, record), SubsetBuild::Aborted);
    EXPECT_EQ(stopping.host.polls(), 1) << "one poll, which said stop";
  }
  EXPECT_EQ(folder.read("a.{}"), folder.read("a.lex"));
  // The build stopped while writing this subset, and what it left must not pass for a dictionary.
  EXPECT_FALSE(isSoundDictionary(folder.read("b.{}")));
  EXPECT_EQ(folder.read("c.{}"), "untouched");
  EXPECT_EQ(record.source, "");

  // The same record serves again: the aborted build left no source in it, so all three subsets are
  // written, the "untouched" one included.
  EXPECT_EQ(build(folder, letters), SubsetBuild::Ready);
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_EQ(folder.read(std::string(name) + ".{}"), folder.read(std::string(name) + ".lex")) << name;
  }
}

// A read-only file needs the disk's rules.
class SubsetsOnDiskTest : public SubsetsTest {
 protected:
  test_support::ScopedTempDir dir_;
};

TEST_F(SubsetsOnDiskTest, ReadOnlySubsetFileCannotBeReplaced) {
  writeDictionary("another.lex", kWords);
  writeDictionary("words.lex", kWords);
  writeFile("words.{}", "old");
  ASSERT_EQ(::chmod("words.{}", 0444), 0);
  EXPECT_EQ(build(diskFolder(), "aet"), SubsetBuild::NotCreated);
  // The failed build must leave the old content as it was, not emptied.
  EXPECT_EQ(readFile("words.{}"), "old");
  EXPECT_EQ(readFile("another.{}"), lexFileBytes({"a", "at", "eat", "tea"})) << "built before the failure";
  EXPECT_EQ(record.source, "");
}

struct NameCase {
  const char* dictionary;
  const char* subset;
};

// GoogleTest finds this by the argument's namespace and names a case by its dictionary.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.dictionary; }

class SubsetFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SubsetFileName, ReplacesTheExtension) { EXPECT_EQ(subsetFileName(GetParam().dictionary), GetParam().subset); }

// Only the last extension gives way, in either case of letters, and a name that is nothing but an
// extension keeps its dot.
INSTANTIATE_TEST_SUITE_P(Cases, SubsetFileName,
                         ::testing::Values(NameCase{"master.lex", "master.{}"}, NameCase{"Words.LEX", "Words.{}"},
                                           NameCase{"my.words.lex", "my.words.{}"}, NameCase{".lex", ".{}"}));

}  // namespace
}  // namespace quandry

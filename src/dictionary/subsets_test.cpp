#include "dictionary/subsets.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/lex_check.h"
#include "dictionary/next_match.h"
#include "platform/dos_files.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using testing::lexFileBytes;
using testing::readFile;
using testing::writeFile;
using testing::writeDictionary;
using Words = std::vector<std::string>;

const Words kWords = {"a", "i", "at", "be", "it", "eat", "sat", "tea", "ante", "teat", "eaten"};

bool exists(const std::string& name) {
  struct stat info;
  return ::stat(name.c_str(), &info) == 0;
}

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
        if (index++ >= first && words.size() < count) words.push_back({a, b, c});
      }
    }
  }
  return words;
}

class SubsetsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::resetEngineState(); }
  void TearDown() override { testing::resetEngineState(); }
  testing::ScopedTempDir dir_;
};

TEST_F(SubsetsTest, SubsetHoldsTheWordsTheSourceCanMakeInDictionaryOrder) {
  writeDictionary("words.lex", kWords);
  EXPECT_EQ(buildSubsets("aet"), kSubsetsReady);
  const std::string subset = readFile("words.{}");
  EXPECT_EQ(subset, lexFileBytes({"a", "at", "eat", "tea"}));
  EXPECT_EQ(testing::dumpWords("words.{}"), (Words{"a", "at", "eat", "tea"}));
  SectionIndex index;
  index.decode(reinterpret_cast<const std::uint8_t*>(subset.data()));
  for (int length = 4; length <= 15; ++length) {
    for (char letter = 'a'; letter <= 'z'; ++letter) EXPECT_EQ(index.at(length, letter), subset.size());
  }
  EXPECT_EQ(subsetState().lastSubsetSource, "aet");
}

TEST_F(SubsetsTest, SameLettersAgainTouchNoFile) {
  writeDictionary("words.lex", kWords);
  ASSERT_EQ(buildSubsets("aet"), kSubsetsReady);
  ASSERT_EQ(::unlink("words.{}"), 0);
  EXPECT_EQ(buildSubsets("aet"), kSubsetsReady);
  EXPECT_FALSE(exists("words.{}"));
}

TEST_F(SubsetsTest, SameLettersInAnotherOrderBuildAgain) {
  writeDictionary("words.lex", kWords);
  ASSERT_EQ(buildSubsets("eat"), kSubsetsReady);
  ASSERT_EQ(::unlink("words.{}"), 0);
  EXPECT_EQ(buildSubsets("tea"), kSubsetsReady);
  EXPECT_EQ(readFile("words.{}"), lexFileBytes({"a", "at", "eat", "tea"}));
}

TEST_F(SubsetsTest, NoFittingWordAndNoDictionaryGiveTheBareIndex) {
  writeDictionary("words.lex", kWords);
  writeFile("plain.lex", "not a dictionary at all");
  EXPECT_EQ(buildSubsets("xyz"), kSubsetsReady);
  EXPECT_EQ(readFile("words.{}"), lexFileBytes({}));
  EXPECT_EQ(readFile("plain.{}"), lexFileBytes({}));
}

TEST_F(SubsetsTest, NoDictionaryAtAllStillTakesTheLetters) {
  EXPECT_EQ(buildSubsets("abc"), kSubsetsReady);
  EXPECT_EQ(subsetState().lastSubsetSource, "abc");
  EXPECT_TRUE(findFilesWithExtension("{}").empty());
}

TEST_F(SubsetsTest, ReadOnlySubsetFileCannotBeReplaced) {
  writeDictionary("another.lex", kWords);
  writeDictionary("words.lex", kWords);
  writeFile("words.{}", "old");
  ASSERT_EQ(::chmod("words.{}", 0444), 0);
  EXPECT_EQ(buildSubsets("aet"), kSubsetNotCreated);
  EXPECT_EQ(readFile("words.{}"), "old");
  EXPECT_EQ(readFile("another.{}"), lexFileBytes({"a", "at", "eat", "tea"})) << "built before the failure";
  EXPECT_EQ(subsetState().lastSubsetSource, "");
}

TEST_F(SubsetsTest, EscapeDuringTheSecondDictionaryLeavesItIncomplete) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  writeDictionary("a.lex", distinctLetterWords(0, 100));
  writeDictionary("b.lex", distinctLetterWords(100, 3000));
  writeDictionary("c.lex", distinctLetterWords(3100, 50));
  writeFile("c.{}", "untouched");
  {
    // The first poll comes at the 2500th candidate, inside b.lex.
    testing::ScriptedEngineHost host(0, {27});
    EXPECT_EQ(buildSubsets(letters), kSubsetBuildAborted);
    EXPECT_EQ(host.polls(), 2) << "one poll: the ESC, then no key";
  }
  EXPECT_EQ(readFile("a.{}"), readFile("a.lex"));
  EXPECT_FALSE(isSoundDictionary(readFile("b.{}")));
  EXPECT_EQ(readFile("c.{}"), "untouched");
  EXPECT_EQ(subsetState().lastSubsetSource, "");

  EXPECT_EQ(buildSubsets(letters), kSubsetsReady);
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_EQ(readFile(std::string(name) + ".{}"), readFile(std::string(name) + ".lex")) << name;
  }
}

struct NameCase {
  const char* dictionary;
  const char* subset;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.dictionary; }

class SubsetFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SubsetFileName, ReplacesTheExtension) {
  EXPECT_EQ(subsetFileName(GetParam().dictionary), GetParam().subset);
}

INSTANTIATE_TEST_SUITE_P(Cases, SubsetFileName,
                         ::testing::Values(NameCase{"master.lex", "master.{}"}, NameCase{"Words.LEX", "Words.{}"},
                                           NameCase{"my.words.lex", "my.words.{}"}, NameCase{".lex", ".{}"}));

}  // namespace
}  // namespace quandry

// A user dictionary edited by hand, searched by the built program: whatever
// its order, case, line ends and blank lines, every search gives every word,
// in the order a file written by the program gives, and add keeps its lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "named_case.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::CliResult;
using test_support::PrintTo;
using test_support::readFile;
using test_support::runQuandryCli;
using test_support::writeFile;

// The file as the program writes it: by length, then alphabetically, CR LF.
constexpr const char* kAsWritten = "xu\r\nqat\r\nzebrafish\r\n";

// The bytes of each case spell the three words of kAsWritten in another way, so one set of
// expected results serves all of them.
struct HandEditedCase {
  const char* name;
  std::string bytes;
};

// The first test below refers to entries 0 and 2 by position, so a new search belongs at the end.
const std::vector<std::vector<std::string>> kSearches = {{"pattern", "q?t"},
                                                         {"pattern", "x?"},
                                                         {"pattern", "*"},
                                                         {"pattern", "z*h"},
                                                         {"anagram", "tqa"},
                                                         {"anagram", "*"},
                                                         {"complex", "???"},
                                                         {"complex", "*", "-s", "qatxuz"},
                                                         {"complex", "* *", "-s", "qatxu"},
                                                         {"complex", "!", "-s", "xuqat"},
                                                         {"complex", "!"}};

class HandEditedUserDictionaryTest : public ::testing::TestWithParam<HandEditedCase> {
 protected:
  test_support::ScopedTempDir dir;
};

// The expected output comes from the program itself, run first on the well-formed file and then
// compared search by search with the edited one. The two literal assertions anchor this: without
// them, a program that printed nothing for both files would pass.
TEST_P(HandEditedUserDictionaryTest, EverySearchGivesEveryWordAsFromTheFileTheProgramWrites) {
  std::vector<std::string> expected;
  writeFile("quandry.usr", kAsWritten);
  for (const std::vector<std::string>& search : kSearches) expected.push_back(runQuandryCli(search).out);
  ASSERT_EQ(expected[2], "xu\nqat\nzebrafish\n");
  ASSERT_EQ(expected[0], "qat\n");

  writeFile("quandry.usr", GetParam().bytes);
  for (std::size_t i = 0; i < kSearches.size(); ++i) {
    const CliResult result = runQuandryCli(kSearches[i]);
    EXPECT_EQ(result.out, expected[i]) << kSearches[i][0] << " " << kSearches[i][1];
    EXPECT_EQ(result.err, "");
  }
}

// Covers what add does to an edited file: its lines survive, the new word is found, and the backup
// holds the old bytes exactly. The backup is then given to check, as it is still the file edited
// by hand.
TEST_P(HandEditedUserDictionaryTest, AddKeepsEveryLineAndCheckSaysWhatItFound) {
  writeFile("quandry.usr", GetParam().bytes);
  const CliResult added = runQuandryCli({"add", "kwyjibo"});
  EXPECT_EQ(added.exitStatus, 0) << added.err;
  const std::string after = readFile("quandry.usr");
  std::size_t lines = 0;
  // Counts line feeds; the ++at steps past each match, without which find would return the same
  // one for ever.
  for (std::size_t at = 0; (at = GetParam().bytes.find('\n', at)) != std::string::npos; ++at) ++lines;
  std::size_t linesAfter = 0;
  for (std::size_t at = 0; (at = after.find("\r\n", at)) != std::string::npos; ++at) ++linesAfter;
  // At least, not exactly, because the last line may have no line end.
  // "BlankLinesAndNoLastLineEnd" has seven line feeds but eight lines, so with the new word nine
  // line ends would be right where this asks for eight.
  EXPECT_GE(linesAfter, lines + 1) << after;
  EXPECT_EQ(readFile("quandry.bak"), GetParam().bytes);
  EXPECT_EQ(runQuandryCli({"pattern", "k*"}).out, "kwyjibo\n");
  // Length comes before the alphabet: kwyjibo, with seven letters, stands between qat and the nine
  // letters of zebrafish. Repeated and capitalized lines still give each word once, in lower case.
  EXPECT_EQ(runQuandryCli({"pattern", "*"}).out, "xu\nqat\nkwyjibo\nzebrafish\n");

  const CliResult check = runQuandryCli({"check", "quandry.bak"});
  EXPECT_EQ(check.exitStatus, 0) << check.err;
  // Only the first line is compared, since the notes after it differ from case to case. Repeats
  // count once: "Repeats" has five lines and is still 3 words.
  EXPECT_EQ(check.out.substr(0, check.out.find('\n')), "quandry.bak: user dictionary, 3 words, edited by hand")
      << check.out;
}

// The last case is already in dictionary order, so there only the line ends differ from what the
// program writes.
INSTANTIATE_TEST_SUITE_P(Files, HandEditedUserDictionaryTest,
                         ::testing::Values(HandEditedCase{"OutOfOrderWithLineFeeds", "zebrafish\nqat\nxu\n"},
                                           HandEditedCase{"OutOfOrderWithCrLf", "zebrafish\r\nqat\r\nxu\r\n"},
                                           HandEditedCase{"Capitals", "Zebrafish\r\nQat\r\nXU\r\n"},
                                           HandEditedCase{"BlankLinesAndNoLastLineEnd",
                                                          "\r\n\nqat\n   \n\r\nxu\n\t\nzebrafish"},
                                           HandEditedCase{"Repeats", "qat\nxu\nQAT\nzebrafish\nqat\n"},
                                           HandEditedCase{"MixedLineEnds", "xu\nqat\r\nzebrafish\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Separates two kinds of finding. Capitals and bare line feeds are notes on standard output, and
// the cases above show that they leave the status at 0; an overlong line or one with other
// characters goes to standard error and makes it 1.
TEST(UserDictionaryCheckTest, AFileAsTheProgramWritesItIsSoundAndOneNoPatternNamesIsAProblem) {
  test_support::ScopedTempDir dir;
  writeFile("quandry.usr", kAsWritten);
  CliResult check = runQuandryCli({"check", "quandry.usr"});
  EXPECT_EQ(check.exitStatus, 0);
  EXPECT_EQ(check.out, "quandry.usr: sound user dictionary, 3 words\n");

  // Three lines make 4 words: the 26-letter line is read in pieces of at most 19 characters, a to
  // s and then t to z. The message quotes the first piece.
  writeFile("mine.usr", "Qat\nice-cream\nabcdefghijklmnopqrstuvwxyz\n");
  check = runQuandryCli({"check", "mine.usr"});
  EXPECT_EQ(check.exitStatus, 1);
  EXPECT_EQ(check.out,
            "mine.usr: user dictionary, 4 words, edited by hand\n"
            "mine.usr: line 1 ('Qat') has capitals (1 line): searched in lower case\n"
            "mine.usr: line 1 ends in LF, not CR LF (3 lines): both are read\n");
  EXPECT_EQ(check.err,
            "quandry-cli: mine.usr: line 3 ('abcdefghijklmnopqrs') is longer than 19 characters (1 line): it is "
            "read as several words\n"
            "quandry-cli: mine.usr: line 2 ('ice-cream') holds characters other than a-z (1 line): only wildcards "
            "find it\n");
}

// The searches hold the words of a user dictionary edited out of order in
// one piece, as many bytes as the words, and read one in order as it lies;
// add holds none of them. So a large file out of order is searched in an
// address space about twice its size, and one in order, or added to, in
// one smaller than the file.
TEST(LargeUserDictionaryTest, IsSearchedInMemoryOfItsWordsAndAddedToInLittle) {
  if (test_support::kAddressSanitizer) GTEST_SKIP() << "the sanitizers need far more address space of their own";
  test_support::ScopedTempDir dir;
  // 3,000,000 words of eight letters, 30 MB, the last word first.
  const auto wordOf = [](int number) {
    std::string word = "waaaaaaa";
    for (std::size_t at = word.size() - 1; number > 0; --at, number /= 26) {
      word[at] = static_cast<char>('a' + number % 26);
    }
    return word;
  };
  std::string file;
  for (int i = 3000000 - 1; i >= 0; --i) file.append(wordOf(i)).append("\r\n");
  writeFile("quandry.usr", file);
  // 64 MiB holds the 30,000,000 bytes of the file twice over, but not much more.
  const CliResult searched = runQuandryCli({"pattern", "waaaaab?"}, "", 0, {.seconds = 60, .memoryBytes = 64ull << 20});
  EXPECT_EQ(searched.exitStatus, 0) << searched.err;
  std::string expected;
  // Numbers 26 to 51 are the words from "waaaaaba" to "waaaaabz", all that the pattern matches, in
  // alphabetical order although the file has them reversed.
  for (int i = 26; i < 52; ++i) expected.append(wordOf(i)).push_back('\n');
  EXPECT_EQ(searched.out, expected);

  // 16 MiB is little more than half the file, so add cannot hold it whole.
  const CliResult added = runQuandryCli({"add", "zzz"}, "", 0, {.seconds = 60, .memoryBytes = 16ull << 20});
  EXPECT_EQ(added.exitStatus, 0) << added.err;
  // Three letters come before eight, so zzz goes to the very front; the lines behind it stay in
  // their reversed order, not sorted on the way.
  expected = "zzz\r\n";
  expected.append(file);
  // Compared inside EXPECT_TRUE, so that a failure does not print two 30 MB strings.
  EXPECT_TRUE(readFile("quandry.usr") == expected) << "the word before the longer ones, every line kept";
  EXPECT_TRUE(readFile("quandry.bak") == file);

  // The same words in ascending order replace the file, zzz included, so the result must equal
  // that of the first search, now under the smaller limit.
  file.clear();
  for (int i = 0; i < 3000000; ++i) file.append(wordOf(i)).append("\r\n");
  writeFile("quandry.usr", file);
  for (const std::vector<std::string>& search :
       {std::vector<std::string>{"pattern", "waaaaab?"}, {"complex", "waaaaab?"}}) {
    const CliResult inOrder = runQuandryCli(search, "", 0, {.seconds = 60, .memoryBytes = 16ull << 20});
    EXPECT_EQ(inOrder.exitStatus, 0) << search[0] << ": " << inOrder.err;
    EXPECT_EQ(inOrder.out, searched.out) << search[0];
  }
}

}  // namespace
}  // namespace quandry

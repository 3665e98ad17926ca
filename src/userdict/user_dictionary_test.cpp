/*
 * Adds words to a user dictionary on real files and checks both the status and the directory left
 * behind. A typical test writes .lex files and a quandry.usr, calls addWordToUserDictionary with
 * the fixture's context, and compares the whole directory with an expected map. For a refusal that
 * map is the directory as it was before the call. Some tests call insertUserWord instead, with a
 * reader of their own, to show what becomes of a reader that is already open. The last suite
 * checks how a typed word is normalised, without any files.
 */
#include "userdict/user_dictionary.h"

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/word_search.h"
#include "userdict/user_dictionary_test_support.h"

namespace quandry {
namespace {

using test_support::directoryContents;
using test_support::PrintTo;
using test_support::readFile;
using test_support::writeDictionary;
using test_support::writeFile;

using UserDictionaryFileTest = test_support::UserDictionaryTest;

// The words are in order of length and then of character code, so each inserted word has one right
// place.
constexpr const char* kSample = "ab\r\nabc\r\ncat\r\nants\r\n";

struct InsertionCase {
  const char* name;
  // An empty string is a file without bytes, which still leaves a backup; none means there is no
  // file and nothing to back up.
  std::optional<std::string> before;  // none: no user dictionary yet
  const char* word;
  std::string after;
};

class InsertionTest : public test_support::UserDictionaryTest, public ::testing::WithParamInterface<InsertionCase> {};

TEST_P(InsertionTest, WritesTheWordInPlaceAndKeepsTheOldFileAsBackup) {
  const InsertionCase& c = GetParam();
  // None of these words is added by a case, so the check finds no match and the update goes on to
  // write.
  writeDictionary("master.lex", {"dog", "emu", "zebra"});
  if (c.before) writeFile("quandry.usr", *c.before);

  EXPECT_EQ(addWordToUserDictionary(context, c.word), UserWordStatus::WordAdded);

  EXPECT_EQ(readFile("quandry.usr"), c.after);
  // The equality covers names as well as contents, so a temporary file left behind fails the test
  // even when quandry.usr is right.
  std::map<std::string, std::string> expected = {{"master.lex", readFile("master.lex")}, {"quandry.usr", c.after}};
  // The backup holds the old bytes as they were, bare line feeds included, although the new file
  // has CR LF throughout.
  if (c.before) expected["quandry.bak"] = *c.before;
  EXPECT_EQ(directoryContents(), expected) << "no temporary file and, for a new file, no backup";
}

// A new word goes directly before the first later word, so lines without a word stay above it: ab,
// an empty line and cat become ab, the empty line, cab, cat. In cat, ab the word bee goes last,
// because ab, the last line, comes before it. Lines of 19 letters and more are copied whole.
INSTANTIATE_TEST_SUITE_P(
    Files, InsertionTest,
    ::testing::Values(
        InsertionCase{"FirstWordCreatesTheFile", std::nullopt, "cab", "cab\r\n"},
        InsertionCase{"AmongWordsOfItsLength", kSample, "cab", "ab\r\nabc\r\ncab\r\ncat\r\nants\r\n"},
        InsertionCase{"LongestGoesLast", kSample, "zzzzz", "ab\r\nabc\r\ncat\r\nants\r\nzzzzz\r\n"},
        InsertionCase{"ShortestGoesFirst", kSample, "a", "a\r\nab\r\nabc\r\ncat\r\nants\r\n"},
        InsertionCase{"IntoAnEmptyFile", "", "cab", "cab\r\n"},
        InsertionCase{"BareLineFeedsBecomeCrLf", "ab\nabc\ncat\n", "cab", "ab\r\nabc\r\ncab\r\ncat\r\n"},
        InsertionCase{"MixedEndsBecomeCrLf", "ab\r\nabc\ncat\r\n", "bat", "ab\r\nabc\r\nbat\r\ncat\r\n"},
        InsertionCase{"LastLineWithoutEndIsKept", "ab\r\nants", "cab", "ab\r\ncab\r\nants\r\n"},
        InsertionCase{"LongLineIsCopiedWhole", "ab\r\nabcdefghijklmnopqrstuvwxyz\r\n", "cat",
                      "ab\r\ncat\r\nabcdefghijklmnopqrstuvwxyz\r\n"},
        InsertionCase{"LineOfNineteenIsKept", "abcdefghijklmnopqrs\r\n", "cat", "cat\r\nabcdefghijklmnopqrs\r\n"},
        InsertionCase{"EmptyLinesAreKept", "ab\r\n\r\ncat\r\n", "cab", "ab\r\n\r\ncab\r\ncat\r\n"},
        InsertionCase{"BlankLinesAreKeptAndPassedOver", "   \r\n\t\r\nab\r\n", "a", "   \r\n\t\r\na\r\nab\r\n"},
        InsertionCase{"OutOfOrderLinesAreKept", "cat\r\nab\r\n", "bee", "cat\r\nab\r\nbee\r\n"},
        InsertionCase{"HandEditedLinesAreKeptAsTheyAre", "zebrafish\nQat\nxu\n", "kwyjibo",
                      "zebrafish\r\nQat\r\nxu\r\nkwyjibo\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  void (*prepare)();
  const char* word;
  UserWordStatus status;
};

class RefusalTest : public test_support::UserDictionaryTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ChangesNoFile) {
  GetParam().prepare();
  // Taken after prepare, so it shows the files as the update finds them.
  const std::map<std::string, std::string> before = directoryContents();
  // EXPECT and not ASSERT: after a failure the test must still reach the chmod that gives the
  // directory its write permission back.
  EXPECT_EQ(addWordToUserDictionary(context, GetParam().word), GetParam().status);
  // A directory with mode 0555 can still be read, so the comparison works before the permission is
  // restored.
  EXPECT_EQ(directoryContents(), before);
  ::chmod(".", 0755);
}

void sampleFiles() {
  writeDictionary("master.lex", {"dog", "emu", "zebra"});
  // Among the sample files cab is in extra.lex alone, zebra in master.lex alone and ants in
  // quandry.usr alone, so each WordExists case depends on one file.
  writeDictionary("extra.lex", {"cab", "taxi"});
  writeFile("quandry.usr", kSample);
  // A backup from before, so that a refused update that had already replaced it would show.
  writeFile("quandry.bak", "old\r\n");
}

// The line abcdefghijklmnopqrstuvw has 23 letters. A search reads at most 19 as one word and takes
// the rest as the next, so tuvw counts as present. The file abcd, ab is out of order, and the
// check must read past the longer word to find ab.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(RefusalCase{"WordInTheFirstLexFile", sampleFiles, "cab", UserWordStatus::WordExists},
                      RefusalCase{"WordInAnotherLexFile", sampleFiles, "zebra", UserWordStatus::WordExists},
                      RefusalCase{"WordInTheUserDictionary", sampleFiles, "ants", UserWordStatus::WordExists},
                      RefusalCase{"WordInALexFileWhileTheUserDictionaryIsReadOnly",
                                  [] {
                                    // The user dictionary cannot be written here, yet the answer
                                    // for emu is WordExists: the search comes before the question
                                    // of writing.
                                    sampleFiles();
                                    ::chmod("quandry.usr", 0444);
                                  },
                                  "emu", UserWordStatus::WordExists},
                      RefusalCase{"WordAfterLongerOnesInAHandEditedFile",
                                  [] { writeFile("quandry.usr", "abcd\r\nab\r\n"); }, "ab", UserWordStatus::WordExists},
                      RefusalCase{"WordASearchReadsFromTheEndOfALongLine",
                                  [] { writeFile("quandry.usr", "abcdefghijklmnopqrstuvw\r\n"); }, "tuvw",
                                  UserWordStatus::WordExists},
                      RefusalCase{"WordInAFileWithAnotherCase", [] { writeFile("QUANDRY.USR", "ab\r\ncat\r\n"); },
                                  "cat", UserWordStatus::WordExists},
                      RefusalCase{"WordWrittenWithCapitals", [] { writeFile("quandry.usr", "zebrafish\nQat\nxu\n"); },
                                  "qat", UserWordStatus::WordExists},
                      RefusalCase{"ReadOnlyUserDictionary",
                                  [] {
                                    // The word cabs is in none of the files, so the check passes
                                    // and the read-only file is what stops the update.
                                    sampleFiles();
                                    ::chmod("quandry.usr", 0444);
                                  },
                                  "cabs", UserWordStatus::WriteProtected},
                      RefusalCase{"ReadOnlyDirectory",
                                  [] {
                                    // quandry.usr itself stays writable, but no new name can be
                                    // made in the directory, so the update fails at its temporary
                                    // file.
                                    sampleFiles();
                                    ::chmod(".", 0555);
                                  },
                                  "bus", UserWordStatus::TempFileFailed},
                      RefusalCase{"ReadOnlyDirectoryWithoutAUserDictionary", [] { ::chmod(".", 0555); }, "bus",
                                  UserWordStatus::FileOpenFailed},
                      RefusalCase{"ReadOnlyBackup",
                                  [] {
                                    // A rename may replace a read-only file, as it needs write
                                    // permission on the directory only. The refusal is therefore
                                    // the update's own decision and not the system's.
                                    sampleFiles();
                                    ::chmod("quandry.bak", 0444);
                                  },
                                  "bus", UserWordStatus::UpdateFailed},
                      RefusalCase{"LeftoverReadOnlyTemporaryFile",
                                  [] {
                                    sampleFiles();
                                    // This name has no process id in it. Removing the file would
                                    // need write permission on the directory only, so keeping it
                                    // is the update's own decision here too.
                                    writeFile("Quan{}.tmp", "junk");
                                    ::chmod("Quan{}.tmp", 0444);
                                  },
                                  "bus", UserWordStatus::TempFileFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDictionaryFileTest, ADictionaryThatCannotBeOpenedStopsTheCheck) {
  sampleFiles();
  const std::map<std::string, std::string> before = directoryContents();
  std::vector<std::unique_ptr<DictionaryReader>> held;
  // The held readers use up every place, so the check cannot open a dictionary. It must not take
  // that for a word that is absent, or a word already in a .lex file could be added.
  for (int i = 0; i < kMaxOpenReaders; ++i) {
    held.push_back(std::make_unique<DictionaryReader>(context, "master.lex", kSmallBufferSize));
  }
  EXPECT_EQ(addWordToUserDictionary(context, "bus"), UserWordStatus::FileOpenFailed);
  held.clear();
  EXPECT_EQ(directoryContents(), before);
}

TEST_F(UserDictionaryFileTest, TheFileIsCheckedEvenWhenNoReaderCanOpenIt) {
  writeFile("quandry.usr", "ab\r\ncat\r\n");
  std::vector<std::unique_ptr<UserDictionaryReader>> held;
  // The places are used up again, but there is no .lex file to open. The user dictionary is still
  // checked and updated, so neither step depends on a free reader.
  for (int i = 0; i < kMaxOpenReaders; ++i) {
    held.push_back(std::make_unique<UserDictionaryReader>(context, "quandry.usr", kSmallBufferSize));
  }
  EXPECT_EQ(addWordToUserDictionary(context, "cat"), UserWordStatus::WordExists);
  EXPECT_EQ(addWordToUserDictionary(context, "bat"), UserWordStatus::WordAdded);
  EXPECT_EQ(readFile("quandry.usr"), "ab\r\nbat\r\ncat\r\n");
}

struct AbortCase {
  const char* name;
  // Decides which part of the check meets the first candidate word, and so where the poll happens.
  std::vector<std::string> lexWords;
};

class CheckAbortTest : public test_support::UserDictionaryTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(CheckAbortTest, EscapeDuringTheCheckWritesNothing) {
  writeDictionary("master.lex", GetParam().lexWords);
  writeFile("quandry.usr", kSample);
  const std::map<std::string, std::string> before = directoryContents();
  // A context of its own, so the stop it asks for does not reach the fixture's context.
  test_support::TestContext stopping(1);
  stopping.context.poll.pollCounter = 0;  // the first candidate word polls

  EXPECT_EQ(addWordToUserDictionary(stopping.context, "cab"), UserWordStatus::CheckAborted);
  // One poll and no more: the check asks, gets the stop and ends without going on to the next
  // word. It also shows that CheckAborted did not come from elsewhere.
  EXPECT_EQ(stopping.host.polls(), 1) << "the check asked";
  EXPECT_EQ(directoryContents(), before);
}

// cat and cot share cab's length and first letter, so the first poll comes while master.lex is
// searched. zebra shares neither, so the .lex search passes without a poll and the first one comes
// in quandry.usr.
INSTANTIATE_TEST_SUITE_P(Phases, CheckAbortTest,
                         ::testing::Values(AbortCase{"InTheLexFiles", {"cat", "cot"}},
                                           AbortCase{"InTheUserDictionary", {"zebra"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDictionaryFileTest, AnOldBackupUnderAnyCaseIsReplaced) {
  writeFile("quandry.usr", kSample);
  writeFile("Quandry.BAK", "older\r\n");
  // On a file system that tells case apart both old backups exist side by side. Both must go, or
  // two files would remain that differ only in case.
  writeFile("QUANDRY.bak", "oldest\r\n");
  EXPECT_EQ(addWordToUserDictionary(context, "cab"), UserWordStatus::WordAdded);
  const std::map<std::string, std::string> expected = {{"quandry.bak", kSample},
                                                       {"quandry.usr", "ab\r\nabc\r\ncab\r\ncat\r\nants\r\n"}};
  EXPECT_EQ(directoryContents(), expected);
}

TEST_F(UserDictionaryFileTest, AUserDictionaryNamedInAnotherCaseIsUpdatedInPlace) {
  writeFile("Quandry.USR", "ab\r\ncat\r\n");
  EXPECT_EQ(addWordToUserDictionary(context, "bat"), UserWordStatus::WordAdded);
  // The updated file keeps the spelling it was found under, while the backup gets the lower-case
  // name. A second file called quandry.usr would fail the comparison.
  const std::map<std::string, std::string> expected = {{"Quandry.USR", "ab\r\nbat\r\ncat\r\n"},
                                                       {"quandry.bak", "ab\r\ncat\r\n"}};
  EXPECT_EQ(directoryContents(), expected);
}

TEST_F(UserDictionaryFileTest, TheNewFileKeepsTheOldOnesPermissions) {
  writeFile("quandry.usr", kSample);
  // A mode without group and other access differs from the usual 0644 of a new file, so a mode
  // that was not carried over would show.
  ASSERT_EQ(::chmod("quandry.usr", 0600), 0);
  EXPECT_EQ(addWordToUserDictionary(context, "cab"), UserWordStatus::WordAdded);
  struct stat info;
  ASSERT_EQ(::stat("quandry.usr", &info), 0);
  // st_mode also holds the file type, so the mask leaves the permission bits alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserDictionaryFileTest, WordsAddedOneAfterAnotherStayInOrder) {
  // The order of adding is mixed on purpose: words go in at the front, in the middle and at the
  // end, and each update reads the file the one before it wrote.
  for (const char* word : {"dog", "a", "zebra", "cat", "ab", "emu", "i"}) {
    ASSERT_EQ(addWordToUserDictionary(context, word), UserWordStatus::WordAdded) << word;
  }
  EXPECT_EQ(readFile("quandry.usr"), "a\r\ni\r\nab\r\ncat\r\ndog\r\nemu\r\nzebra\r\n");
  // The backup is the file before the last addition, so it has every word but i.
  EXPECT_EQ(readFile("quandry.bak"), "a\r\nab\r\ncat\r\ndog\r\nemu\r\nzebra\r\n");
  EXPECT_EQ(addWordToUserDictionary(context, "emu"), UserWordStatus::WordExists);
}

TEST_F(UserDictionaryFileTest, TheCallersReaderIsClosedOnceTheFileIsWritten) {
  writeFile("quandry.usr", kSample);
  UserDictionaryReader reader(context, "quandry.usr", kSmallBufferSize);
  char skipped[kWordBufferSize];
  // One word is read so that the reader no longer stands at the start of the file.
  ASSERT_EQ(WordSearch(reader, WordQuery{SearchMode::PatternSearch, "*", "", 0, 0}).next(skipped), SearchStatus::Found);
  // ant has three letters and comes after abc and before cat, so it goes between them and not next
  // to ants.
  EXPECT_EQ(insertUserWord(context, reader, "ant"), UserWordStatus::WordAdded) << "the check starts from the top";
  // After the update the name belongs to a new file; a stream kept open would go on reading the
  // old one.
  EXPECT_FALSE(reader.hasStream());
  EXPECT_EQ(readFile("quandry.usr"), "ab\r\nabc\r\nant\r\ncat\r\nants\r\n");
}

TEST_F(UserDictionaryFileTest, TheCheckRereadsAFileTheCallersReaderHasPartlyRead) {
  writeFile("quandry.usr", kSample);
  UserDictionaryReader reader(context, "quandry.usr", kSmallBufferSize);
  char skipped[kWordBufferSize];
  // Each search goes on from where the reader stands, so the loop stops after cat with ab already
  // behind it. A check that went on from there would miss ab and add it a second time.
  while (WordSearch(reader, WordQuery{SearchMode::PatternSearch, "*", "", 0, 0}).next(skipped) == SearchStatus::Found &&
         std::string(skipped) != "cat") {
  }
  EXPECT_EQ(insertUserWord(context, reader, "ab"), UserWordStatus::WordExists);
}

TEST_F(UserDictionaryFileTest, AWordThatIsNotOneToTenLowerCaseLettersIsNeverWritten) {
  writeFile("quandry.usr", kSample);
  const std::map<std::string, std::string> before = directoryContents();
  // Each word breaks the rule in its own way: no letters, a capital, a space, a line end that
  // would become part of the file, and eleven letters.
  for (const char* word : {"", "Cab", "ca b", "cab\r\n", "abcdefghijk"}) {
    // Each word gets a reader of its own, because insertUserWord may close the one it is given.
    UserDictionaryReader reader(context, "quandry.usr", kSmallBufferSize);
    // Which refusal comes back is left open; what counts is that the word is not added and, below,
    // that no file has changed.
    EXPECT_NE(insertUserWord(context, reader, word), UserWordStatus::WordAdded) << word;
  }
  EXPECT_EQ(directoryContents(), before);
}

struct NormaliseCase {
  const char* typed;
  // None when the typed text is refused; otherwise the word in lower case.
  std::optional<std::string> word;
};

class NormaliseUserWordTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseUserWordTest, LowerCasesOneToTenLetters) {
  EXPECT_EQ(normaliseUserWord(GetParam().typed), GetParam().word);
}

// The limit lies between abcdefghij with ten letters, which passes, and abcdefghijk with eleven.
// Digits, spaces and apostrophes are refused and not dropped. The last case ends in the two UTF-8
// bytes of an accented e, which are not ASCII letters.
INSTANTIATE_TEST_SUITE_P(Words, NormaliseUserWordTest,
                         ::testing::Values(NormaliseCase{"cab", "cab"}, NormaliseCase{"CAB", "cab"},
                                           NormaliseCase{"QuAnDrY", "quandry"},
                                           NormaliseCase{"abcdefghij", "abcdefghij"},
                                           NormaliseCase{"abcdefghijk", std::nullopt}, NormaliseCase{"", std::nullopt},
                                           NormaliseCase{"ab1", std::nullopt}, NormaliseCase{"a b", std::nullopt},
                                           NormaliseCase{"don't", std::nullopt},
                                           NormaliseCase{"caf\xc3\xa9", std::nullopt}));

}  // namespace
}  // namespace quandry

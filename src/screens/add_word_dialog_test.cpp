/*
 * Runs the add-word dialog against a scripted terminal and real files, checking both what it draws
 * and what it leaves on disk. A test usually queues its keys first and then calls addUserWord,
 * which returns once the queued Escape closes it. The terminal keeps a screen and a cursor for
 * each wait for a key, so a test finds a moment by counting keys: screen 3 is what stood there
 * while the fourth key was awaited. The fixture writes a small master.lex before each test and
 * checks afterwards that no reader is still open.
 */
#include "screens/add_word_dialog.h"

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "dictionary/word_search.h"
#include "screens/output_test_support.h"
#include "screens/screen_state.h"
#include "userdict/user_dictionary_test_support.h"

namespace quandry {
namespace {

using test_support::directoryContents;
using test_support::PrintTo;
using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::screenSnapshot;
using test_support::writeDictionary;
using test_support::writeFile;

// Ordered by length and then by letters, so cab belongs between abc and cat, ahead of the longer
// ants.
constexpr const char* kSample = "ab\r\nabc\r\ncat\r\nants\r\n";

class AddWordDialogTest : public test_support::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    writeDictionary("master.lex", {"dog", "emu", "zebra"});
  }
  bool dialogOpen() const override { return screenState().dialogs.userDictionaryDialogOpen; }
  void TearDown() override {
    EXPECT_EQ(context.openReaders, 0);
    DialogTest::TearDown();
  }

  test_support::TestContext test;
  SearchContext& context = test.context;

  ScopedTempDir dir;
};

TEST_F(AddWordDialogTest, DrawsItsWindowAndFieldInPlace) {
  terminal.pushKey(Key::Escape);
  const std::vector<Cell> before = screenSnapshot();
  EXPECT_EQ(addUserWord(context), 0);

  ASSERT_EQ(terminal.screens.size(), 1u);
  EXPECT_EQ(terminal.cell(0, 11, 6).character, 0xD5);
  EXPECT_EQ(terminal.cell(0, 65, 6).character, 0xB8);
  EXPECT_EQ(terminal.cell(0, 11, 11).character, 0xD4);
  EXPECT_EQ(terminal.cell(0, 65, 11).character, 0xBE);
  EXPECT_EQ(terminal.attributeAt(0, 11, 6), 0x70);
  EXPECT_EQ(terminal.textAt(0, 12, 7, 40), "[F1-Help]     - Update User Dictionary -");
  EXPECT_EQ(terminal.textAt(0, 12, 9, 12), "Enter Word: ");
  // The label starts in column 12 and is 12 characters long, so the ten-character field covers
  // columns 24 to 33 and the cursor waits in column 24.
  EXPECT_EQ(terminal.textAt(0, 24, 9, 10), std::string(10, ' '));
  EXPECT_EQ(terminal.attributeAt(0, 24, 9), 0x70);
  EXPECT_EQ(terminal.attributeAt(0, 33, 9), 0x70);
  EXPECT_EQ(terminal.cursors[0], std::make_pair(24, 9));
  EXPECT_EQ(terminal.attributeAt(0, 66, 7), 0x08) << "the window casts its shadow";
  EXPECT_EQ(terminal.attributeAt(0, 67, 12), 0x08);

  EXPECT_EQ(screenSnapshot(), before);
  expectCallerStateBack();
}

TEST_F(AddWordDialogTest, StoresAWordTypedInCapitalsInLowerCaseAndAsksForTheNext) {
  writeFile("quandry.usr", kSample);
  terminal.pushText("CaB");
  terminal.pushKeys({Key::Enter, Key::Escape});
  addUserWord(context);

  // The new word stands at its sorted place, and the backup holds the file as it was before the
  // update.
  EXPECT_EQ(readFile("quandry.usr"), "ab\r\nabc\r\ncab\r\ncat\r\nants\r\n");
  EXPECT_EQ(readFile("quandry.bak"), kSample);
  // A wait for each letter and Enter, then straight back to an empty field.
  ASSERT_EQ(terminal.screens.size(), 5u);
  EXPECT_EQ(terminal.textAt(3, 24, 9, 10), "CaB       ");
  EXPECT_EQ(terminal.textAt(4, 24, 9, 10), std::string(10, ' '));
  EXPECT_EQ(terminal.cursors[4], std::make_pair(24, 9));
  expectCallerStateBack();
}

TEST_F(AddWordDialogTest, EnterOnAnEmptyFieldDoesNothing) {
  terminal.pushKeys({Key::Enter, Key::Escape});
  const std::map<std::string, std::string> before = directoryContents();
  addUserWord(context);
  EXPECT_EQ(terminal.screens.size(), 2u);
  EXPECT_EQ(terminal.cursors[1], std::make_pair(24, 9));
  EXPECT_EQ(directoryContents(), before);
}

// One refusal or failure: prepare sets the files up, typed is entered, and lines must appear in
// the box. prepare is a plain function pointer, so the lambdas below cannot capture anything.
struct MessageCase {
  const char* name;
  void (*prepare)();
  const char* typed;
  std::vector<std::string> lines;
  // Follows from the longest line, centred in 80 columns: 41 characters make a box 43 wide, which
  // leaves 18 columns before it and puts the corner in column 19.
  int frameColumn;  // the frame's top-left corner, on row 15
};

class AddWordMessageTest : public AddWordDialogTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(AddWordMessageTest, ShowsTheStatusBelowTheDialogThenEmptiesTheField) {
  const MessageCase& c = GetParam();
  c.prepare();
  // Taken after prepare, so the files it wrote belong to the expected state and only a change made
  // by the dialog would differ.
  const std::map<std::string, std::string> before = directoryContents();
  terminal.pushText(c.typed);
  terminal.pushKeys({Key::Enter, 'x', Key::Escape});
  addUserWord(context);

  // The last wait is for Escape, the one before it for the key that closes the box. For cab that
  // is three letters, Enter, the box and Escape: six screens, with the box at index 4.
  const std::size_t box = terminal.screens.size() - 2;
  ASSERT_EQ(box, std::string(c.typed).size() + 1);
  EXPECT_EQ(terminal.cell(box, c.frameColumn, 15).character, 0xD5);
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const int row = 16 + static_cast<int>(i);
    EXPECT_EQ(terminal.textAt(box, c.frameColumn + 2, row, static_cast<int>(c.lines[i].size())), c.lines[i]);
    EXPECT_EQ(terminal.attributeAt(box, c.frameColumn + 2, row), colourSet().errorBox.attribute());
  }
  // The lines start on row 16 and one blank row follows them, so a single line puts the prompt on
  // row 18 and three lines put it on row 20.
  const int promptRow = 15 + static_cast<int>(c.lines.size()) + 2;
  EXPECT_EQ(terminal.textAt(box, 25, promptRow, 33), " ***Press Any Key to Continue*** ");
  EXPECT_EQ(terminal.textAt(box, 12, 7, 40), "[F1-Help]     - Update User Dictionary -") << "over the dialog";
  EXPECT_EQ(terminal.textAt(box + 1, 24, 9, 10), std::string(10, ' '));
  EXPECT_FALSE(terminal.showed(box + 1, c.lines[0])) << "the box is gone";
  ::chmod(".", 0755);
  EXPECT_EQ(directoryContents(), before);
  expectCallerStateBack();
}

void sampleUserDictionary() { writeFile("quandry.usr", kSample); }

// The name of a case becomes the suffix of its test. ANTS is refused against the stored ants,
// which shows that capitals do not make a word new.
INSTANTIATE_TEST_SUITE_P(
    Statuses, AddWordMessageTest,
    ::testing::Values(
        MessageCase{"WordInALexFile", sampleUserDictionary, "zebra", {"The word to be added already exists."}, 22},
        MessageCase{
            "WordInTheUserDictionary", sampleUserDictionary, "ANTS", {"The word to be added already exists."}, 22},
        MessageCase{"ReadOnlyUserDictionary",
                    [] {
                      sampleUserDictionary();
                      ::chmod("quandry.usr", 0444);
                    },
                    "cab",
                    {"User Dictionary is Write Protected", "It must be set to Read/Write before",
                     "the Update can be completed"},
                    22},
        MessageCase{"ReadOnlyDirectory",
                    [] {
                      // The user dictionary itself stays writable; a directory without write
                      // permission stops a new file from being created in it. Root is not bound by
                      // these bits, so the case needs an ordinary user.
                      sampleUserDictionary();
                      ::chmod(".", 0555);
                    },
                    "cab",
                    {"Problem opening Temporary File"},
                    24},
        MessageCase{"BackupThatCannotBeReplaced",
                    [] {
                      // Directory and user dictionary are both writable here, which leaves the
                      // read-only backup as the one obstacle.
                      sampleUserDictionary();
                      writeFile("quandry.bak", "old\r\n");
                      ::chmod("quandry.bak", 0444);
                    },
                    "cab",
                    {"The User Dictionary could not be updated.", "It has been left as it was."},
                    19},
        MessageCase{
            "DamagedDictionary",
            [] {
              sampleUserDictionary();
              // Cuts the file SetUp wrote to its first 1000 bytes, fewer than the 1560 the index
              // takes, hence the damage reported at offset 0.
              writeFile("master.lex", readFile("master.lex").substr(0, 1000));
            },
            "cab",
            {"The word cannot be checked in a damaged dictionary:", "    master.lex",
             "    at offset 0: 1000 bytes: shorter than the 1560-byte index", "", "The word has not been added."},
            9},
        MessageCase{"NoUserDictionaryInAReadOnlyDirectory",
                    [] { ::chmod(".", 0555); },
                    "cab",
                    {"Problem opening File: Quandry.usr"},
                    23}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddWordDialogTest, EscapeDuringTheCheckShowsNothingAndWritesNothing) {
  writeFile("quandry.usr", kSample);
  const std::map<std::string, std::string> before = directoryContents();
  test_support::TestContext stopping(1);
  stopping.context.poll.pollCounter = 0;  // the first candidate word polls
  terminal.pushText("dot");
  // Five queued keys meet five waits, so the check is stopped through the host's poll and not by
  // this Escape, which is left to close the dialog.
  terminal.pushKeys({Key::Enter, Key::Escape});
  addUserWord(stopping.context);
  EXPECT_EQ(stopping.host.polls(), 1);
  EXPECT_EQ(terminal.screens.size(), 5u) << "no box between the word and the next field";
  EXPECT_EQ(terminal.textAt(4, 24, 9, 10), std::string(10, ' '));
  EXPECT_EQ(directoryContents(), before);
}

TEST_F(AddWordDialogTest, F1ShowsTheDialogsHelpCentred) {
  terminal.pushKeys({Key::F1, 'x', Key::Escape});
  addUserWord(context);
  ASSERT_EQ(terminal.screens.size(), 3u);
  // Longest line 51: 53 wide, 8 high, centred at top 8, left 13.
  EXPECT_EQ(terminal.cell(1, 14, 9).character, 0xD5);
  // Top and left count from 0 but cells from 1, so the frame starts at column 14, row 9, and the
  // six help lines fill rows 10 to 15.
  EXPECT_EQ(terminal.textAt(1, 16, 10, 26), "Enter the word to be added");
  EXPECT_EQ(terminal.textAt(1, 16, 12, 51), "Words will be stored in ASCII format in Quandry.USR");
  EXPECT_EQ(terminal.textAt(1, 16, 15, 51), "ordered correctly by their length (Smallest first).");
  EXPECT_EQ(terminal.attributeAt(1, 16, 10), 0x70);
  expectCallerStateBack();
}

TEST_F(AddWordDialogTest, AltNAndAltFInItsOwnFieldDoNothing) {
  setFieldDialogs(redirectOutput, [this] { return addUserWord(context); });
  terminal.pushKeys({Key::AltN, Key::AltF, Key::Escape});
  const std::vector<Cell> before = screenSnapshot();
  addUserWord(context);
  ASSERT_EQ(terminal.screens.size(), 3u);
  for (std::size_t wait = 1; wait < 3; ++wait) {
    EXPECT_EQ(terminal.screens[wait], terminal.screens[0]) << "wait " << wait;
    EXPECT_EQ(terminal.cursors[wait], std::make_pair(24, 9));
  }
  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_EQ(screenSnapshot(), before);
  expectCallerStateBack();
}

TEST_F(AddWordDialogTest, AfterItClosesF1InTheCallingFieldShowsThatFieldsHelp) {
  setFieldDialogs(redirectOutput, [this] { return addUserWord(context); });
  char text[11] = {};
  moveCursor(16, 3);
  // Screen by screen: the field, the dialog over it, the field again, its help, and the field once
  // more, where the last Escape cancels the line.
  terminal.pushKeys({Key::AltN, Key::Escape, Key::F1, 'x', Key::Escape});
  EXPECT_TRUE(editLine(10, text, acceptWordKey).isCancelled());
  ASSERT_EQ(terminal.screens.size(), 5u);
  EXPECT_TRUE(terminal.showed(1, "Enter Word: ")) << "the dialog over the field";
  EXPECT_FALSE(terminal.showed(2, "Enter Word: ")) << "closed again";
  EXPECT_TRUE(terminal.showed(3, "field help"));
  EXPECT_FALSE(terminal.showed(3, "Enter the word to be added"));
}

TEST_F(AddWordDialogTest, DoesNothingWhileTheRedirectDialogIsOpen) {
  screenState().dialogs.redirectDialogOpen = true;
  const std::vector<Cell> before = screenSnapshot();
  EXPECT_EQ(addUserWord(context), 0);
  EXPECT_TRUE(terminal.screens.empty());
  EXPECT_EQ(screenSnapshot(), before);
  EXPECT_FALSE(screenState().dialogs.userDictionaryDialogOpen);
}

TEST_F(AddWordDialogTest, SeveralWordsInOneOpening) {
  for (const char* word : {"dot", "a", "dot"}) {
    terminal.pushText(word);
    terminal.pushKey(Key::Enter);
  }
  terminal.pushKeys({'x', Key::Escape});
  addUserWord(context);
  // No user dictionary exists at the start, so the first word creates it; the shorter a then goes
  // in ahead of dot.
  EXPECT_EQ(readFile("quandry.usr"), "a\r\ndot\r\n") << "the second dot was refused";
  // Twelve waits in all: four, two and four for the words with their Enter, one for the box and
  // one for Escape, so the box is screen 10.
  EXPECT_TRUE(terminal.showed(terminal.screens.size() - 2, "The word to be added already exists."));
}

}  // namespace
}  // namespace quandry

/*
 * Drives the redirect dialog with queued keys, then checks the screens the test terminal kept, one
 * for each wait for a key, along with the files on disk and the open state of the output. Keys go
 * into the queue before redirectOutput() is called, since the call returns only when the dialog is
 * over. Indices into terminal.screens start at 0, so the keys typed before a box give its index. A
 * second fixture calls showOutputLabel() directly and checks the label without a dialog.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "file_size_limit.h"
#include "hang_guard.h"
#include "output/dos_file_name.h"
#include "output/output_file.h"
#include "screens/output_test_support.h"
#include "screens/screen_state.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::screenSnapshot;
using test_support::screenText;
using test_support::writeFile;

// The leading blank belongs to column 61, so the words start in column 62, where the label of an
// open file is written.
constexpr const char* kIdleBarEnd = " NO OUTPUT FILE";

class RedirectDialogTest : public test_support::DialogTest {
 protected:
  // Lays the end of the idle bar over columns 61 to 79, so a test can tell a label that was
  // replaced from one that was left alone.
  void drawBeneath() override {
    moveCursor(61, 25);
    consolePrint("%-19s", kIdleBarEnd);
  }
  bool dialogOpen() const override { return screenState().dialogs.redirectDialogOpen; }
};

TEST_F(RedirectDialogTest, DrawsItsWindowAndFieldInPlace) {
  ScopedTempDir dir;
  terminal.pushKey(Key::Escape);
  const std::vector<Cell> before = screenSnapshot();
  EXPECT_EQ(redirectOutput(), 0);

  // ESC is the only key read, so there was one wait and one screen.
  ASSERT_EQ(terminal.screens.size(), 1u);
  // The frame follows from the window's arguments 7, 10, 4, 56: the corner is one cell further in,
  // at column 11 and row 8, and 56 columns and 4 rows inside put the far corner at column 68 and
  // row 13.
  EXPECT_EQ(terminal.cell(0, 11, 8).character, 0xD5);
  EXPECT_EQ(terminal.cell(0, 68, 8).character, 0xB8);
  EXPECT_EQ(terminal.cell(0, 11, 13).character, 0xD4);
  EXPECT_EQ(terminal.cell(0, 68, 13).character, 0xBE);
  EXPECT_EQ(terminal.attributeAt(0, 11, 8), 0x70);
  EXPECT_EQ(terminal.textAt(0, 12, 9, 41), "[F1-Help]     - Redirect Output to File -");
  EXPECT_EQ(terminal.textAt(0, 12, 11, 16), "Enter Filename: ");
  // The prompt's 16 characters start at column 12, so the field starts at 28, and its 40 cells end
  // at 67, the last column inside the frame.
  EXPECT_EQ(terminal.textAt(0, 28, 11, 40), std::string(40, ' '));
  EXPECT_EQ(terminal.attributeAt(0, 28, 11), 0x70);
  EXPECT_EQ(terminal.attributeAt(0, 67, 11), 0x70);
  EXPECT_EQ(terminal.cursors[0], std::make_pair(28, 11));
  EXPECT_EQ(terminal.attributeAt(0, 70, 14), 0x08) << "the window casts its shadow";

  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_EQ(screenSnapshot(), before);
  expectCallerStateBack();
}

TEST_F(RedirectDialogTest, OpensANewFileAndShowsItsLabel) {
  ScopedTempDir dir;
  terminal.pushText("Words.out");
  terminal.pushKey(Key::Enter);
  EXPECT_EQ(redirectOutput(), 0);
  ASSERT_TRUE(screenState().output.isOpen());
  EXPECT_EQ(screenText(61, 25, 19), " File: Words.out   ");
  EXPECT_EQ(test_support::attributeAt(62, 25), statusAttribute());
  // "File: Words.out" is 15 characters long, so column 76 holds its last letter.
  EXPECT_EQ(test_support::attributeAt(76, 25), statusAttribute());
  screenState().output.writeLine("shoe");
  closeOutput();
  EXPECT_EQ(readFile("Words.out"), "shoe\r\n");
  expectCallerStateBack();
}

TEST_F(RedirectDialogTest, AnEmptyNameAsksAgain) {
  ScopedTempDir dir;
  terminal.pushKey(Key::Enter);
  terminal.pushKey(Key::Escape);
  redirectOutput();
  // Enter on an empty field goes round the loop in askForFile() without a box, so the second wait
  // is in the field again with the cursor at its start.
  EXPECT_EQ(terminal.screens.size(), 2u);
  EXPECT_EQ(terminal.cursors[1], std::make_pair(28, 11));
  EXPECT_FALSE(screenState().output.isOpen());
}

TEST_F(RedirectDialogTest, KeysTheFileNameFilterRefusesRingTheBell) {
  ScopedTempDir dir;
  terminal.pushKeys({' ', '*', '?', '|', '"', Key::Tab, Key::F10, Key::Up});
  terminal.pushText("a.b");
  terminal.pushKey(Key::Enter);
  redirectOutput();
  // One ring for each of the eight keys before the text; none of them ends the field or gets into
  // the name.
  EXPECT_EQ(terminal.bells(), 8);
  EXPECT_TRUE(screenState().output.isOpen());
  EXPECT_EQ(screenText(62, 25, 9), "File: a.b");
}

TEST_F(RedirectDialogTest, AUnixNameOpensTheFileItNames) {
  ScopedTempDir dir;
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  terminal.pushText("sub/my-file_1.out");
  terminal.pushKey(Key::Enter);
  redirectOutput();
  EXPECT_EQ(terminal.bells(), 0);
  ASSERT_TRUE(screenState().output.isOpen());
  screenState().output.writeLine("shoe");
  closeOutput();
  EXPECT_EQ(readFile("sub/my-file_1.out"), "shoe\r\n");
  // The label cuts the name to 8 characters, so "my-file_1" shows as "my-file_", while the file on
  // disk keeps its full name.
  EXPECT_EQ(screenText(62, 25, 18), "File: my-file_.out");
}

TEST_F(RedirectDialogTest, AnAltKeyConfirmsTheName) {
  ScopedTempDir dir;
  terminal.pushText("x.out");
  // askForFile() gives up only when the field was cancelled, so a field left by an Alt key counts
  // as confirmed.
  terminal.pushKey(Key::AltC);
  redirectOutput();
  EXPECT_TRUE(screenState().output.isOpen());
}

TEST_F(RedirectDialogTest, AnExistingFileIsKeptWhenTheUserSaysNo) {
  ScopedTempDir dir;
  writeFile("old.out", "keep\r\n");
  terminal.pushText("old.out");
  terminal.pushKeys({Key::Enter, 'n', Key::Escape});
  redirectOutput();

  // A wait for each of the 7 letters and Enter, then the question, then the field.
  ASSERT_EQ(terminal.screens.size(), 10u);
  const std::size_t question = 8;
  // Lines of 30 and 32, prompt 15: a box 34 wide, its frame from (24, 15).
  EXPECT_EQ(terminal.cell(question, 24, 15).character, 0xD5);
  EXPECT_EQ(terminal.textAt(question, 26, 16, 30), "The file you have selected for");
  EXPECT_EQ(terminal.textAt(question, 26, 17, 32), "Quandry's Output already exists.");
  // The prompt is centred in the 34 columns that start at 25: (34 - 15) / 2 = 9, which gives
  // column 34.
  EXPECT_EQ(terminal.textAt(question, 34, 19, 15), "Overwrite (Y/N)");
  EXPECT_EQ(terminal.attributeAt(question, 26, 16), errorAttribute());
  EXPECT_EQ(terminal.textAt(question + 1, 28, 11, 40), std::string(40, ' ')) << "n gives an empty field";
  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_EQ(readFile("old.out"), "keep\r\n");
}

TEST_F(RedirectDialogTest, AnExistingFileIsEmptiedOnYesAndOtherKeysAreIgnored) {
  ScopedTempDir dir;
  writeFile("old.out", "old\r\n");
  terminal.pushText("old.out");
  // askForFile() takes any answer but 'n' as a yes, so the message box itself has to pass over
  // ESC, Enter, Down and 'x'. An empty key queue at the end shows that it read on as far as the
  // 'Y'.
  terminal.pushKeys({Key::Enter, Key::Escape, Key::Enter, Key::Down, 'x', 'Y'});
  redirectOutput();
  ASSERT_TRUE(screenState().output.isOpen());
  EXPECT_EQ(terminal.keysLeft(), 0u);
  closeOutput();
  EXPECT_EQ(readFile("old.out"), "");
}

TEST_F(RedirectDialogTest, ALinkToNothingIsANameTakenAndYesReplacesTheLinkNotItsTarget) {
  ScopedTempDir dir;
  // The directory has to exist: without it a write through the link would fail anyway, and the
  // last check would pass whatever the code did.
  ASSERT_EQ(::mkdir("elsewhere", 0755), 0);
  ASSERT_EQ(::symlink("elsewhere/planted.out", "words.out"), 0);
  terminal.pushText("words.out");
  terminal.pushKeys({Key::Enter, 'n', Key::Escape});
  redirectOutput();
  // A wait for each of the 9 letters and Enter, then the question.
  EXPECT_TRUE(terminal.showed(10, "Quandry's Output already exists.")) << "asked first";
  EXPECT_FALSE(screenState().output.isOpen());

  terminal.pushText("words.out");
  terminal.pushKeys({Key::Enter, 'y'});
  redirectOutput();
  ASSERT_TRUE(screenState().output.isOpen());
  screenState().output.writeLine("tea");
  closeOutput();
  struct stat info;
  // lstat looks at the name itself, where stat would follow a link and could report a regular file
  // at the other end.
  ASSERT_EQ(::lstat("words.out", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode)) << "a file of its own in the link's place";
  EXPECT_EQ(readFile("words.out"), "tea\r\n");
  EXPECT_NE(::access("elsewhere/planted.out", F_OK), 0) << "nothing was made where the link pointed";
}

// A name that cannot be opened for writing: `name` becomes the end of the test's name, `typed` is
// what goes into the field.
struct UnopenableCase {
  const char* name;
  const char* typed;
};

class RedirectDialogRefusalTest : public RedirectDialogTest, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(RedirectDialogRefusalTest, SaysSoAndAsksAgain) {
  ScopedTempDir dir;
  ASSERT_EQ(::mkdir("adir", 0755), 0);
  writeFile("locked.out", "keep\r\n");
  // Without write permission the check for reading and writing fails, so no overwrite question
  // comes and the refusal is left to the open itself.
  ASSERT_EQ(::chmod("locked.out", 0444), 0);
  ASSERT_EQ(::mkfifo("pipe.out", 0644), 0);
  const int reader = ::open("pipe.out", O_RDONLY | O_NONBLOCK);  // a writer would not block either way
  terminal.pushText(GetParam().typed);
  // Enter confirms the name, 'x' dismisses the error box, and ESC leaves the empty field that
  // follows.
  terminal.pushKeys({Key::Enter, 'x', Key::Escape});
  {
    const test_support::HangGuard guard;
    redirectOutput();
  }
  ::close(reader);

  // Counted from the end because the typed names differ in length: the last screen is the field
  // asked again, the one before it is the box.
  const std::size_t box = terminal.screens.size() - 2;
  // Lines of 26 and 31 under the 33-wide default prompt: 34 wide, from (24, 15).
  EXPECT_EQ(terminal.cell(box, 24, 15).character, 0xD5);
  EXPECT_EQ(terminal.textAt(box, 26, 16, 26), "Quandry was unable to open");
  EXPECT_EQ(terminal.textAt(box, 26, 17, 31), "the specified file for writing.");
  EXPECT_EQ(terminal.textAt(box, 25, 19, 33), " ***Press Any Key to Continue*** ");
  EXPECT_FALSE(terminal.showed(box, "Overwrite (Y/N)"));
  EXPECT_EQ(terminal.textAt(box + 1, 28, 11, 40), std::string(40, ' '));
  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_EQ(readFile("locked.out"), "keep\r\n");
  expectCallerStateBack();
}

INSTANTIATE_TEST_SUITE_P(Names, RedirectDialogRefusalTest,
                         ::testing::Values(UnopenableCase{"ReadOnly", "locked.out"},
                                           UnopenableCase{"Directory", "adir"},
                                           UnopenableCase{"MissingDirectory", "no\\words.out"},
                                           UnopenableCase{"Fifo", "pipe.out"}, UnopenableCase{"Device", "\\dev\\full"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RedirectDialogTest, ANameWithADriveIsRefusedAndNothingLandsAtTheRoot) {
  ScopedTempDir dir;
  for (const char* typed : {"c:\\quandry-test-at-the-root.out", "c:"}) {
    terminal.pushText(typed);
    terminal.pushKeys({Key::Enter, 'x', Key::Escape});
    // The terminal keeps its screens across both rounds, so the search starts at those of this
    // name; otherwise the first round's box would satisfy the second.
    const std::size_t first = terminal.screens.size();
    redirectOutput();
    bool shown = false;
    for (std::size_t screen = first; screen < terminal.screens.size(); ++screen) {
      shown = shown || terminal.showed(screen, "A file name cannot begin with a drive (c:):");
    }
    EXPECT_TRUE(shown) << typed;
    EXPECT_FALSE(screenState().output.isOpen());
  }
  // This is where the file would land if the drive were dropped and the rest of the name used as a
  // path.
  EXPECT_FALSE(std::filesystem::exists("/quandry-test-at-the-root.out"));
  expectCallerStateBack();
}

TEST_F(RedirectDialogTest, EscapeClosesAFileThatWasOpenBefore) {
  ScopedTempDir dir;
  terminal.pushText("first.out");
  terminal.pushKey(Key::Enter);
  redirectOutput();
  ASSERT_TRUE(screenState().output.isOpen());
  screenState().output.writeLine("kept");
  // redirectOutput() closes the old file before it asks for a name, so giving up here leaves no
  // file open, and the idle text takes the label's place.
  terminal.pushKey(Key::Escape);
  redirectOutput();
  EXPECT_FALSE(screenState().output.isOpen());
  EXPECT_EQ(readFile("first.out"), "kept\r\n");
  EXPECT_EQ(screenText(61, 25, 19), " NO OUTPUT FILE    ") << "the closed file's label goes";
}

TEST_F(RedirectDialogTest, F1ShowsTheDialogsHelpCentred) {
  ScopedTempDir dir;
  terminal.pushKeys({Key::F1, 'x', Key::Escape});
  redirectOutput();
  // The waits are the field, the help window, which 'x' closes, and the field again for ESC.
  ASSERT_EQ(terminal.screens.size(), 3u);
  // Longest line 44: 46 wide, 9 high, centred at top 8, left 17.
  EXPECT_EQ(terminal.cell(1, 18, 9).character, 0xD5);
  EXPECT_EQ(terminal.textAt(1, 20, 10, 43), "Enter the name of the file you wish Quandry");
  EXPECT_EQ(terminal.textAt(1, 20, 13, 30), "     e.g.    c:\\temp\\words.out");
  EXPECT_EQ(terminal.textAt(1, 20, 16, 33), "in the temp directory on drive C:");
  EXPECT_EQ(terminal.attributeAt(1, 20, 10), 0x70);
  expectCallerStateBack();
}

TEST_F(RedirectDialogTest, AltFInItsOwnFieldDoesNothing) {
  ScopedTempDir dir;
  // With redirectOutput installed as a field dialog, Alt-F in the field could start it a second
  // time. The open flag makes such an inner call return before it closes or draws anything.
  setFieldDialogs(redirectOutput, nullptr);
  terminal.pushKeys({Key::AltF, Key::Escape});
  const std::vector<Cell> before = screenSnapshot();
  redirectOutput();
  EXPECT_EQ(terminal.screens.size(), 2u);
  EXPECT_EQ(terminal.textAt(1, 12, 11, 16), "Enter Filename: ");
  EXPECT_EQ(terminal.cursors[1], std::make_pair(28, 11));
  EXPECT_EQ(screenSnapshot(), before);
}

TEST_F(RedirectDialogTest, DoesNothingWhileTheUserDictionaryDialogIsOpen) {
  screenState().dialogs.userDictionaryDialogOpen = true;
  const std::vector<Cell> before = screenSnapshot();
  EXPECT_EQ(redirectOutput(), 0);
  // The flag is tested before anything else, so no key is read, and none has to be queued.
  EXPECT_TRUE(terminal.screens.empty());
  EXPECT_EQ(screenSnapshot(), before);
  EXPECT_FALSE(screenState().dialogs.redirectDialogOpen);
}

TEST_F(RedirectDialogTest, AFileThatCannotBeWrittenInFullIsReportedIncomplete) {
  ScopedTempDir dir;
  terminal.pushText("words.out");
  // Enter confirms the name; the 'x' stays in the queue for the box that closeOutput() shows
  // later.
  terminal.pushKeys({Key::Enter, 'x'});
  redirectOutput();
  ASSERT_TRUE(screenState().output.isOpen());
  {
    // The line takes 6 bytes with its line end and only 4 fit, so "shoe" gets through and "\r\n"
    // does not. The close stays inside the limit, as that is where the failure is reported.
    const test_support::FileSizeLimit full(4);
    screenState().output.writeLine("shoe");
    closeOutput();
  }
  EXPECT_TRUE(terminal.showed(terminal.screens.size() - 1, "it is incomplete."));
  EXPECT_EQ(readFile("words.out"), "shoe");
}

struct LabelCase {
  const char* typed;
  const char* shown;  // columns 62 to 79
};

// GoogleTest finds this by its name and parameter types and prints the typed name for a failing
// case, not the bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class OutputLabelTest : public test_support::OutputTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(OutputLabelTest, ShowsOnlyNameAndExtension) {
  moveCursor(61, 25);
  setAttribute(statusAttribute());
  consolePrint("%s", kIdleBarEnd);
  // A cursor position and a colour that the label itself does not use, so the checks below fail if
  // either is not put back.
  moveCursor(5, 7);
  setAttribute(0x1E);
  showOutputLabel(GetParam().typed);
  EXPECT_EQ(screenText(62, 25, 18), GetParam().shown);
  EXPECT_EQ(test_support::attributeAt(62, 25), statusAttribute());
  EXPECT_EQ(cursorColumn(), 5);
  EXPECT_EQ(cursorRow(), 7);
  EXPECT_EQ(currentTextAttribute(), 0x1E);
}

// The long name fills the area exactly: 6 for "File: ", 8 of the name and 4 for ".tex" make 18. A
// name without an extension gets no dot.
INSTANTIATE_TEST_SUITE_P(Names, OutputLabelTest,
                         ::testing::Values(LabelCase{"c:\\temp\\words.out", "File: words.out   "},
                                           LabelCase{"words", "File: words       "},
                                           LabelCase{"verylongname.text", "File: verylong.tex"},
                                           LabelCase{"a:\\b\\c\\x.y", "File: x.y         "},
                                           LabelCase{"/tmp/my-words.txt", "File: my-words.txt"},
                                           LabelCase{"~/out_put", "File: out_put     "}));

TEST_F(RedirectDialogTest, AShorterLabelReplacesALongerOneWhole) {
  showOutputLabel("verylongname.text");
  // "File: a.b" covers 9 of the 18 cells; if the area were not blanked first, the rest would still
  // read "ylong.tex".
  showOutputLabel("a.b");
  EXPECT_EQ(screenText(62, 25, 18), "File: a.b         ");
}

}  // namespace
}  // namespace quandry

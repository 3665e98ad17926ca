/*
 * Drives the line editor with scripted keys and checks what it leaves behind: the text in the
 * buffer, the cursor, the bells, the drawn cells and the settings that outlive a field. A table of
 * cases goes through one parameterised test for the behaviour of a single edit; separate tests
 * cover drawing, insert mode, the previous entry, help and dialogs. Keys are queued before the
 * editor runs, and a script that runs dry throws ScriptEnded, which lets a test look at the screen
 * in mid-edit. Insert mode and the previous entry pass from one field to the next, so the order of
 * edits within a test matters.
 */
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screen_text.h"
#include "ui/ui_test_fixture.h"

namespace quandry {
namespace {

using test_support::attributeAt;
using test_support::screenDump;
using test_support::screenText;

constexpr EditResult kAccepted = EditResult::accepted();
constexpr EditResult kCancelled = EditResult::cancelled();
// Equality compares both the kind of ending and the key, so by(Up) matches neither an accepted
// edit nor one ended by Down.
constexpr EditResult by(KeyCode key) { return EditResult::endedBy(key); }

// Columns and rows count from 1 here. Starting at column 10 leaves cells on both sides of the
// field, so a test can see whether drawing spills over.
constexpr int kFieldColumn = 10;
constexpr int kFieldRow = 5;

// One buffer serves all edits of a test: a second edit starts from the text the first one left,
// unless setText replaces it.
class LineEditorTest : public test_support::UiTest {
 protected:
  /// Runs the editor on the buffer from the field origin.
  EditResult edit(int width, KeyFilter filter, std::initializer_list<KeyCode> keys) {
    // The script must be queued first, because editLine reads keys until one ends the edit. The
    // field has no position argument; it starts where the cursor stands, so the cursor is moved
    // right before the call.
    terminal.pushKeys(keys);
    moveCursor(kFieldColumn, kFieldRow);
    return editLine(width, buffer, filter);
  }
  // Copies without a length check: the text and its terminator must fit in the 96 bytes of the
  // buffer.
  void setText(const char* text) { std::strcpy(buffer, text); }
  // Offset of the cursor from the field's first cell. It can equal the width: after End in a full
  // field of 5 it is 5, one past the last cell.
  int position() const { return cursorColumn() - kFieldColumn; }

  char buffer[96] = {};
};

// One scripted edit: the starting text, field and keys, then what must hold afterwards.
struct EditCase {
  const char* name;
  const char* initial;
  int width;
  KeyFilter filter;
  // The last key must be the one that ends the edit. Without an ending key the script runs dry and
  // throws; keys after it would be counted as left over.
  std::vector<KeyCode> keys;
  EditResult result;
  const char* text;
  // Expected cursor offset, 0 for the first cell.
  int position;
  // Expected number of refused keys, as each refusal sounds one bell. A move or delete that has
  // nothing to do is silent and adds none.
  int bells;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class LineEditorKeyTest : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditorKeyTest, EditsTheText) {
  const EditCase& c = GetParam();
  setText(c.initial);
  for (KeyCode key : c.keys) terminal.pushKey(key);
  moveCursor(kFieldColumn, kFieldRow);
  EXPECT_EQ(editLine(c.width, buffer, c.filter), c.result);
  EXPECT_STREQ(buffer, c.text);
  EXPECT_EQ(position(), c.position);
  EXPECT_EQ(cursorRow(), kFieldRow);
  EXPECT_EQ(terminal.bells(), c.bells);
  // Shows that the edit ended on the last key and not on an earlier one.
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

using namespace Key;
constexpr KeyFilter kPattern = acceptPatternKey;
constexpr KeyFilter kSearch = acceptSearchPatternKey;
constexpr KeyFilter kLetters = acceptLetterKey;
constexpr KeyFilter kWord = acceptWordKey;
constexpr KeyFilter kFileName = acceptFileNameKey;

// An edit starts with the cursor on the first character, so 'x' typed into "abc" gives "xabc";
// cases that work at the end press End first. Ctrl-Left and Ctrl-Right are not mirror images. In
// "abc def", Ctrl-Left from the end (7) stops on 'c' at 2, the last letter of the word before, and
// then at 0, while Ctrl-Right from 0 stops on 'd' at 4, the first letter of the next word, and
// then at 7. The same key can end one field and be refused in another: Up ends a letter field but
// only beeps in a pattern field.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorKeyTest,
    ::testing::Values(
        EditCase{"TypesCharacters", "", 10, kPattern, {'a', 'B', '7', '*', Enter}, kAccepted, "aB7*", 4, 0},
        EditCase{"SlashTakenAsQuestionMark", "", 10, kPattern, {'/', Enter}, kAccepted, "?", 1, 0},
        EditCase{"SlashRefusedInSourceField", "", 40, kLetters, {'/', Enter}, kAccepted, "", 0, 1},
        EditCase{"SlashKeptInFileNameField", "", 40, kFileName, {'/', 't', '/', Enter}, kAccepted, "/t/", 3, 0},
        EditCase{"TabRefusedInPatternField", "", 10, kPattern, {Tab, Enter}, kAccepted, "", 0, 1},
        EditCase{"DigitRefusedInLetterField", "ab", 15, kLetters, {'1', Enter}, kAccepted, "ab", 0, 1},
        EditCase{"BackspaceAtStartDoesNothing", "abc", 10, kPattern, {Backspace, Enter}, kAccepted, "abc", 0, 0},
        EditCase{"DelAtEndDoesNothing", "abc", 10, kPattern, {End, Delete, Enter}, kAccepted, "abc", 3, 0},
        EditCase{
            "LeftAtStartRightAtEndDoNothing", "abc", 10, kPattern, {Left, End, Right, Enter}, kAccepted, "abc", 3, 0},
        EditCase{"BackspaceDeletesBefore", "abc", 10, kPattern, {End, Backspace, Enter}, kAccepted, "ab", 2, 0},
        EditCase{"DelDeletesAtPosition", "abc", 10, kPattern, {Right, Delete, Enter}, kAccepted, "ac", 1, 0},
        EditCase{"InsertsInTheMiddle", "ac", 10, kPattern, {Right, 'b', Enter}, kAccepted, "abc", 2, 0},
        EditCase{"HomeGoesToStart", "abc", 10, kPattern, {End, Home, 'x', Enter}, kAccepted, "xabc", 1, 0},
        EditCase{"InsertRefusesAtFullField", "abcde", 5, kPattern, {'x', End, 'y', Enter}, kAccepted, "abcde", 5, 2},
        EditCase{
            "OverwriteTypesOverFullField", "abcde", 5, kPattern, {Insert, 'x', 'y', Enter}, kAccepted, "xycde", 2, 0},
        EditCase{
            "OverwriteBeepsPastLastCell", "abcde", 5, kPattern, {Insert, End, 'x', Enter}, kAccepted, "abcde", 5, 1},
        EditCase{"OverwriteGrowsAtTheEnd", "abc", 5, kPattern, {Insert, End, 'd', Enter}, kAccepted, "abcd", 4, 0},
        EditCase{
            "CtrlEndCutsAtPosition", "abcdef", 10, kPattern, {Right, Right, CtrlEnd, Enter}, kAccepted, "ab", 2, 0},
        EditCase{"CtrlDelEmptiesTheField", "abc", 10, kPattern, {End, CtrlDelete, Enter}, kAccepted, "", 0, 0},
        EditCase{"CtrlDownWithNoPreviousEmpties", "abc", 10, kPattern, {End, CtrlDown, Enter}, kAccepted, "", 0, 0},
        EditCase{
            "CtrlLeftToEndOfPreviousWord", "abc def", 10, kSearch, {End, CtrlLeft, Enter}, kAccepted, "abc def", 2, 0},
        EditCase{"CtrlLeftTwiceToStart",
                 "abc def",
                 10,
                 kSearch,
                 {End, CtrlLeft, CtrlLeft, Enter},
                 kAccepted,
                 "abc def",
                 0,
                 0},
        EditCase{"CtrlLeftFromInsideAWord",
                 "abc def",
                 10,
                 kSearch,
                 {End, Left, Left, CtrlLeft, Enter},
                 kAccepted,
                 "abc def",
                 2,
                 0},
        EditCase{"CtrlRightToNextWord", "abc def", 10, kSearch, {CtrlRight, Enter}, kAccepted, "abc def", 4, 0},
        EditCase{
            "CtrlRightTwiceToEnd", "abc def", 10, kSearch, {CtrlRight, CtrlRight, Enter}, kAccepted, "abc def", 7, 0},
        EditCase{"CtrlRightOverManyBlanks", "ab   cd", 10, kSearch, {CtrlRight, Enter}, kAccepted, "ab   cd", 5, 0},
        EditCase{"CtrlLeftOverManyBlanks", "ab   cd", 10, kSearch, {End, CtrlLeft, Enter}, kAccepted, "ab   cd", 1, 0},
        EditCase{"EscKeepsEdits", "abc", 10, kPattern, {'x', Escape}, kCancelled, "xabc", 1, 0},
        EditCase{"AltCReturnsAtOnce", "abc", 10, kPattern, {'x', AltC}, by(AltC), "xabc", 1, 0},
        EditCase{"AltWReturns", "", 10, kLetters, {AltW}, by(AltW), "", 0, 0},
        EditCase{"AltPReturns", "", 10, kWord, {AltP}, by(AltP), "", 0, 0},
        EditCase{"AltAReturns", "", 10, kFileName, {AltA}, by(AltA), "", 0, 0},
        EditCase{"F10EndsSearchPatternField", "s?o?", 35, kSearch, {End, F10}, by(F10), "s?o?", 4, 0},
        EditCase{"UpEndsLetterField", "abc", 40, kLetters, {Up}, by(Up), "abc", 0, 0},
        EditCase{"DownEndsLetterField", "", 15, kLetters, {Down}, by(Down), "", 0, 0},
        EditCase{"UpRefusedInPatternField", "abc", 10, kPattern, {Up, Enter}, kAccepted, "abc", 0, 1},
        EditCase{"F3RefusedInWordField", "", 10, kWord, {F3, Enter}, kAccepted, "", 0, 1},
        EditCase{"OtherExtendedKeyRefused", "", 35, kSearch, {PageUp, F2, AltX, Enter}, kAccepted, "", 0, 3},
        EditCase{"BlankAndBangInSearchPattern", "", 35, kSearch, {'a', ' ', 'b', '!', Enter}, kAccepted, "a b!", 4, 0},
        EditCase{"FileNameCharacters",
                 "",
                 40,
                 kFileName,
                 {'c', ':', '\\', 'a', '.', '1', Enter},
                 kAccepted,
                 "c:\\a.1",
                 6,
                 0},
        EditCase{
            "AltFAndAltNWithoutDialogsDoNothing", "ab", 10, kPattern, {AltF, AltN, 'c', Enter}, kAccepted, "cab", 1, 0},
        EditCase{"NoFilterRefusesEverything", "", 10, nullptr, {'a', Enter}, kAccepted, "", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditorTest, ShowsTheTextPaddedInTheCurrentAttribute) {
  // Fills the whole row with a marker in another attribute, so that any cell the editor touches
  // can be told from its neighbours.
  for (int column = 1; column <= 80; ++column) cellAt(column, kFieldRow) = Cell{'#', 0x07};
  setAttribute(0x1E);
  setText("ab");
  EXPECT_EQ(edit(8, acceptPatternKey, {Enter}), kAccepted);
  // Nine cells are read from a field of eight: two letters, six blanks of padding and the first
  // marker beyond the field.
  EXPECT_EQ(screenText(kFieldColumn, kFieldRow, 9), "ab      #");
  for (int column = kFieldColumn; column < kFieldColumn + 8; ++column) {
    EXPECT_EQ(attributeAt(column, kFieldRow), 0x1E) << column;
  }
  // The cells just after and just before the field keep their old contents.
  EXPECT_EQ(attributeAt(kFieldColumn + 8, kFieldRow), 0x07);
  EXPECT_EQ(screenText(kFieldColumn - 1, kFieldRow, 1), "#");
}

TEST_F(LineEditorTest, RedrawsAfterEachChange) {
  setText("abc");
  // Step by step: Backspace leaves "ab", 'x' at the start makes "xab", Right moves past the 'a',
  // and Delete takes the 'b', which leaves "xa".
  edit(10, acceptPatternKey, {End, Backspace, Home, 'x', Right, Delete, Enter});
  EXPECT_STREQ(buffer, "xa");
  // The blanks matter as much as the letters: cells of removed characters must not stay on the
  // screen.
  EXPECT_EQ(screenText(kFieldColumn, kFieldRow, 10), "xa        ");
}

TEST_F(LineEditorTest, DeleteBlanksUpToTheOldLength) {
  // A text longer than its field is shown whole; a delete then blanks only
  // up to its old length.
  for (int column = 1; column <= 80; ++column) cellAt(column, kFieldRow) = Cell{'#', 0x07};
  setText("abcdefgh");
  EXPECT_EQ(edit(4, acceptPatternKey, {Delete, Enter}), kAccepted);
  EXPECT_STREQ(buffer, "bcdefgh");
  // The old text covered eight cells. Seven now hold letters, the eighth is blanked and the ninth
  // still has its marker, although the field is only four wide.
  EXPECT_EQ(screenText(kFieldColumn, kFieldRow, 9), "bcdefgh #");
}

TEST_F(LineEditorTest, CtrlEndBlanksTheCutText) {
  setText("abcdef");
  edit(10, acceptPatternKey, {Right, Right, CtrlEnd, Enter});
  // The buffer is cut by moving its end, so the four cells of "cdef" have to be blanked separately
  // on the screen.
  EXPECT_EQ(screenText(kFieldColumn, kFieldRow, 10), "ab        ");
}

TEST_F(LineEditorTest, CursorShapeFollowsInsertMode) {
  setText("abc");
  // With no keys the first read throws, which leaves the cursor in the shape the editor waits
  // with: solid for insert mode, normal for overwrite.
  EXPECT_THROW(edit(10, acceptPatternKey, {}), ScriptedTerminal::ScriptEnded);
  EXPECT_EQ(cursorShape(), CursorShape::SolidCursor);
  EXPECT_THROW(edit(10, acceptPatternKey, {Insert}), ScriptedTerminal::ScriptEnded);
  EXPECT_EQ(cursorShape(), CursorShape::NormalCursor);
  // This script has no Insert. The mode flipped by the edit before still holds, even though that
  // edit was broken off by an exception.
  EXPECT_THROW(edit(10, acceptPatternKey, {'x'}), ScriptedTerminal::ScriptEnded);
  EXPECT_EQ(cursorShape(), CursorShape::NormalCursor);
  // Ending an edit brings back the solid cursor, although overwrite mode is still on.
  EXPECT_EQ(edit(10, acceptPatternKey, {Escape}), kCancelled);
  EXPECT_EQ(cursorShape(), CursorShape::SolidCursor);
}

TEST_F(LineEditorTest, InsStaysFlippedForLaterFields) {
  EXPECT_TRUE(insertMode());
  setText("one");
  edit(10, acceptPatternKey, {Insert, Enter});
  EXPECT_FALSE(insertMode());
  setText("abc");
  // The second field inherits overwrite mode, so 'x' replaces the 'a' instead of being put before
  // it.
  edit(15, acceptLetterKey, {'x', Enter});
  EXPECT_STREQ(buffer, "xbc");
  // No setText here: the edit goes on with "xbc". Insert turns insert mode back on, so 'y' pushes
  // the text to the right.
  edit(15, acceptLetterKey, {Insert, 'y', Enter});
  EXPECT_TRUE(insertMode());
  EXPECT_STREQ(buffer, "yxbc");
}

TEST_F(LineEditorTest, EnterRecordsNonEmptyTextAsPreviousEntry) {
  EXPECT_STREQ(previousEntry(), "");
  setText("");
  edit(10, acceptPatternKey, {'a', 'b', Enter});
  EXPECT_STREQ(previousEntry(), "ab");
  setText("");
  // Enter on an empty field is accepted but must not wipe the entry recorded before.
  edit(10, acceptPatternKey, {Enter});
  EXPECT_STREQ(previousEntry(), "ab");
}

// ESC leaves the edited text in the buffer, yet that text does not become the previous entry.
TEST_F(LineEditorTest, EscDoesNotRecordThePreviousEntry) {
  setText("first");
  edit(10, acceptPatternKey, {Enter});
  setText("second");
  edit(10, acceptPatternKey, {Escape});
  EXPECT_STREQ(previousEntry(), "first");
}

TEST_F(LineEditorTest, AltCLeavesPreviousEntryAlone) {
  setText("first");
  edit(10, acceptPatternKey, {Enter});
  setText("second");
  // The number fixes the key code itself; by(AltC) would still pass if the constant changed.
  EXPECT_EQ(edit(10, acceptPatternKey, {AltC}), by(346));
  EXPECT_STREQ(previousEntry(), "first");
}

// F10 records the text when it ends a search pattern field, whereas Alt-C in a pattern field does
// not.
TEST_F(LineEditorTest, F10InSearchPatternRecordsTheText) {
  setText("first");
  edit(10, acceptPatternKey, {Enter});
  setText("two words");
  EXPECT_EQ(edit(35, acceptSearchPatternKey, {F10}), by(368));
  EXPECT_STREQ(previousEntry(), "two words");
  setText("");
  // Down also ends its field, but the text is empty, so the earlier entry stays.
  EXPECT_EQ(edit(40, acceptLetterKey, {Down}), by(Down));
  EXPECT_STREQ(previousEntry(), "two words");
}

TEST_F(LineEditorTest, CtrlDownRecallsThePreviousEntry) {
  setText("hello");
  edit(10, acceptPatternKey, {Enter});
  setText("zz");
  // The recall replaces all of "zz" and puts the cursor at the start, whatever its place before;
  // that is why 'x' lands in front of "hello".
  EXPECT_EQ(edit(10, acceptPatternKey, {End, CtrlDown, 'x', Enter}), kAccepted);
  EXPECT_STREQ(buffer, "xhello");
  EXPECT_EQ(screenText(kFieldColumn, kFieldRow, 10), "xhello    ");
}

// The limit is inclusive: five characters fit a field of five, as the buffer has room for the
// terminator besides.
TEST_F(LineEditorTest, CtrlDownRecallsAnEntryOfExactlyTheWidth) {
  setText("abcde");
  edit(5, acceptPatternKey, {Enter});
  setText("");
  edit(5, acceptPatternKey, {CtrlDown, Enter});
  EXPECT_STREQ(buffer, "abcde");
}

TEST_F(LineEditorTest, CtrlDownTooLongShowsErrorBox) {
  setText("abcdefghijklmnopqrst");
  // Records 20 characters, five more than the next field can hold.
  edit(20, acceptLetterKey, {Enter});
  setText("abc");
  // The script ends while the error box waits for its key, so the box is still on the screen for
  // the checks below.
  EXPECT_THROW(edit(15, acceptLetterKey, {CtrlDown}), ScriptedTerminal::ScriptEnded);
  // Centred one-line box in the error colours (light grey on red).
  EXPECT_EQ(screenText(26, 13, 24), "Previous string too long") << screenDump();
  EXPECT_EQ(attributeAt(26, 13), colourSet().errorBox.attribute());
  EXPECT_EQ(attributeAt(24, 12), 0x47);
  EXPECT_TRUE(test_support::rowContains(15, "***Press Any Key to Continue***"));
}

TEST_F(LineEditorTest, CtrlDownTooLongChangesNothing) {
  setText("abcdefghijklmnopqrst");
  edit(20, acceptLetterKey, {Enter});
  resetConsole();
  setText("abc");
  // Taken before the edit, to compare the screen with once the box has closed.
  const std::vector<Cell> blank = snapshot();
  // Escape is read by the error box and closes only that; the edit goes on. 'd' is added after
  // "abc" because the cursor is still at the end, where End had put it.
  edit(15, acceptLetterKey, {End, CtrlDown, Escape, 'd', Enter});
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_STREQ(previousEntry(), "abcd");
  EXPECT_EQ(terminal.bells(), 0);
  // The box has gone: only the field row changed.
  const std::vector<Cell> after = snapshot();
  for (int i = 0; i < kScreenCellCount; ++i) {
    // Cells count from 0 along rows of 80, so i / 80 + 1 is the row counted from 1. Cells 320 to
    // 399 are row 5, the field itself, which may differ.
    if (i / 80 + 1 == kFieldRow) continue;
    ASSERT_EQ(after[i], blank[i]) << "cell " << i;
  }
}

TEST_F(LineEditorTest, F1ShowsTheFieldHelp) {
  // Static, so the lines exist for as long as the shared help context may refer to them.
  static const char* const lines[] = {"Type a pattern"};
  helpContext().helpLines = lines;
  setText("ab");
  // F1 opens the help and the script runs dry inside it, so the box can be read.
  EXPECT_THROW(edit(10, acceptPatternKey, {F1}), ScriptedTerminal::ScriptEnded);
  EXPECT_EQ(screenText(26, 13, 14), "Type a pattern") << screenDump();
  EXPECT_EQ(attributeAt(26, 13), 0x70);
}

TEST_F(LineEditorTest, KeyThatClosesHelpIsNotTyped) {
  static const char* const lines[] = {"Type a pattern"};
  helpContext().helpLines = lines;
  setText("ab");
  // 'q' closes the help and is used up by it. Editing goes on at the same position, so 'c' goes in
  // front of "ab".
  EXPECT_EQ(edit(10, acceptPatternKey, {F1, 'q', 'c', Enter}), kAccepted);
  EXPECT_STREQ(buffer, "cab");
  EXPECT_FALSE(test_support::rowContains(13, "Type a pattern"));
}

// The counters keep their values from one test to the next, so each test that uses them sets them
// to zero first.
int redirectCalls = 0;
int addWordCalls = 0;

TEST_F(LineEditorTest, AltFAndAltNOpenTheInstalledDialogs) {
  redirectCalls = addWordCalls = 0;
  setFieldDialogs([] { return ++redirectCalls; }, [] { return ++addWordCalls; });
  setText("");
  // The dialog keys neither end the edit nor put anything into the text; only 'a' is typed.
  EXPECT_EQ(edit(10, acceptPatternKey, {AltF, AltN, AltN, 'a', Enter}), kAccepted);
  EXPECT_EQ(redirectCalls, 1);
  EXPECT_EQ(addWordCalls, 2);
  EXPECT_STREQ(buffer, "a");
  // The reset also removes the installed dialogs, so opening them afterwards does nothing and the
  // counts stay as they were.
  resetLineEditor();
  openRedirectDialog();
  openAddWordDialog();
  EXPECT_EQ(redirectCalls, 1);
  EXPECT_EQ(addWordCalls, 2);
}

TEST_F(LineEditorTest, FieldKeysAreTheHelpAndTheTwoDialogsOnly) {
  redirectCalls = addWordCalls = 0;
  setFieldDialogs([] { return ++redirectCalls; }, [] { return ++addWordCalls; });
  static const char* const kHelp[] = {"Field help"};
  helpContext().helpLines = kHelp;
  terminal.pushKey('x');  // closes the help box
  EXPECT_TRUE(handleFieldKey(F1));
  // The help box took the queued key itself, so handleFieldKey returns only after the box has
  // closed.
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(terminal.screens.size(), 1u) << "the help box waited for its key";
  EXPECT_TRUE(handleFieldKey(AltF));
  EXPECT_TRUE(handleFieldKey(AltN));
  EXPECT_EQ(redirectCalls, 1);
  EXPECT_EQ(addWordCalls, 1);
  // False tells the caller that the key is still its own to deal with. The braced list needs a
  // single element type, hence KeyCode around 'a'.
  for (KeyCode other : {KeyCode{'a'}, Enter, Escape, F3, F10, AltC, Up}) EXPECT_FALSE(handleFieldKey(other)) << other;
  EXPECT_EQ(redirectCalls + addWordCalls, 2);
}

TEST_F(LineEditorTest, ResetRestoresStartUpState) {
  setText("word");
  // One edit moves both settings away from their start-up values: Insert switches to overwrite and
  // Enter records "word".
  edit(10, acceptPatternKey, {Insert, Enter});
  resetLineEditor();
  EXPECT_TRUE(insertMode());
  EXPECT_STREQ(previousEntry(), "");
}

}  // namespace
}  // namespace quandry

/*
 * Drives the search form with scripted keys and checks the screen cells, the cursor and the
 * criteria it leaves behind. The fixture attaches a scripted terminal that keeps a copy of the
 * screen and the cursor at each wait for a key. A test presets criteria, queues keys, then either
 * lets the form return or lets the script run dry inside it. In the first case the window may be
 * closed already, so the kept shots are examined; in the second the live screen still shows the
 * form.
 */
#include "screens/complex_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screen_text.h"
#include "screens/complex_form_editors.h"
#include "screens/complex_form_fields.h"
#include "screens/complex_form_navigation.h"
#include "screens/screen_state.h"
#include "search/complex_filters.h"
#include "search/search_criteria.h"
#include "ui/ui_test_fixture.h"

namespace quandry {
namespace {

using namespace Key;
using test_support::attributeAt;
using test_support::screenDump;
using test_support::screenText;

/// Table cases print as their names in failure messages.
template <typename Case>
requires requires(const Case& c) { c.name; }
// The constraint limits this overload to types with a name member, so Place keeps its own PrintTo
// below. GoogleTest finds both by argument-dependent lookup, which is why they stand in the same
// namespace as the types.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

/// The screen and cursor as they stood when the form waited for a key.
struct Shot {
  // Refers to a screen kept by the terminal, so a Shot must not be used after forgetShots or after
  // another run has added screens.
  const std::vector<Cell>& cells;
  int column;
  int row;

  std::string text(int fromColumn, int atRow, int length) const {
    return test_support::screenText(cells, fromColumn, atRow, length);
  }
  std::uint8_t attribute(int atColumn, int atRow) const {
    // Columns and rows count from 1, the cells from 0. On 80 columns, column 22 of row 8 is cell 7
    // * 80 + 21 = 581.
    return cells[static_cast<std::size_t>((atRow - 1) * kScreenColumns + (atColumn - 1))].attribute;
  }
};

struct Place {
  int column;
  int row;
  bool operator==(const Place&) const = default;
};

void PrintTo(const Place& p, std::ostream* os) { *os << "(" << p.column << "," << p.row << ")"; }

// The first cell of each entry, where the cursor waits when the entry is entered. Include shares
// row 12 with Use All Source, and Exclude shares row 14 with No Permutations; the column tells
// which of the two is being edited.
constexpr Place kPattern{22, 8};
constexpr Place kSource{22, 10};
constexpr Place kInclude{22, 12};
constexpr Place kExclude{22, 14};
constexpr Place kUseAll{30, 12};
constexpr Place kNoPerms{31, 14};

class ComplexFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetScreenState();
    attachTerminal(&terminal);
    // A stand-in for the search screen beneath the form.
    for (int i = 0; i < kScreenCellCount; ++i) {
      // The letters make a misplaced restore visible: 80 leaves 2 when divided by 26, so each row
      // starts two letters after the row above, and a block put back one row off would differ.
      screenCells()[i] = Cell{static_cast<std::uint8_t>('a' + i % 26), 0x17};
    }
  }
  void TearDown() override {
    // The terminal is a member and is destroyed after this, so the screen code must let go of it
    // first. The dialogs are cleared too, or those set by one test would still answer in the next.
    attachTerminal(nullptr);
    setFieldDialogs(nullptr, nullptr);
  }

  /// Criteria as a left Pattern entry leaves them.
  void presetPattern(const char* typed) {
    SearchCriteria& c = criteria;
    std::strcpy(c.typedPattern, typed);
    std::strcpy(c.pattern, typed);
    c.multiWord = isMultiWordPattern(typed);
    form.noPermutationsShown = c.multiWord && isStarsOnlyPattern(typed);
  }
  void presetSource(const char* source) { std::strcpy(criteria.source, source); }

  void keys(std::initializer_list<KeyCode> list) { terminal.pushKeys(list); }
  void text(const char* typed) { terminal.pushText(typed); }

  /// Draws the form and runs it on the scripted keys.
  EditResult runForm() {
    // Drawing opens the window that the run may close, so a second call in one test needs the
    // window closed in between.
    drawSearchForm(form);
    return runSearchForm(form);
  }
  /// Runs the form until the script ends while it waits; the screen stays as it was then.
  void runUntilScriptEnds() {
    drawSearchForm(form);
    // The terminal throws when a key is wanted and none is left. The exception skips the
    // closeWindow call in runSearchForm, so the window and the entry being edited stay on the
    // screen for the checks.
    EXPECT_THROW(runSearchForm(form), ScriptedTerminal::ScriptEnded);
  }

  std::vector<Place> waitPlaces() const {
    std::vector<Place> places;
    for (const std::pair<int, int>& cursor : terminal.cursors) places.push_back({cursor.first, cursor.second});
    return places;
  }
  /// The n-th wait the terminal kept, and the last one.
  Shot shotAt(std::size_t wait) const {
    // Waits count from 0, and wait 0 is the form's first one, before a key has been read. A wait
    // that did not happen makes at() throw, which fails the test.
    return {terminal.screens.at(wait), terminal.cursors.at(wait).first, terminal.cursors.at(wait).second};
  }
  // With no wait kept, the subtraction wraps to the largest index and at() throws as well.
  Shot lastShot() const { return shotAt(terminal.screens.size() - 1); }
  std::vector<Shot> shots() const {
    std::vector<Shot> all;
    for (std::size_t wait = 0; wait < terminal.screens.size(); ++wait) all.push_back(shotAt(wait));
    return all;
  }
  void forgetShots() {
    // Both lists are cleared together because shotAt pairs them by index; the next run's first
    // wait is then number 0 again.
    terminal.screens.clear();
    terminal.cursors.clear();
  }

  static std::uint8_t formAttribute() { return colourSet().formWindow.attribute(); }
  static std::uint8_t highlightAttribute() { return colourSet().formHighlight.attribute(); }

  ScriptedTerminal terminal;
  ComplexForm form;
  // An alias, not a copy: what a test writes here the form reads, and what the form stores shows
  // here at once.
  SearchCriteria& criteria = form.criteria;
};

// --- layout ------------------------------------------------------------------

struct RowCase {
  int row;
  const char* label;
  // The label starts at column 11. "  Pattern [" is 11 characters long and fills columns 11 to 21,
  // so the entry starts at 22; its closing bracket at 57 leaves 35 cells for the text. In the same
  // way Source has 40 cells, Include and Exclude 15.
  int firstEntryColumn;  // 0: the row has no entry
  int closingColumn;
};

TEST_F(ComplexFormTest, DrawsEveryRowOfTheLayout) {
  drawSearchForm(form);
  const RowCase rows[] = {
      {6, " SEARCH DATA:", 0, 0},  {8, "  Pattern [", 22, 57},
      {10, "  Source  [", 22, 62}, {12, "  Include [", 22, 37},
      {14, "  Exclude [", 22, 37}, {17, " RETURN-Next Field   F3-Clear All   F10-Search   ESC-Exit", 0, 0},
  };
  for (const RowCase& r : rows) {
    const int length = static_cast<int>(std::strlen(r.label));
    EXPECT_EQ(screenText(11, r.row, length), r.label) << "row " << r.row;
    for (int c = 11; c < 11 + length; ++c) {
      EXPECT_EQ(attributeAt(c, r.row), formAttribute()) << "column " << c << " row " << r.row;
    }
    // The title and the keys' line are text alone, without highlighted cells or a closing bracket.
    if (r.firstEntryColumn == 0) continue;
    // The criteria are still empty here, so the cells between the brackets are blanks, told from
    // the window by their colour.
    for (int c = r.firstEntryColumn; c < r.closingColumn; ++c) {
      EXPECT_EQ(cellAt(c, r.row).character, ' ') << "column " << c << " row " << r.row;
      EXPECT_EQ(attributeAt(c, r.row), highlightAttribute()) << "column " << c << " row " << r.row;
    }
    EXPECT_EQ(screenText(r.closingColumn, r.row, 1), "]") << "row " << r.row;
    EXPECT_EQ(attributeAt(r.closingColumn, r.row), formAttribute()) << "row " << r.row;
  }
}

TEST_F(ComplexFormTest, WindowFrameIsCentredBelowRowFour) {
  drawSearchForm(form);
  // The four corners of the frame. Columns 10 to 71 leave nine columns free on either side of an
  // 80-column screen.
  EXPECT_EQ(cellAt(10, 5).character, 0xD5);
  EXPECT_EQ(cellAt(71, 5).character, 0xB8);
  EXPECT_EQ(cellAt(10, 18).character, 0xD4);
  EXPECT_EQ(cellAt(71, 18).character, 0xBE);
  EXPECT_EQ(attributeAt(10, 5), formAttribute());
  // The text area runs from column 11 to 70 on rows 6 to 17.
  EXPECT_EQ(screenText(11, 7, 60), std::string(60, ' '));
  // The shadow lies in the column right of the frame, and is looked at one row below the frame's
  // top.
  EXPECT_EQ(cellAt(72, 6).attribute, 0x08);
}

TEST_F(ComplexFormTest, EntriesShowTheirTextInTheHighlightColours) {
  presetPattern("s?o?");
  presetSource("TredFasia");
  std::strcpy(criteria.include, "e");
  std::strcpy(criteria.exclude, "xz");
  keys({Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  // Escape has already closed the window, so the form is read from the first wait, when it had
  // just been drawn with the preset texts.
  const Shot shot = shotAt(0);
  EXPECT_EQ(shot.text(22, 8, 35), "s?o?" + std::string(31, ' '));
  EXPECT_EQ(shot.text(22, 10, 40), "TredFasia" + std::string(31, ' '));
  EXPECT_EQ(shot.text(22, 12, 15), "e" + std::string(14, ' '));
  EXPECT_EQ(shot.text(22, 14, 15), "xz" + std::string(13, ' '));
  // First and last cells of the entries: 22 + 35 - 1 = 56 for the Pattern, 22 + 40 - 1 = 61 for
  // the Source and 22 + 15 - 1 = 36 for the Exclude entry. The blanks after a text are highlighted
  // as well.
  for (const Place& p : {Place{22, 8}, Place{56, 8}, Place{22, 10}, Place{61, 10}, Place{22, 12}, Place{36, 14}}) {
    EXPECT_EQ(shot.attribute(p.column, p.row), highlightAttribute()) << p.column << "," << p.row;
  }
}

TEST_F(ComplexFormTest, EscapeClosesTheFormAndPutsTheScreenBack) {
  // Copied before the form is drawn. A letter is typed before Escape, so the form has changed
  // cells of its own by the time it closes.
  const std::vector<Cell> before(screenCells(), screenCells() + kScreenCellCount);
  keys({'a', Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_EQ(std::vector<Cell>(screenCells(), screenCells() + kScreenCellCount), before) << screenDump();
}

// --- mode rows ---------------------------------------------------------------

struct ModeCase {
  const char* name;
  const char* typed;
  bool multiWord;
  // Can be true only along with multiWord: the pattern then has more than one word and consists of
  // stars.
  bool noPermutationsRow;
};

class FormModeTest : public ComplexFormTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FormModeTest, RowsFollowTheTypedPattern) {
  const ModeCase& c = GetParam();
  // Gives Include a text so that both outcomes show: a one-word pattern keeps "ab", while a
  // pattern of several words empties it with the change of the row.
  std::strcpy(criteria.include, "ab");
  text(c.typed);
  keys({Enter});
  runUntilScriptEnds();  // waiting in the Source entry
  EXPECT_EQ(cursorRow(), 10);
  EXPECT_EQ(criteria.multiWord, c.multiWord);
  EXPECT_EQ(form.noPermutationsShown, c.noPermutationsRow);
  if (!c.multiWord) {
    EXPECT_EQ(screenText(11, 12, 27), "  Include [ab             ]");
    EXPECT_EQ(screenText(11, 14, 27), "  Exclude [               ]");
    return;
  }
  EXPECT_STREQ(criteria.include, "");
  // The row must be cleared beyond the new text. The Include row took 27 columns and the switch's
  // text takes 21, so without the blanks the end of the old entry and its bracket would stay at
  // columns 32 to 37.
  EXPECT_EQ(screenText(11, 12, 36), "  Use All Source: [ ]" + std::string(15, ' ')) << screenDump();
  // The old Include entry was highlighted from column 22 to 36. Now just the mark at column 30 is,
  // and the brackets around it have the window's colours again.
  EXPECT_EQ(attributeAt(29, 12), formAttribute());
  EXPECT_EQ(attributeAt(30, 12), highlightAttribute());
  EXPECT_EQ(attributeAt(31, 12), formAttribute());
  if (c.noPermutationsRow) {
    EXPECT_EQ(screenText(11, 14, 36), "  No Permutations: [ ]" + std::string(14, ' '));
    EXPECT_EQ(attributeAt(31, 14), highlightAttribute());
    EXPECT_EQ(attributeAt(32, 14), formAttribute());
  } else {
    // Exclude is gone and no switch replaces it, so the whole row has to be blank.
    EXPECT_EQ(screenText(11, 14, 36), std::string(36, ' ')) << screenDump();
  }
}

// A space or a "!" makes a pattern multi-word. "* *" and "!" alone count as stars only and bring
// the second switch, while the question marks of the help's example and the letters of "abc!" do
// not.
INSTANTIATE_TEST_SUITE_P(Patterns, FormModeTest,
                         ::testing::Values(ModeCase{"OneWordKeepsIncludeAndExclude", "s?o?", false, false},
                                           ModeCase{"HelpExampleShowsUseAllSourceOnly", "?????? *???", true, false},
                                           ModeCase{"StarsAndSpacesShowNoPermutations", "* *", true, true},
                                           ModeCase{"BangAloneShowsNoPermutations", "!", true, true},
                                           ModeCase{"LettersBeforeBangShowUseAllSourceOnly", "abc!", true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ComplexFormTest, DeletingTheSpaceBringsBackEmptyIncludeAndExclude) {
  // "* *", on to Use All Source, mark it, back to the Pattern and delete " *".
  text("* *");
  // Two Enters lead to Use All Source, 'x' marks it and two Ups lead back. End is needed because
  // an entry starts with the cursor on its first character; the two Backspaces then leave "*", and
  // the last Enter takes it.
  keys({Enter, Enter, 'x', Up, Up, End, Backspace, Backspace, Enter});
  runUntilScriptEnds();
  EXPECT_EQ(cursorRow(), 10);
  const SearchCriteria& c = criteria;
  EXPECT_STREQ(c.typedPattern, "*");
  EXPECT_FALSE(c.multiWord);
  // The switch was marked before its row vanished. It must not stay on unseen, where it could
  // still affect a search.
  EXPECT_FALSE(c.useAllSource);
  EXPECT_FALSE(c.noPermutations);
  EXPECT_EQ(screenText(11, 12, 27), "  Include [               ]") << screenDump();
  EXPECT_EQ(screenText(11, 14, 27), "  Exclude [               ]");
}

TEST_F(ComplexFormTest, LosingTheNoPermutationsRowTurnsItsSwitchOff) {
  text("* *");
  // Pattern, Source and Use All Source are passed with Enter; 'x' marks the fourth entry, and the
  // last Enter goes round to the Pattern.
  keys({Enter, Enter, Enter, 'x', Enter});  // No Permutations marked, back at the Pattern
  keys({End, '?', Enter});                  // "* *?" is no longer stars only
  runUntilScriptEnds();
  const SearchCriteria& c = criteria;
  EXPECT_TRUE(c.multiWord);
  EXPECT_FALSE(form.noPermutationsShown);
  EXPECT_FALSE(c.noPermutations);
  EXPECT_EQ(screenText(11, 14, 36), std::string(36, ' ')) << screenDump();
  // The pattern still has two words, so row 12 keeps its switch while row 14 is emptied.
  EXPECT_EQ(screenText(11, 12, 21), "  Use All Source: [ ]");
}

TEST_F(ComplexFormTest, TextAfterTheBangIsDroppedWhenThePatternIsLeft) {
  text("abc!xyz");
  keys({Enter});
  runUntilScriptEnds();
  // The "!" itself stays, as it is what makes the pattern multi-word; "xyz" disappears from the
  // entry on the screen too.
  EXPECT_STREQ(criteria.typedPattern, "abc!");
  EXPECT_STREQ(criteria.pattern, "abc!");
  EXPECT_EQ(screenText(22, 8, 35), "abc!" + std::string(31, ' '));
}

TEST_F(ComplexFormTest, PatternIsTrimmedAndLowerCasedWhenLeft) {
  text("  S?O3  ");
  keys({Enter});
  runUntilScriptEnds();
  EXPECT_STREQ(criteria.typedPattern, "s?o3");
  EXPECT_STREQ(criteria.pattern, "s?o???");
  EXPECT_FALSE(criteria.multiWord);
  EXPECT_EQ(screenText(22, 8, 35), "s?o3" + std::string(31, ' '));
}

// --- navigation ----------------------------------------------------------------

// The table's rows stand in the order of the entries, which Enter follows.
TEST(FormFieldsTest, EachEntryHasItsRowInItsPlace) {
  const FormEntry entries[] = {FormEntry::Pattern, FormEntry::Source,       FormEntry::Include,
                               FormEntry::Exclude, FormEntry::UseAllSource, FormEntry::NoPermutations};
  ASSERT_EQ(formFields().size(), std::size(entries));
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    EXPECT_EQ(formFields()[i].entry, entries[i]) << i;
    // Comparing addresses shows that the lookup hands out the table's own row, not an equal copy,
    // and that an entry's value is its index.
    EXPECT_EQ(&formField(entries[i]), &formFields()[i]) << i;
  }
}

struct MoveCase {
  const char* name;
  bool multiWord;
  bool noPermutationsShown;
  FormEntry from;
  // The entry that Enter and Down lead to; the next member is the one for Up.
  FormEntry below;
  FormEntry above;
};

class NavigationTableTest : public ComplexFormTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(NavigationTableTest, LeadsToTheEntryOfTheMode) {
  const MoveCase& c = GetParam();
  // The mode is set by hand and no form is drawn, so the two steps are tested apart from drawing
  // and editing.
  criteria.multiWord = c.multiWord;
  form.noPermutationsShown = c.noPermutationsShown;
  EXPECT_EQ(entryBelow(form, c.from), c.below);
  EXPECT_EQ(entryAbove(form, c.from), c.above);
}

using E = FormEntry;
// Each mode forms a ring: Pattern, Source, Include, Exclude for one word; Pattern, Source, Use All
// Source for a phrase; No Permutations joins at the end for a phrase of stars. Up runs the same
// ring backwards, so from the Pattern it leads to the last entry of the mode.
INSTANTIATE_TEST_SUITE_P(
    Entries, NavigationTableTest,
    ::testing::Values(
        MoveCase{"SingleWordPattern", false, false, E::Pattern, E::Source, E::Exclude},
        MoveCase{"PhrasePattern", true, false, E::Pattern, E::Source, E::UseAllSource},
        MoveCase{"StarPhrasePattern", true, true, E::Pattern, E::Source, E::NoPermutations},
        MoveCase{"SingleWordSource", false, false, E::Source, E::Include, E::Pattern},
        MoveCase{"PhraseSource", true, false, E::Source, E::UseAllSource, E::Pattern},
        MoveCase{"Include", false, false, E::Include, E::Exclude, E::Source},
        MoveCase{"Exclude", false, false, E::Exclude, E::Pattern, E::Include},
        MoveCase{"UseAllSourceWithoutNoPermutations", true, false, E::UseAllSource, E::Pattern, E::Source},
        MoveCase{"UseAllSourceWithNoPermutations", true, true, E::UseAllSource, E::NoPermutations, E::Source},
        MoveCase{"NoPermutations", true, true, E::NoPermutations, E::Pattern, E::UseAllSource}),
    [](const auto& info) { return info.param.name; });

struct FlowCase {
  const char* name;
  const char* preset;
  std::vector<KeyCode> keys;
  // One place for each key read, including the Escape that the test adds, so the list is one
  // longer than keys: four Downs give five waits.
  std::vector<Place> waits;
};

class NavigationFlowTest : public ComplexFormTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(NavigationFlowTest, VisitsTheEntriesInOrder) {
  const FlowCase& c = GetParam();
  presetPattern(c.preset);
  for (KeyCode key : c.keys) terminal.pushKey(key);
  // Without a closing Escape the script would end inside the form and runForm would throw instead
  // of returning.
  terminal.pushKey(Escape);
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_EQ(waitPlaces(), c.waits);
}

constexpr Place P = kPattern, S = kSource, I = kInclude, X = kExclude, U = kUseAll, N = kNoPerms;
// In SpaceTypedLeadsToTheSwitches the preset "a" grows to "a b". End puts the cursor at column 23,
// the space at 24 and 'b' at 25; the first Enter takes the pattern as two words, so the second one
// leads from the Source to the switch, not to Include.
INSTANTIATE_TEST_SUITE_P(
    Keys, NavigationFlowTest,
    ::testing::Values(FlowCase{"SingleWordDown", "a", {Down, Down, Down, Down}, {P, S, I, X, P}},
                      FlowCase{"SingleWordEnter", "a", {Enter, Enter, Enter, Enter}, {P, S, I, X, P}},
                      FlowCase{"SingleWordUp", "a", {Up, Up, Up, Up}, {P, X, I, S, P}},
                      FlowCase{"PhraseDown", "?????? *???", {Down, Down, Down}, {P, S, U, P}},
                      FlowCase{"PhraseEnter", "?????? *???", {Enter, Enter, Enter}, {P, S, U, P}},
                      FlowCase{"PhraseUp", "?????? *???", {Up, Up, Up}, {P, U, S, P}},
                      FlowCase{"StarPhraseDown", "* *", {Down, Down, Down, Down}, {P, S, U, N, P}},
                      FlowCase{"StarPhraseEnter", "* *", {Enter, Enter, Enter, Enter}, {P, S, U, N, P}},
                      FlowCase{"StarPhraseUp", "* *", {Up, Up, Up, Up}, {P, N, U, S, P}},
                      FlowCase{"SpaceTypedLeadsToTheSwitches",
                               "a",
                               {End, ' ', 'b', Enter, Enter},
                               {P, {23, 8}, {24, 8}, {25, 8}, S, U}},
                      FlowCase{"F3FromAnyEntryGoesToThePattern", "a", {Enter, Enter, F3}, {P, S, I, P}},
                      FlowCase{"F3FromASwitchGoesToThePattern", "* *", {Up, F3}, {P, N, P}}),
    [](const auto& info) { return info.param.name; });

// --- F3 ------------------------------------------------------------------------

TEST_F(ComplexFormTest, ClearAllEmptiesEveryEntryAndRestoresIncludeAndExclude) {
  text("* *");
  keys({Enter});
  text("abcdef");
  // Enter leaves the Source, each 'x' marks a switch, and F3 is pressed in No Permutations, the
  // last entry of the ring. By then there is a text or a mark in each row for F3 to clear.
  keys({Enter, 'x', Enter, 'x', F3});
  runUntilScriptEnds();
  EXPECT_EQ(cursorColumn(), 22);
  EXPECT_EQ(cursorRow(), 8);
  const SearchCriteria& c = criteria;
  for (const char* t : {c.typedPattern, c.pattern, c.source, c.sourceLetters, c.include, c.exclude}) {
    EXPECT_STREQ(t, "");
  }
  EXPECT_FALSE(c.multiWord || form.noPermutationsShown || c.useAllSource || c.noPermutations);
  EXPECT_EQ(screenText(22, 8, 35), std::string(35, ' '));
  EXPECT_EQ(screenText(22, 10, 40), std::string(40, ' '));
  EXPECT_EQ(screenText(11, 12, 27), "  Include [               ]") << screenDump();
  EXPECT_EQ(screenText(11, 14, 27), "  Exclude [               ]");
}

TEST_F(ComplexFormTest, ClearAllInThePatternEditsItAgain) {
  text("s?o?");
  keys({F3, Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_STREQ(criteria.typedPattern, "");
  // The cursor stood at column 26 after the four typed characters. Being back at 22 shows that the
  // entry was begun anew, not just emptied under the cursor.
  EXPECT_EQ(waitPlaces().back(), kPattern);
  EXPECT_EQ(lastShot().text(22, 8, 4), "    ");
}

// --- help boxes --------------------------------------------------------------

struct HelpCase {
  const char* name;
  const char* preset;
  std::vector<KeyCode> keysToEntry;
  // Where the frame's top left corner shows, counted from 1; EntryHelp counts from 0, so its left
  // 7 and top 3 appear here as 8 and 4.
  Place corner;
  const char* firstLine;
};

class HelpBoxTest : public ComplexFormTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpBoxTest, F1ShowsTheEntryHelpAtItsPlace) {
  const HelpCase& c = GetParam();
  presetPattern(c.preset);
  for (KeyCode key : c.keysToEntry) terminal.pushKey(key);
  terminal.pushKey(F1);
  // The script ends while the box waits for its key, which leaves the box on the screen.
  runUntilScriptEnds();
  EXPECT_EQ(cellAt(c.corner.column, c.corner.row).character, 0xD5) << screenDump();
  const int length = static_cast<int>(std::strlen(c.firstLine));
  // The text starts two columns right of the corner, after the frame and a blank, and one row
  // below it.
  EXPECT_EQ(screenText(c.corner.column + 2, c.corner.row + 1, length), c.firstLine) << screenDump();
  EXPECT_EQ(attributeAt(c.corner.column + 2, c.corner.row + 1), 0x70);
  EXPECT_EQ(attributeAt(c.corner.column, c.corner.row), 0x70);
}

// The places keep the entry in view where they can: Source and Include open on the row below their
// entries, 11 under 10 and 13 under 12. The Exclude box has 7 lines, 2 more rows inside and its
// frame, so it takes rows 3 to 13 and ends above row 14. The box of Use All Source starts at
// column 34, right of the mark at 30.
INSTANTIATE_TEST_SUITE_P(Entries, HelpBoxTest,
                         ::testing::Values(
                             // 16 lines, the widest 63: interior 65 x 18, centred at left 7, top 3.
                             HelpCase{"Pattern", "", {}, {8, 4}, "Enter the Word Pattern."},
                             HelpCase{"Source", "a", {Enter}, {18, 11}, "Source:"},
                             HelpCase{"Include", "a", {Enter, Enter}, {20, 13}, "Include:"},
                             HelpCase{"Exclude", "a", {Up}, {20, 3}, "Exclude:"},
                             HelpCase{
                                 "UseAllSource", "* *", {Enter, Enter}, {34, 3}, "Press a Key to toggle this switch."},
                             HelpCase{"NoPermutations", "* *", {Up}, {6, 3}, "Press a Key to toggle this switch."}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ComplexFormTest, F1InThePatternHelpOpensItsSecondPage) {
  // The first F1 opens the entry's help and the second, read by that box, its second page.
  terminal.pushKeys({F1, F1});
  runUntilScriptEnds();
  // 17 lines, the widest 57: interior 59 x 19, centred at left 10, top 3.
  EXPECT_EQ(screenText(13, 5, 46), "More wild cards, in every word of the pattern:") << screenDump();
  // The seventeenth line: the first stands on row 5, so the last is on row 5 + 16 = 21.
  EXPECT_EQ(screenText(13, 21, 57), "a ! in [ ] means none of these, not the break into words.");
  EXPECT_EQ(attributeAt(13, 5), 0x70);
}

TEST_F(ComplexFormTest, HelpTextsAreWholeAndFitTheScreen) {
  const std::pair<FormEntry, std::size_t> sizes[] = {{E::Pattern, 16}, {E::Source, 8},        {E::Include, 6},
                                                     {E::Exclude, 7},  {E::UseAllSource, 10}, {E::NoPermutations, 16}};
  for (const auto& [entry, lines] : sizes) {
    const EntryHelp help = formField(entry).help;
    EXPECT_EQ(help.lines.size(), lines);
    // A box is at least as wide as its prompt, so a help text with shorter lines must be measured
    // by the prompt.
    std::size_t widest = 33;  // the prompt
    for (const char* line : help.lines) widest = std::max(widest, std::strlen(line));
    // The same centring as for the box: for the Pattern's 63 columns, (80 - 65) / 2 = 7. The check
    // below then gives 7 + 1 + 63 + 2 + 3 = 76, which fits.
    const int left = help.left < 0 ? (80 - static_cast<int>(widest + 2)) / 2 : help.left;
    // Frame, interior and shadow: left + 1 + (width + 2) + 2 columns.
    EXPECT_LE(left + 1 + static_cast<int>(widest) + 2 + 3, 80);
  }
  // Single lines compared in full; index 11 is the twelfth line. A line lost or split above it
  // would move it.
  EXPECT_STREQ(formField(E::Pattern).help.lines[11], "each pattern with a space, eg ?????? *???");
  EXPECT_STREQ(formField(E::NoPermutations).help.lines[11],
               "   'one three two'  'three one two'  'three two one' etc.");
}

TEST_F(ComplexFormTest, HelpPlaceGoesBackToCentredWhenAnEntryReturns) {
  presetPattern("a");
  keys({Enter, Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  // runSearchForm resets the place after each edit but leaves the lines, so those of the Source,
  // the last entry edited, are still set. Their addresses are compared: the context shows the
  // field's own lines.
  EXPECT_EQ(helpContext().helpTop, -1);
  EXPECT_EQ(helpContext().helpLeft, -1);
  EXPECT_EQ(helpContext().helpLines.data(), formField(E::Source).help.lines.data());
}

// --- switches ----------------------------------------------------------------

struct SwitchCase {
  const char* name;
  // Pressed once the cursor is in Use All Source, which starts switched off.
  std::vector<KeyCode> keys;
  bool on;
};

class SwitchKeyTest : public ComplexFormTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchKeyTest, TogglesOnAnyKeyButTheFormKeys) {
  const SwitchCase& c = GetParam();
  presetPattern("* *");
  keys({Enter, Enter});  // on Use All Source
  for (KeyCode key : c.keys) terminal.pushKey(key);
  runUntilScriptEnds();
  EXPECT_EQ(criteria.useAllSource, c.on);
  // The mark on the screen has to follow the stored value; after Enter or Down it is read from an
  // entry already left.
  EXPECT_EQ(screenText(30, 12, 1), c.on ? "X" : " ");
  EXPECT_EQ(attributeAt(30, 12), highlightAttribute());
}

// Alt-A, Alt-C, Alt-W and Alt-P leave the form from a text entry, but in a switch they toggle like
// a letter. Alt-A and Alt-P in turn therefore switch it on and off again. In the F1 case the space
// closes the help box and must not reach the switch, and Down then moves on.
INSTANTIATE_TEST_SUITE_P(Keys, SwitchKeyTest,
                         ::testing::Values(SwitchCase{"Letter", {'q'}, true}, SwitchCase{"Space", {' '}, true},
                                           SwitchCase{"AltC", {AltC}, true}, SwitchCase{"AltW", {AltW}, true},
                                           SwitchCase{"AltAAndAltPToggleTwice", {AltA, AltP}, false},
                                           SwitchCase{"SecondKeyTurnsItOff", {'q', ' '}, false},
                                           SwitchCase{"EnterMovesOnWithoutToggling", {Enter}, false},
                                           SwitchCase{"F1ShowsHelpWithoutToggling", {F1, ' ', Down}, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ComplexFormTest, NoPermutationsSwitchTogglesItsOwnMark) {
  presetPattern("* *");
  // With a phrase of stars, Up from the Pattern goes straight to No Permutations. The last shot is
  // the wait for Escape, after 'n' has set the mark.
  keys({Up, 'n', Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_TRUE(criteria.noPermutations);
  EXPECT_FALSE(criteria.useAllSource);
  EXPECT_EQ(lastShot().text(31, 14, 1), "X");
  EXPECT_EQ(lastShot().text(30, 12, 1), " ");
  EXPECT_EQ(lastShot().attribute(31, 14), highlightAttribute());
}

TEST_F(ComplexFormTest, SwitchWaitsWithTheUnderlineCursor) {
  presetPattern("* *");
  keys({Up});
  runUntilScriptEnds();
  // runSearchForm sets the solid cursor again once a switch's edit returns. Here the script ends
  // within the edit, so the shape the switch waits with is still set.
  EXPECT_EQ(cursorShape(), CursorShape::NormalCursor);
  EXPECT_EQ(cursorColumn(), 31);
  EXPECT_EQ(cursorRow(), 14);
}

int redirectCalls = 0;
int addWordCalls = 0;
// Stand in for the two dialogs; the counters are shared by the whole program, so the test sets
// them to zero before it counts.
int countRedirect() { return ++redirectCalls; }
int countAddWord() { return ++addWordCalls; }

TEST_F(ComplexFormTest, AltFAndAltNOpenTheDialogsFromASwitch) {
  redirectCalls = addWordCalls = 0;
  setFieldDialogs(countRedirect, countAddWord);
  presetPattern("* *");
  // Alt-F and Alt-N are the exceptions to the rule that a key toggles: each opens its dialog and
  // the switch goes on waiting, still off.
  keys({Enter, Enter, AltF, AltN, AltF, Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_EQ(redirectCalls, 2);
  EXPECT_EQ(addWordCalls, 1);
  EXPECT_FALSE(criteria.useAllSource);
}

// --- leaving the form ----------------------------------------------------------

TEST_F(ComplexFormTest, JumpKeyClosesTheFormAndIsReturned) {
  const std::vector<Cell> before(screenCells(), screenCells() + kScreenCellCount);
  presetPattern("a");
  // The 'q' is typed into the Source first, so the jump comes from an entry with an unfinished
  // text. The screen must be restored just as after Escape.
  keys({Enter, 'q', AltW});
  EXPECT_EQ(runForm(), EditResult::endedBy(AltW));
  EXPECT_EQ(std::vector<Cell>(screenCells(), screenCells() + kScreenCellCount), before);
}

TEST_F(ComplexFormTest, JumpKeyFromThePatternNeedsNoPattern) {
  keys({AltP});
  EXPECT_EQ(runForm(), EditResult::endedBy(AltP));
  // A single wait proves that no message box came up: a box would have waited for a key of its
  // own. Enter in the same empty entry is refused as mandatory.
  EXPECT_EQ(terminal.screens.size(), 1u);
}

TEST_F(ComplexFormTest, F10WithCriteriaThatCanMatchLeavesTheWindowOpen) {
  text("s????");
  keys({Enter});
  text("tredfasia");
  keys({F10});
  EXPECT_EQ(runForm(), EditResult::accepted());
  EXPECT_EQ(cellAt(10, 5).character, 0xD5);
  // An accepted run leaves closing to the caller. The saved cells are what closeWindow puts back,
  // so they must still be there.
  EXPECT_FALSE(form.window.savedCells.empty());
  EXPECT_STREQ(criteria.pattern, "s????");
  // The vowels of "tredfasia" come first in their order, e, a, i, a, then the other letters in
  // theirs, t, r, d, f, s. Repeated letters are kept.
  EXPECT_STREQ(criteria.sourceLetters, "eaiatrdfs");
  EXPECT_TRUE(closeWindow(form.window));
}

TEST_F(ComplexFormTest, SourceKeepsItsCaseAndGivesVowelsFirstLetters) {
  presetPattern("a");
  keys({Enter});
  text("TredFasiA");
  keys({Enter, Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_STREQ(criteria.source, "TredFasiA");
  // The letters derived for the search are lower case, though the Source keeps its capitals as
  // typed.
  EXPECT_STREQ(criteria.sourceLetters, "eaiatrdfs");
}

TEST_F(ComplexFormTest, EscapeFromTheSourceKeepsTheOldVowelsFirstLetters) {
  presetPattern("a");
  std::strcpy(criteria.sourceLetters, "ab");
  keys({Enter, 'z', Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_STREQ(criteria.source, "z");
  // The typed "z" is already in the Source, but its letters are derived when the entry is taken,
  // which Escape skips. Until then the two may differ.
  EXPECT_STREQ(criteria.sourceLetters, "ab");
}

TEST_F(ComplexFormTest, FifteenLettersInOneLetterEntryLeaveTheOtherUnchanged) {
  presetPattern("a");
  keys({Enter, Enter});
  // The entry holds 15 letters, so "p" is refused with the one bell counted below and the text
  // ends in "o".
  text("abcdefghijklmnop");  // the sixteenth letter beeps
  keys({Enter});
  // Fifteen capitals that share no letter with a to o, so that no overlap box interrupts the move.
  // They are stored in lower case.
  text("QRSTUVWXYZQRSTU");
  keys({Up});
  keys({Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_STREQ(criteria.include, "abcdefghijklmno");
  EXPECT_STREQ(criteria.exclude, "qrstuvwxyzqrstu");
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(lastShot().text(22, 14, 15), "qrstuvwxyzqrstu");
}

// --- refusals ------------------------------------------------------------------

TEST_F(ComplexFormTest, OverlapMessageStandsAtColumnThirtyTwo) {
  presetPattern("a");
  keys({Enter, Enter});
  text("ab");
  keys({Enter});
  text("xB");
  keys({Enter});
  runUntilScriptEnds();
  // Four lines under the 33-wide prompt: interior 34 x 6, top (25 - 6) / 2 = 9.
  EXPECT_EQ(cellAt(33, 10).character, 0xD5) << screenDump();
  EXPECT_EQ(screenText(35, 11, 30), "You cannot Include and Exclude");
  EXPECT_EQ(screenText(35, 12, 19), "the same letter(s).");
  EXPECT_EQ(screenText(35, 14, 24), "Please alter your entry.");
  EXPECT_EQ(attributeAt(35, 11), colourSet().errorBox.attribute());
  // The capital B overlaps the b in Include because it is lower-cased before the comparison, and
  // the refused text is kept for correction.
  EXPECT_STREQ(criteria.exclude, "xb");
}

struct OverlapLeaveCase {
  const char* name;
  KeyCode leaveKey;
  // Counted over the kept screens: a box waits for one key, so it appears in one shot.
  int boxes;  // overlap boxes before the form returns
  EditResult result;
};

class OverlapLeaveTest : public ComplexFormTest, public ::testing::WithParamInterface<OverlapLeaveCase> {};

TEST_P(OverlapLeaveTest, SharedLetterHoldsTheEntry) {
  const OverlapLeaveCase& c = GetParam();
  presetPattern("a");
  std::strcpy(criteria.include, "ab");
  keys({Up});  // Exclude
  text("b");
  // Enter, Up, Down and F10 each bring the box back; then the key under test.
  keys({Enter, ' ', Up, ' ', Down, ' ', F10, ' ', c.leaveKey});
  // F3 clears the form and waits in the Pattern rather than ending the run, so this case needs an
  // Escape to return.
  if (c.leaveKey == F3) keys({Escape});
  EXPECT_EQ(runForm(), c.result);
  int boxes = 0;
  for (const Shot& shot : shots()) {
    if (shot.text(35, 11, 30) == "You cannot Include and Exclude") ++boxes;
  }
  EXPECT_EQ(boxes, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(Keys, OverlapLeaveTest,
                         ::testing::Values(OverlapLeaveCase{"EscapeLeaves", Escape, 4, EditResult::cancelled()},
                                           OverlapLeaveCase{"JumpKeyLeaves", AltA, 4, EditResult::endedBy(AltA)},
                                           OverlapLeaveCase{"ClearAllLeaves", F3, 4, EditResult::cancelled()}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ComplexFormTest, EntryIsEditedAgainAfterTheOverlapMessage) {
  presetPattern("a");
  std::strcpy(criteria.include, "ab");
  keys({Up, 'b', Enter, ' ', End, Backspace, 'c', Enter, Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_STREQ(criteria.exclude, "c");
  // After the box the Exclude entry waits again, and after "c" the Pattern.
  EXPECT_EQ(waitPlaces()[4], (Place{22, 14}));
  EXPECT_EQ(waitPlaces().back(), kPattern);
}

struct RefusalCase {
  const char* name;
  const char* preset;
  const char* source;
  std::vector<KeyCode> keys;
  Place corner;
  const char* firstLine;
  // Two columns right of the corner in each case, as in the help boxes: corner 23 gives 25.
  int lineColumn;
};

class RefusalTest : public ComplexFormTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShowsTheMessageInTheErrorColours) {
  const RefusalCase& c = GetParam();
  presetPattern(c.preset);
  presetSource(c.source);
  for (KeyCode key : c.keys) terminal.pushKey(key);
  runUntilScriptEnds();
  EXPECT_EQ(cellAt(c.corner.column, c.corner.row).character, 0xD5) << screenDump();
  const int length = static_cast<int>(std::strlen(c.firstLine));
  EXPECT_EQ(screenText(c.lineColumn, c.corner.row + 1, length), c.firstLine) << screenDump();
  EXPECT_EQ(attributeAt(c.lineColumn, c.corner.row + 1), colourSet().errorBox.attribute());
}

// "36" is read as one number and asks for 36 characters, one more than the entry's 35 columns;
// taken as 3 and 6 it would pass. Blanks alone are trimmed to nothing. In "a <b" the unclosed
// group begins at character 3, counted from 1. These are refused on leaving the Pattern; the
// missing o of "s?o?", the missing e of "<tea>*" and six characters against five letters are
// refused by F10.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusalTest,
    ::testing::Values(
        RefusalCase{"PatternTooLong", "", "", {'3', '6', Enter}, {23, 11}, "Your Pattern exceeded the maximum", 25},
        RefusalCase{"PatternMandatory", "", "", {Enter}, {22, 11}, "The Pattern Field is Mandatory.", 24},
        RefusalCase{
            "SpacesOnlyPatternIsMandatory", "", "", {' ', ' ', Down}, {22, 11}, "The Pattern Field is Mandatory.", 24},
        RefusalCase{"LetterNotInSource", "s?o?", "tredfasia", {F10}, {19, 11}, "There are letters in your PATTERN", 21},
        RefusalCase{"GroupLetterNotInSource", "<tea>*", "ta", {F10}, {19, 11}, "There are letters in your PATTERN", 21},
        RefusalCase{"PatternMalformed",
                    "",
                    "",
                    {'a', ' ', '<', 'B', Enter},
                    {16, 10},
                    "Your Pattern cannot be searched at character 3:",
                    18},
        RefusalCase{"PatternLongerThanSource",
                    "??????",
                    "abcde",
                    {Enter, F10},
                    {19, 11},
                    "Your PATTERN length is greater than the",
                    21}),
    [](const auto& info) { return info.param.name; });

TEST_F(ComplexFormTest, ThePatternEntryTakesThePatternCharacters) {
  text("[!s]<TA>&3-:* @#[^x]!");
  keys({Enter, Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_STREQ(criteria.typedPattern, "[!s]<ta>&3-:* @#[^x]!");
  // The "!" within [!s] does not break the pattern, or the rest would have been dropped. The 3
  // after & also stays as it is, unlike a digit standing alone, which becomes question marks.
  EXPECT_STREQ(criteria.pattern, "[!s]<ta>&3-:* @#[^x]!");
  EXPECT_TRUE(criteria.multiWord);
  // A refused character would have rung the bell, so each one typed was taken.
  EXPECT_EQ(terminal.bells(), 0);
}

TEST_F(ComplexFormTest, RefusedPatternIsEditedAgainAsLeft) {
  text("36");
  // The blank closes the message; Escape then leaves from the Pattern, which still holds the
  // refused text.
  keys({Enter, ' ', Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  EXPECT_STREQ(criteria.typedPattern, "36");
  EXPECT_EQ(waitPlaces().back(), kPattern);
  EXPECT_EQ(lastShot().text(22, 8, 2), "36");
}

// The same six question marks are refused against "abcde" in the test below; the capital A is what
// lifts the length check for five letters.
TEST_F(ComplexFormTest, CapitalInTheSourceLetsALongerSingleWordSearch) {
  presetPattern("??????");
  presetSource("Abcde");
  keys({F10});
  EXPECT_EQ(runForm(), EditResult::accepted());
  closeWindow(form.window);
}

TEST_F(ComplexFormTest, RefusedSearchStaysInTheEntryWhereF10WasPressed) {
  presetPattern("??????");
  presetSource("abcde");
  keys({Enter, F10, ' ', Escape});
  // F10 was pressed in the Source, so the form returns there, although it is the Pattern that is
  // too long.
  EXPECT_EQ(runForm(), EditResult::cancelled());
  // The third wait is the box's, after its prompt.
  EXPECT_EQ(waitPlaces(), (std::vector<Place>{kPattern, kSource, {58, 18}, kSource}));
}

// --- after a search --------------------------------------------------------------

TEST_F(ComplexFormTest, SingleWordFormComesBackAsItWasAfterASearch) {
  text("s????");
  keys({Enter});
  text("TredfasiA");
  keys({Enter});
  text("e");
  keys({Enter});
  text("x");
  // Pressed in Exclude, whose "x" is taken before the search is accepted.
  keys({F10});
  EXPECT_EQ(runForm(), EditResult::accepted());
  closeWindow(form.window);  // as the screen does before searching

  // Drops the first run's shots so that shotAt(0) is the second run's first wait, with the form
  // drawn from the kept criteria and nothing typed yet.
  forgetShots();
  keys({Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  const Shot shot = shotAt(0);
  // 11 label columns, 35 of entry and the bracket make 47.
  EXPECT_EQ(shot.text(11, 8, 47), "  Pattern [s????" + std::string(30, ' ') + "]");
  EXPECT_EQ(shot.text(22, 10, 9), "TredfasiA");
  EXPECT_EQ(shot.text(11, 12, 27), "  Include [e              ]");
  EXPECT_EQ(shot.text(11, 14, 27), "  Exclude [x              ]");
  EXPECT_EQ(shot.attribute(22, 12), highlightAttribute());
  EXPECT_EQ((Place{shot.column, shot.row}), kPattern);
  EXPECT_STREQ(criteria.sourceLetters, "eaiatrdfs");
}

TEST_F(ComplexFormTest, PhraseFormComesBackWithItsSwitchesAfterASearch) {
  text("* *");
  keys({Enter});
  text("abcdef");
  // Source, then a mark in each switch, then F10 from No Permutations, which ends the run without
  // going round to the Pattern.
  keys({Enter, 'x', Enter, 'x', F10});
  EXPECT_EQ(runForm(), EditResult::accepted());
  closeWindow(form.window);

  forgetShots();
  keys({Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  const Shot shot = shotAt(0);
  EXPECT_EQ(shot.text(11, 8, 14), "  Pattern [* *");
  EXPECT_EQ(shot.text(22, 10, 6), "abcdef");
  // The second drawing has to start with the phrase rows and take their marks from the criteria,
  // since no pattern is typed that would switch the mode.
  EXPECT_EQ(shot.text(11, 12, 36), "  Use All Source: [X]" + std::string(15, ' ')) << screenDump();
  EXPECT_EQ(shot.text(11, 14, 36), "  No Permutations: [X]" + std::string(14, ' '));
  EXPECT_EQ(shot.attribute(30, 12), highlightAttribute());
  EXPECT_EQ(shot.attribute(31, 14), highlightAttribute());
  EXPECT_TRUE(criteria.useAllSource);
  EXPECT_TRUE(criteria.noPermutations);
}

TEST_F(ComplexFormTest, PhraseFormWithoutNoPermutationsComesBackWithoutItsRow) {
  text("?? ??");
  // The Source is left empty, which does not stop the search. Enter leads from it to Use All
  // Source, the last entry for this pattern.
  keys({Enter, Enter, 'x', F10});
  EXPECT_EQ(runForm(), EditResult::accepted());
  closeWindow(form.window);

  forgetShots();
  keys({Escape});
  EXPECT_EQ(runForm(), EditResult::cancelled());
  const Shot shot = shotAt(0);
  EXPECT_EQ(shot.text(11, 12, 21), "  Use All Source: [X]");
  EXPECT_EQ(shot.text(11, 14, 36), std::string(36, ' '));
}

}  // namespace
}  // namespace quandry

/*
 * Runs the search form: it draws the window, lets the user move between the entries and keeps what
 * is typed in the shared search criteria. runSearchForm is the centre; it calls the editor of the
 * current entry, and the key that comes back decides whether to move on, search or leave. The
 * edits also derive data for the search: the typed pattern is expanded into pattern, and the
 * Source gets a lower-case, vowels-first copy. The pattern decides whether the lower rows hold
 * Include and Exclude or the phrase switches, so the mode is worked out again after each pattern
 * edit. drawSearchForm has to come first, because the loop prints field contents but not the
 * labels around them.
 */
#include "search/complex_form.h"

#include <cstring>

#include "search/complex_filters.h"
#include "search/letter_pool.h"
#include "search/pattern_syntax.h"
#include "search/search_criteria.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/line_editor.h"

namespace quandry {
namespace {

// The call to expandPattern in editPatternField names no size, so the room for the longest
// expanded pattern is compared here at compile time.
static_assert(kSearchPatternRoom >= kExpandedPatternRoom);

// The switch rows are drawn into this window whatever window runSearchForm is given, so it has to
// be the one that drawSearchForm opened.
Window formWindow;

// The positions of the entries are not taken from this text. A label or line moved here needs the
// matching row and column constants below changed as well.
constexpr const char* kFormText =
    " SEARCH DATA:\n"
    "\n"
    "  Pattern [\v                                   \v]\n"
    "\n"
    "  Source  [\v\t9\t9\t9\t9    \v]\n"
    "\n"
    "  Include [\v\t9      \v]\n"
    "\n"
    "  Exclude [\v\t9      \v]\n"
    "\n"
    "\n"
    " RETURN-Next Field\t3F3-Clear All\t3F10-Search\t3ESC-Exit";

// Each rewrites one row of the form window's interior.
constexpr const char* kUseAllSourceRow = "\n\n\n\n\n\n  Use All Source: [\v \v]";
// The leading newlines choose the row: six reach the Include line of the form text and eight the
// Exclude line.
constexpr const char* kNoPermutationsRow = "\n\n\n\n\n\n\n\n  No Permutations: [\v \v]";

// Where the entries stand on the screen.
constexpr int kEntryColumn = 22;
// A row is the number of newlines before the line in kFormText plus 6: two before Pattern give 8,
// eight before Exclude give 14.
constexpr int kPatternRow = 8;
constexpr int kSourceRow = 10;
constexpr int kIncludeRow = 12;
constexpr int kExcludeRow = 14;
// The mark goes between the brackets. A column is the position in the text, not counting the \v
// marks, plus 11: 19 characters precede the mark of Use All Source, giving 30, and 20 precede that
// of No Permutations, giving 31.
constexpr int kUseAllSourceColumn = 30;
constexpr int kNoPermutationsColumn = 31;
// The stretch of a mode row cleared before it is redrawn.
constexpr int kModeRowColumn = 12;
// Columns 12 to 46, wide enough to wipe the Include or Exclude label with its whole field.
constexpr int kModeRowWidth = 35;

const char* const kPatternHelp[] = {
    "Enter the Word Pattern.",
    "",
    "The following wild cards are permitted:",
    "    ? - A single unknown letter",
    "    * - Zero or more unknown letters",
    "",
    "eg. s?o? would match 'shoe', 'shod', 'slow' etc",
    "    *a*e*i*o*u*  would list words that contain the",
    "    vowels in alphabetic order.",
    "",
    "You can enter a multiple word pattern by separating",
    "each pattern with a space, eg ?????? *???",
    "",
    "Entering a ! tells Quandry to break the supplied SOURCE into",
    "all the possible combinations of words it can find. This option",
    "can be amusing when applied to a friend's name.",
};

const char* const kSourceHelp[] = {
    "Source:",
    "",
    "You can specify a series of letters from which",
    "matched patterns must be comprised.",
    "",
    "A PATTERN of [?????*] and a SOURCE of [tredfasia]",
    "would list words of 5 or more letters that could be",
    "made from the given Source. Ideal for playing Countdown.",
};

const char* const kIncludeHelp[] = {
    "Include:",
    "",
    "Letters that must be contained in any matched words.",
    "",
    "You cannot include and exclude the same letter(s),",
    "This would result in no words being matched.",
};

const char* const kExcludeHelp[] = {
    "Exclude:",
    "",
    "Letters that must NOT be contained in any matched",
    "words.",
    "",
    "You cannot include and exclude the same letter(s),",
    "This would result in no words being matched.",
};

const char* const kUseAllSourceHelp[] = {
    "Press a Key to toggle this switch.",
    "",
    "When marked with an X it instructs",
    "Quandry that ALL the letters provided",
    "in the SOURCE field must be used to",
    "make a successful match.",
    "",
    "This switch is only needed if the length",
    "of the PATTERN is variable (ie You are",
    "using the '*' wildcard).",
};

const char* const kNoPermutationsHelp[] = {
    "Press a Key to toggle this switch.",
    "",
    "When marked Quandry will suppress most permutations of",
    "multiple word searches.",
    "",
    "If your search returns a solution of:",
    "",
    "   'one two three'",
    "",
    "then it will also return:",
    "",
    "   'one three two'  'three one two'  'three two one' etc.",
    "",
    "Selecting this switch will suppress these permutations",
    "speeding up the search and greatly reducing the number",
    "of solutions found.",
};

// These keys leave the form altogether. The text editors pass them through unchanged, and
// runSearchForm closes the window and returns them to its caller.
bool isJumpKey(KeyCode key) {
  return key == Key::AltA || key == Key::AltC || key == Key::AltW || key == Key::AltP;
}

// The keys with which an entry hands on to another entry or asks for a search.
bool isFormMoveKey(KeyCode key) {
  // Any other key that ends an edit, such as Enter, is turned into 1 by the text editors, which
  // moves to the entry below.
  return key == Key::F10 || key == Key::Up || key == Key::Down;
}

void useFormWindowColours() {
  const ColourSet& colours = colourSet();
  setHighlightColours(colours.formHighlight.foreground, colours.formHighlight.background);
  setBorderColours(colours.formWindow.foreground, colours.formWindow.background);
  setTextColours(colours.formWindow.foreground, colours.formWindow.background);
}

void useHighlightAttribute() { setAttribute(colourSet().formHighlight.attribute()); }

// The padding wipes what a longer earlier text left behind, so an empty text clears the whole
// width. The width is a minimum: a longer text is not cut and would run on past the field.
void printPadded(int column, int row, int width, const char* text) {
  moveCursor(column, row);
  consolePrint("%-*s", width, text);
}

// An entry shown again as it is kept after its edit.
void reprintEntry(int row, int width, const char* text) {
  setCursorShape(CursorShape::NoCursor);
  printPadded(kEntryColumn, row, width, text);
  setCursorShape(CursorShape::SolidCursor);
}

const char* switchMark(bool on) { return on ? "X" : " "; }

void showErrorLines(int top, int left, TextLines lines) {
  messageBox(top, left, &ColourSet::errorBox, lines);
}

// The cut, case and trim every edit of the Pattern ends with.
void tidyTypedPattern(char* typed) {
  // Nothing after a '!' is kept: "ab !cd" becomes "ab !". Writing to bang[1] stays inside the
  // text, since at the very least the terminator follows the '!'. Trimming comes last so that it
  // sees the end left by the cut.
  if (char* bang = std::strchr(typed, '!')) bang[1] = '\0';
  lowerCaseText(typed);
  trimSpaces(typed);
}

}  // namespace

// The last entry leaves the switch by break and shares the final return, so there is a result for
// every value.
EntryHelp entryHelp(FormEntry entry) {
  switch (entry) {
    case FormEntry::Pattern:
      return {kPatternHelp, -1, -1};
    case FormEntry::Source:
      return {kSourceHelp, 10, 17};
    case FormEntry::Include:
      return {kIncludeHelp, 12, 19};
    case FormEntry::Exclude:
      return {kExcludeHelp, 2, 19};
    case FormEntry::UseAllSource:
      return {kUseAllSourceHelp, 2, 33};
    case FormEntry::NoPermutations:
      break;
  }
  return {kNoPermutationsHelp, 2, 5};
}

Window& searchFormWindow() { return formWindow; }

// Replaces the record only; a window still on the screen is not closed by this.
void resetSearchForm() { formWindow = Window{}; }

// Draws the frame and labels for a new run of the form. The typed texts and the X marks follow
// from redrawSearchFields at the start of runSearchForm.
void drawSearchForm() {
  useFormWindowColours();
  useHighlightAttribute();
  openWindow(4, -1, 60, 12, true, formWindow);
  drawWindowText(formWindow, kFormText);
  // After a phrase search the switch rows go back over the fresh Include and Exclude rows.
  showSearchSwitches(searchCriteria().multiWord);
}

// The entries form a ring that depends on the mode: Pattern, Source, Include, Exclude for a single
// word; Pattern, Source, Use All Source and, when shown, No Permutations for a phrase. The flags
// are read at each step, so a pattern just edited takes effect on the very next move.
FormEntry entryBelow(FormEntry from) {
  const SearchCriteria& criteria = searchCriteria();
  switch (from) {
    case FormEntry::Pattern:
      return FormEntry::Source;
    case FormEntry::Source:
      return criteria.multiWord ? FormEntry::UseAllSource : FormEntry::Include;
    case FormEntry::Include:
      return FormEntry::Exclude;
    case FormEntry::UseAllSource:
      return criteria.noPermutationsShown ? FormEntry::NoPermutations : FormEntry::Pattern;
    case FormEntry::Exclude:
    case FormEntry::NoPermutations:
      break;
  }
  return FormEntry::Pattern;
}

// The same ring backwards. It must stay the mirror of entryBelow, or Up would not undo Down.
FormEntry entryAbove(FormEntry from) {
  const SearchCriteria& criteria = searchCriteria();
  switch (from) {
    case FormEntry::Pattern:
      if (!criteria.multiWord) return FormEntry::Exclude;
      return criteria.noPermutationsShown ? FormEntry::NoPermutations : FormEntry::UseAllSource;
    case FormEntry::Source:
      return FormEntry::Pattern;
    case FormEntry::Include:
      return FormEntry::Source;
    case FormEntry::Exclude:
      return FormEntry::Include;
    case FormEntry::UseAllSource:
      return FormEntry::Source;
    case FormEntry::NoPermutations:
      break;
  }
  return FormEntry::UseAllSource;
}

// Returns 0 for leaving, a jump key for a jump and 1 for a search whose criteria passed the check.
// The window is closed in the first two cases and stays open for a search.
int runSearchForm(Window& window) {
  useHighlightAttribute();
  redrawSearchFields();
  useHighlightAttribute();
  FormEntry entry = FormEntry::Pattern;
  for (;;) {
    const EntryHelp help = entryHelp(entry);
    HelpContext& context = helpContext();
    // showHelp takes no argument, so the help for the current entry has to be in place before its
    // editor runs.
    context.helpLines = help.lines;
    context.helpTop = help.top;
    context.helpLeft = help.left;

    int result = 0;
    switch (entry) {
      case FormEntry::Pattern:
        result = editPatternField();
        break;
      case FormEntry::Source:
        result = editSourceField();
        break;
      case FormEntry::Include:
      case FormEntry::Exclude:
        result = editLetterField(entry);
        break;
      case FormEntry::UseAllSource:
      case FormEntry::NoPermutations:
        result = editSwitch(entry);
        break;
    }

    context.helpTop = -1;
    context.helpLeft = -1;
    // editSwitch works with the normal cursor; the text entries expect the solid one back.
    if (entry == FormEntry::UseAllSource || entry == FormEntry::NoPermutations) {
      setCursorShape(CursorShape::SolidCursor);
    }

    if (result == 0 || isJumpKey(result)) {
      closeWindow(window);
      return result;
    }
    switch (result) {
      case Key::F10:
        // After a refused check the entry is unchanged, so the loop edits the same entry again.
        if (checkSearchCriteria()) return 1;
        break;
      // Comes from the entries below Pattern, whose editors have already cleared the form.
      // editPatternField deals with F3 in its own loop and does not return it.
      case Key::F3:
        searchCriteria().noPermutationsShown = false;
        entry = FormEntry::Pattern;
        break;
      case Key::Up:
        entry = entryAbove(entry);
        break;
      // From an editor, 1 means that the entry is finished. It is not the 1 this function returns
      // for a search.
      case 1:
      case Key::Down:
        entry = entryBelow(entry);
        break;
      default:
        break;
    }
  }
}

// Repeats until the pattern is usable, or until the user clears nothing but leaves by Escape or a
// jump key. Up, Down and F10 are held back by the same checks as Enter, so the other entries are
// reached only with a pattern that could be expanded.
int editPatternField() {
  SearchCriteria& criteria = searchCriteria();
  for (;;) {
    useHighlightAttribute();
    moveCursor(kEntryColumn, kPatternRow);
    const int key = editLine(kSearchPatternWidth, criteria.typedPattern, acceptSearchPatternKey);
    tidyTypedPattern(criteria.typedPattern);
    // The field shows what is kept, not what was typed past a '!'.
    reprintEntry(kPatternRow, kSearchPatternWidth, criteria.typedPattern);
    // Comes before the returns, since the choice of the next entry depends on the mode set here.
    // With false, rows already right for the mode are not drawn again.
    showSearchSwitches(false);

    if (key == 0 || isJumpKey(key)) return key;
    if (key == Key::F3) {
      clearSearchForm();
      continue;
    }
    // Only reached by keys that stay in the form or ask for a search; after a jump or Escape,
    // pattern keeps its earlier contents while typedPattern holds the new text.
    if (!expandPattern(criteria.typedPattern, criteria.pattern)) {
      showPatternMessage(kPatternTooLongLines);
      continue;
    }
    // Tested after trimming and expansion, so a pattern of nothing but spaces counts as missing
    // too.
    if (criteria.pattern[0] == '\0') {
      showPatternMessage(kPatternMandatoryLines);
      continue;
    }
    return isFormMoveKey(key) ? key : 1;
  }
}

// The Source keeps its capitals, because for a single word an upper-case letter may be used any
// number of times. Unlike the Pattern, it may be left empty.
int editSourceField() {
  SearchCriteria& criteria = searchCriteria();
  useHighlightAttribute();
  moveCursor(kEntryColumn, kSourceRow);
  const int key = editLine(kSourceWidth, criteria.source, acceptLetterKey);
  if (key == 0 || isJumpKey(key)) return key;
  if (key == Key::F3) {
    clearSearchForm();
    return Key::F3;
  }
  // The phrase search works from this copy, which removePatternLetters reduces by the letters the
  // pattern names. It has to follow each edit of the Source; the order of the three steps leaves
  // the typed text untouched.
  std::memcpy(criteria.sourceLetters, criteria.source, kSourceRoom);
  lowerCaseText(criteria.sourceLetters);
  vowelsFirst(criteria.sourceLetters);
  return isFormMoveKey(key) ? key : 1;
}

// One editor for both fields, differing only in text and row. The overlap is tested after either
// edit, so it does not matter which of the two was filled in first.
int editLetterField(FormEntry entry) {
  SearchCriteria& criteria = searchCriteria();
  const bool include = entry == FormEntry::Include;
  char* text = include ? criteria.include : criteria.exclude;
  const int row = include ? kIncludeRow : kExcludeRow;
  for (;;) {
    useHighlightAttribute();
    moveCursor(kEntryColumn, row);
    const int key = editLine(kLetterFieldWidth, text, acceptLetterKey);
    if (key == 0) return 0;
    lowerCaseText(text);
    reprintEntry(row, kLetterFieldWidth, text);
    // Clearing and jumping come before the overlap test, so a clash does not hold the user in the
    // field.
    if (key == Key::F3) {
      clearSearchForm();
      return Key::F3;
    }
    if (isJumpKey(key)) return key;
    if (includeExcludeOverlap()) {
      showErrorLines(-1, 32, kIncludeExcludeOverlapLines);
      continue;
    }
    return isFormMoveKey(key) ? key : 1;
  }
}

// Any key not named in the switch below flips the mark, so the space bar works like a letter.
// Enter leaves the mark alone and moves on.
int editSwitch(FormEntry entry) {
  const bool useAll = entry == FormEntry::UseAllSource;
  const int column = useAll ? kUseAllSourceColumn : kNoPermutationsColumn;
  const int row = useAll ? kIncludeRow : kExcludeRow;
  useHighlightAttribute();
  setCursorShape(CursorShape::NormalCursor);
  for (;;) {
    setCursorShape(CursorShape::NormalCursor);
    // Repeated on each turn because printing the mark moves the cursor, and the toggle functions
    // print wherever it stands.
    moveCursor(column, row);
    const KeyCode key = readKey();
    switch (key) {
      case Key::F1:
        showHelp();
        break;
      case Key::Escape:
        return 0;
      case Key::AltF:
        openRedirectDialog();
        break;
      case Key::AltN:
        openAddWordDialog();
        break;
      case Key::Enter:
        return 1;
      case Key::F3:
        clearSearchForm();
        return Key::F3;
      case Key::F10:
      case Key::Up:
      case Key::Down:
        return key;
      default:
        if (useAll) {
          toggleUseAllSource();
        } else {
          toggleNoPermutations();
        }
        break;
    }
  }
}

// Prints at the current cursor position, so the caller must have put the cursor between the
// brackets first.
void toggleUseAllSource() {
  SearchCriteria& criteria = searchCriteria();
  criteria.useAllSource = !criteria.useAllSource;
  consolePrint("%1s", switchMark(criteria.useAllSource));
}

void toggleNoPermutations() {
  SearchCriteria& criteria = searchCriteria();
  criteria.noPermutations = !criteria.noPermutations;
  consolePrint("%1s", switchMark(criteria.noPermutations));
}

// Works out the mode from the typed pattern and redraws only the rows that the change affects;
// force redraws the switch rows even if the mode is the same, for a window just opened.
void showSearchSwitches(bool force) {
  SearchCriteria& criteria = searchCriteria();
  // The old flags are read before they are overwritten, since the comparison of old and new
  // decides what is drawn.
  const bool wasMultiWord = criteria.multiWord;
  const bool wasNoPermutationsShown = criteria.noPermutationsShown;
  criteria.multiWord = isMultiWordPattern(criteria.typedPattern);
  // Includes multiWord, so No Permutations is never offered for a single word.
  criteria.noPermutationsShown = criteria.multiWord && isStarsOnlyPattern(criteria.typedPattern);
  setCursorShape(CursorShape::NoCursor);

  if (!force && !criteria.multiWord) {
    if (wasMultiWord) showIncludeExclude();
    setCursorShape(CursorShape::SolidCursor);
    return;
  }

  // A phrase has no Include or Exclude entry on the screen, so letters typed earlier must not go
  // on filtering unseen. They do not come back when the pattern becomes a single word again.
  criteria.include[0] = '\0';
  criteria.exclude[0] = '\0';
  // The row text has a blank between its brackets. Drawing it at each edit would wipe an X that is
  // still set; after a forced draw redrawSearchFields puts the X back.
  if (force || !wasMultiWord) {
    printPadded(kModeRowColumn, kIncludeRow, kModeRowWidth, "");
    useFormWindowColours();
    drawWindowText(formWindow, kUseAllSourceRow);
  }
  if (criteria.noPermutationsShown) {
    if (force || !wasNoPermutationsShown) {
      printPadded(kModeRowColumn, kExcludeRow, kModeRowWidth, "");
      useFormWindowColours();
      drawWindowText(formWindow, kNoPermutationsRow);
    }
  } else {
    printPadded(kModeRowColumn, kExcludeRow, kModeRowWidth, "");
    // A switch that is not on the screen cannot be turned off by the user, so it is turned off
    // with its row.
    criteria.noPermutations = false;
  }
  setCursorShape(CursorShape::SolidCursor);
}

// Brings back the single-word rows. Both switches go off, as they can no longer be seen, and the
// brackets are printed empty, so the callers rely on the two texts being empty by now.
void showIncludeExclude() {
  SearchCriteria& criteria = searchCriteria();
  setCursorShape(CursorShape::NoCursor);
  setAttribute(colourSet().formWindow.attribute());
  criteria.useAllSource = false;
  criteria.noPermutations = false;
  // Starts at column 13 like the switch label, and its 25 characters cover the 19 or 20 of the
  // label it replaces.
  printPadded(13, kIncludeRow, 25, "Include [               ]");
  printPadded(13, kExcludeRow, 25, "Exclude [               ]");
  useHighlightAttribute();
  setCursorShape(CursorShape::SolidCursor);
}

void redrawSearchFields() {
  const SearchCriteria& criteria = searchCriteria();
  setCursorShape(CursorShape::NoCursor);
  printPadded(kEntryColumn, kPatternRow, kSearchPatternWidth, criteria.typedPattern);
  printPadded(kEntryColumn, kSourceRow, kSourceWidth, criteria.source);
  if (!criteria.multiWord) {
    printPadded(kEntryColumn, kIncludeRow, kLetterFieldWidth, criteria.include);
    printPadded(kEntryColumn, kExcludeRow, kLetterFieldWidth, criteria.exclude);
  } else {
    moveCursor(kUseAllSourceColumn, kIncludeRow);
    consolePrint("%-1s", criteria.useAllSource ? "X" : "");
    // Printed only when set, because the row may be blank with no brackets to hold a mark.
    if (criteria.noPermutations) {
      moveCursor(kNoPermutationsColumn, kExcludeRow);
      consolePrint("X");
    }
  }
  setCursorShape(CursorShape::SolidCursor);
}

// Empties the criteria first and redraws afterwards. The order matters: redrawSearchFields prints
// what the fields hold and picks the lower rows by multiWord, so an old flag would put switch
// marks over the Include row.
void clearSearchForm() {
  SearchCriteria& criteria = searchCriteria();
  criteria.typedPattern[0] = '\0';
  criteria.pattern[0] = '\0';
  criteria.source[0] = '\0';
  criteria.sourceLetters[0] = '\0';
  criteria.include[0] = '\0';
  criteria.exclude[0] = '\0';
  criteria.multiWord = false;
  criteria.noPermutationsShown = false;
  showIncludeExclude();
  redrawSearchFields();
}

}  // namespace quandry

/*
 * Edits one line of text in place on the screen, in a buffer the caller owns. editLine reads whole
 * keys in a loop: editing keys act on a Field, which changes the buffer and redraws it, and the
 * others must pass the caller's filter before they are typed, open help or end the edit. Insert
 * mode, the entry remembered last and the two dialog functions are shared state that outlives a
 * call, so they carry over from field to field.
 */
#include "ui/line_editor.h"

#include <cstring>

#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/message_box.h"

namespace quandry {
namespace {

constexpr std::size_t kPreviousEntryRoom = 79;

struct LineEditorState {
  bool insertMode = true;
  // One byte more than the room, for the terminator.
  char previousEntry[kPreviousEntryRoom + 1] = {};
  std::function<int()> redirectOutput;
  std::function<int()> addUserWord;
};

LineEditorState state;

void rememberEntry(const char* text) {
  // Leaving an empty field keeps the entry remembered before it.
  if (text[0] == '\0') return;
  std::strncpy(state.previousEntry, text, kPreviousEntryRoom);
  // strncpy writes no terminator when the text has 79 characters or more.
  state.previousEntry[kPreviousEntryRoom] = '\0';
}

void showCursorShapeForMode() {
  setCursorShape(state.insertMode ? CursorShape::SolidCursor : CursorShape::NormalCursor);
}

/// One call of the editor: the field, its buffer and the editing position.
struct Field {
  int width;
  // The caller's buffer needs room for width + 1 bytes, since typing and recalling can fill the
  // whole width and add a terminator.
  char* text;
  int column;
  int row;
  int length;
  int position = 0;

  void placeCursor() const { moveCursor(column + position, row); }

  void redraw(int padTo) const {
    setCursorShape(CursorShape::NoCursor);
    moveCursor(column, row);
    consolePrint("%-*s", padTo, text);
    placeCursor();
    showCursorShapeForMode();
  }
  void redraw() const { redraw(width); }

  // Blanks up to the old length, so the cell freed at the end is cleared.
  void deleteAt(int at) {
    const int oldLength = length;
    // Counts the terminator in: deleting at 0 in "cat" moves the three bytes 'a', 't' and '\0'
    // down by one.
    std::memmove(text + at, text + at + 1, static_cast<std::size_t>(length - at));
    --length;
    redraw(oldLength);
  }

  void wordMove(int step) {
    // The position may run one step off either end, which stops the loops, and is then brought
    // back. In "one two" a step of +1 goes from 0 over the blank at 3 to 4, and from there to 8,
    // set back to 7. A step of -1 goes from 4 to 2, the last letter of "one", and from there to
    // -1, set to 0.
    auto inside = [this] { return position >= 0 && position <= length; };
    while (inside() && text[position] != ' ') position += step;
    while (inside() && text[position] == ' ') position += step;
    if (position < 0) position = 0;
    if (position > length) position = length;
    placeCursor();
  }

  void recallPrevious() {
    const int previousLength = static_cast<int>(std::strlen(state.previousEntry));
    // Checked before anything is copied, so an entry too long for this field leaves its text as it
    // was.
    if (previousLength > width) {
      static const char* const kTooLong[] = {"Previous string too long"};
      messageBox(-1, -1, &ColourSet::errorBox, kTooLong);
      return;
    }
    // The extra byte is the terminator; with nothing remembered yet, this empties the field.
    std::memcpy(text, state.previousEntry, static_cast<std::size_t>(previousLength) + 1);
    length = previousLength;
    position = 0;
    redraw();
  }

  void typeCharacter(char c) {
    if (state.insertMode) {
      if (length >= width) {
        beep();
        return;
      }
      // Moves the tail up together with its terminator, hence the + 1, to open a gap at the
      // position.
      std::memmove(text + position + 1, text + position, static_cast<std::size_t>(length - position) + 1);
      text[position] = c;
      ++length;
      ++position;
    } else {
      // A buffer handed in longer than the field still never grows past it.
      if (position >= width) {
        beep();
        return;
      }
      text[position] = c;
      // Overwriting at the end lengthens the text, and the character has just replaced the old
      // terminator.
      if (position == length) {
        ++length;
        text[length] = '\0';
      }
      ++position;
    }
    redraw();
  }
};

}  // namespace

EditResult editLine(int width, char* text, KeyFilter filter) {
  // The field begins where the cursor stands, so the caller moves it there before the call.
  Field field{width, text, cursorColumn(), cursorRow(), static_cast<int>(std::strlen(text))};
  field.redraw();

  for (;;) {
    KeyCode key = readKey();
    switch (key) {
      case Key::Enter:
        rememberEntry(text);
        setCursorShape(CursorShape::SolidCursor);
        return EditResult::accepted();
      case Key::Escape:
        // The edits stay in the caller's buffer: cancelling does not bring the old text back, nor
        // is the entry remembered.
        setCursorShape(CursorShape::SolidCursor);
        return EditResult::cancelled();
      // These end the edit before the filter is asked and, unlike Enter, without remembering the
      // entry.
      case Key::AltW:
      case Key::AltP:
      case Key::AltA:
      case Key::AltC:
        return EditResult::endedBy(key);
      // Handled ahead of the filter, so both dialogs open from any field, and the edit goes on
      // afterwards.
      case Key::AltF:
      case Key::AltN:
        handleFieldKey(key);
        continue;
      case Key::Backspace:
        // The position steps back first, so the character before the cursor is the one removed.
        if (field.position > 0) field.deleteAt(--field.position);
        continue;
      case Key::Delete:
        if (field.position < field.length) field.deleteAt(field.position);
        continue;
      case Key::Home:
        field.position = 0;
        field.placeCursor();
        continue;
      case Key::End:
        field.position = field.length;
        field.placeCursor();
        continue;
      case Key::Left:
        if (field.position > 0) --field.position;
        field.placeCursor();
        continue;
      case Key::Right:
        if (field.position < field.length) ++field.position;
        field.placeCursor();
        continue;
      case Key::CtrlLeft:
        field.wordMove(-1);
        continue;
      case Key::CtrlRight:
        field.wordMove(+1);
        continue;
      case Key::CtrlEnd:
        text[field.position] = '\0';
        field.length = field.position;
        field.redraw();
        continue;
      case Key::Insert:
        state.insertMode = !state.insertMode;
        showCursorShapeForMode();
        continue;
      case Key::CtrlDown:
        field.recallPrevious();
        continue;
      case Key::CtrlDelete:
        text[0] = '\0';
        field.length = 0;
        field.position = 0;
        field.redraw();
        continue;
      case '/':
        // A field that takes '/' itself (a file name) keeps it.
        if (filter == nullptr || !filter(key)) key = '?';
        break;
      default:
        break;
    }

    // Without a filter no key gets past here, which leaves only the editing keys above.
    if (filter == nullptr || !filter(key)) {
      beep();
      continue;
    }
    // Must come before the test for extended keys, as F1 is one and would otherwise end the edit.
    if (key == Key::F1) {
      handleFieldKey(key);
      continue;
    }
    // An extended key the filter lets through, such as F3 in a form field, ends the edit and is
    // reported to the caller.
    if (key >= kExtendedKeyBase) {
      rememberEntry(text);
      return EditResult::endedBy(key);
    }
    field.typeCharacter(static_cast<char>(key));
  }
}

// A change made through the reference shows in the cursor's shape only at the next redraw or
// Insert key.
bool& insertMode() { return state.insertMode; }

const char* previousEntry() { return state.previousEntry; }

// Drops the two dialog functions as well, so setFieldDialogs has to be called again before they
// open.
void resetLineEditor() { state = LineEditorState{}; }

void setFieldDialogs(std::function<int()> redirectOutput, std::function<int()> addUserWord) {
  state.redirectOutput = std::move(redirectOutput);
  state.addUserWord = std::move(addUserWord);
}

void openRedirectDialog() {
  // Does nothing until a function is set; its int result is not used.
  if (state.redirectOutput) state.redirectOutput();
}

void openAddWordDialog() {
  if (state.addUserWord) state.addUserWord();
}

// The result tells whether the key was one of these three, so other key loops can try it first and
// handle the rest themselves.
bool handleFieldKey(KeyCode key) {
  switch (key) {
    case Key::F1:
      showHelp();
      return true;
    case Key::AltF:
      openRedirectDialog();
      return true;
    case Key::AltN:
      openAddWordDialog();
      return true;
    default:
      break;
  }
  return false;
}

}  // namespace quandry

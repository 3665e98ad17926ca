/*
 * Runs a modal dialog that adds typed words to the user dictionary. It notes the console
 * attribute, help context and cursor, opens a window over the screen, loops on the line editor,
 * then closes the window and puts those three back. A shared flag marks the dialog as open for as
 * long as it runs.
 */
#include "userdict/add_word_dialog.h"

#include <cstdint>

#include "output/dialog_flags.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/window.h"
#include "userdict/user_dictionary.h"

namespace quandry {

const char* const kAddWordHelpLines[6] = {
    "Enter the word to be added",
    "",
    "Words will be stored in ASCII format in Quandry.USR",
    "which will be created automatically. Words may be",
    "added or deleted manually so long as they are",
    "ordered correctly by their length (Smallest first).",
};

namespace {

// The window's left 10 puts its text at column 12, and the 12 characters of "Enter Word: " lead to
// 24. Top 5 puts the first text row at 7, so the third is 9.
constexpr int kWordColumn = 24;
constexpr int kWordRow = 9;
// Room for what the reader can hold, though the field takes fewer letters.
constexpr std::size_t kWordRoom = 21;

// Asks for words until ESC, adding each one that is typed.
void askForWords() {
  for (;;) {
    char typed[kWordRoom] = {};
    moveCursor(kWordColumn, kWordRow);
    if (editLine(kMaxUserWordLength, typed, acceptWordKey) == 0) return;
    const std::optional<std::string> word = normaliseUserWord(typed);
    // Input that yields no word is dropped without a message, and the field is offered again.
    if (!word) continue;
    const std::span<const char* const> message = userWordMessage(addWordToUserDictionary(*word));
    if (!message.empty()) {
      const ColourPair colours = colourSet().errorBox;
      messageBox(14, -1, colours.foreground, colours.background, message);
    }
  }
}

}  // namespace

int addUserWord() {
  DialogFlags& flags = dialogFlags();
  // Nothing has been changed yet at this point, so returning needs no clean-up.
  if (flags.userDictionaryDialogOpen || flags.redirectDialogOpen) return 0;
  flags.userDictionaryDialogOpen = true;

  const std::uint8_t savedAttribute = currentTextAttribute();
  const HelpContext savedHelp = helpContext();
  helpContext() = HelpContext{kAddWordHelpLines, -1, -1};

  setBorderColours(0, 7);
  setTextColours(0, 7);
  setAttribute(0x70);
  Window window;
  openWindow(5, 10, 53, 4, true, window);
  drawWindowText(window, "[F1-Help]     - Update User Dictionary -\n\nEnter Word: ");
  // Drawing the window text does not move the console cursor, so this is still the caller's
  // position.
  const int savedColumn = cursorColumn();
  const int savedRow = cursorRow();

  askForWords();

  closeWindow(window);
  moveCursor(savedColumn, savedRow);
  setAttribute(savedAttribute);
  flags.userDictionaryDialogOpen = false;
  helpContext() = savedHelp;
  return 0;
}

}  // namespace quandry

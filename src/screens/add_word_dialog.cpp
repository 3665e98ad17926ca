/*
 * Lets the user add words to the user dictionary from a dialog. addUserWord opens the dialog and
 * hands over to a loop that reads a word, normalises it, stores it and shows any resulting
 * message. The loop ends only when the field is cancelled, and the dialog stays open until then.
 */
#include "screens/add_word_dialog.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary_damage.h"
#include "screens/screen_state.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/field_dialog.h"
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

// Row and column place the field after the "Enter Word: " prompt, so they must be kept in step
// with the dialog text in addUserWord.
constexpr int kWordColumn = 24;
constexpr int kWordRow = 9;
// Room for what the reader can hold, though the field takes fewer letters.
constexpr std::size_t kWordRoom = 21;

// Asks for words until ESC, adding each one that is typed.
void askForWords(SearchContext& context) {
  for (;;) {
    char typed[kWordRoom] = {};
    moveCursor(kWordColumn, kWordRow);
    if (editLine(kMaxUserWordLength, typed, acceptWordKey).isCancelled()) return;
    const std::optional<std::string> word = normaliseUserWord(typed);
    // Input that does not normalise to a word is dropped without a message, and the field is asked
    // for again.
    if (!word) continue;
    const UserWordStatus status = addWordToUserDictionary(context, *word);
    // The damaged dictionaries are named, as after a search.
    const std::vector<std::string> damage = uncheckedWordLines(std::exchange(context.damaged, {}));
    // These pointers refer to the strings in damage, which must outlive the message box. The
    // exchange above emptied context.damaged, so the next word does not report the same damage
    // again.
    std::vector<const char*> lines;
    for (const std::string& line : damage) lines.push_back(line.c_str());
    // Damage without any named dictionary falls back to the status's own message.
    const std::span<const char* const> message = status == UserWordStatus::DictionaryDamaged && !lines.empty()
                                                     ? std::span<const char* const>(lines)
                                                     : userWordMessage(status);
    if (!message.empty()) {
      messageBox(14, -1, &ColourSet::errorBox, message);
    }
  }
}

}  // namespace

// Returns 0 whether words were added, the user cancelled at once or the dialog was refused, which
// happens while this dialog or the redirect one is open.
int addUserWord(SearchContext& context) {
  DialogFlags& flags = screenState().dialogs;
  if (flags.userDictionaryDialogOpen || flags.redirectDialogOpen) return 0;
  FieldDialog dialog(flags.userDictionaryDialogOpen, 5, 10, 4, 53, &ColourSet::dialogBox,
                     "[F1-Help]     - Update User Dictionary -\n\nEnter Word: ", kAddWordHelpLines);
  askForWords(context);
  return 0;
}

}  // namespace quandry

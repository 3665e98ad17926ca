#include "platform/pattern_characters.h"
#include "ui/line_editor.h"

namespace quandry {
namespace {

// The keys that move between the Complex Search entries or start the search.
bool isFormKey(KeyCode key) { return key == Key::F3 || key == Key::F10 || key == Key::Up || key == Key::Down; }

}  // namespace

bool acceptPatternKey(KeyCode key) { return isPatternCharacter(key) || key == Key::F1; }

bool acceptAnagramKey(KeyCode key) { return isAnagramCharacter(key) || key == Key::F1; }

bool acceptSearchPatternKey(KeyCode key) { return isSearchPatternCharacter(key) || key == Key::F1 || isFormKey(key); }

bool acceptLetterKey(KeyCode key) { return isEntryLetter(key) || key == Key::F1 || isFormKey(key); }

bool acceptWordKey(KeyCode key) { return isEntryLetter(key) || key == Key::F1; }

// Beside the DOS names, the characters of Unix ones: '/' between folders,
// '-', '_' and a leading '~' for the home folder.
bool acceptFileNameKey(KeyCode key) {
  return isEntryLetter(key) || isPatternDigit(key) || key == ':' || key == '\\' || key == '.' || key == '/' ||
         key == '-' || key == '_' || key == '~' || key == Key::F1;
}

}  // namespace quandry

#include "ui/line_editor.h"

namespace quandry {
namespace {

bool isLetter(KeyCode key) { return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'); }
bool isDigit(KeyCode key) { return key >= '0' && key <= '9'; }
bool isWildcard(KeyCode key) { return key == '?' || key == '*'; }
// The keys that move between the Complex Search entries or start the search.
bool isFormKey(KeyCode key) {
  return key == Key::F3 || key == Key::F10 || key == Key::Up || key == Key::Down;
}

}  // namespace

bool acceptPatternKey(KeyCode key) {
  return isLetter(key) || isWildcard(key) || isDigit(key) || key == Key::F1;
}

bool acceptSearchPatternKey(KeyCode key) {
  return acceptPatternKey(key) || key == ' ' || key == '!' || isFormKey(key);
}

bool acceptLetterKey(KeyCode key) { return isLetter(key) || key == Key::F1 || isFormKey(key); }

bool acceptWordKey(KeyCode key) { return isLetter(key) || key == Key::F1; }

bool acceptFileNameKey(KeyCode key) {
  return isLetter(key) || isDigit(key) || key == ':' || key == '\\' || key == '.' ||
         key == Key::F1;
}

}  // namespace quandry

#pragma once

/// The Update User Dictionary dialog, opened from the main menu and with
/// Alt-N from inside any field.
namespace quandry {

/// Takes one word after another and adds each to the user dictionary,
/// reporting refusals and failures in boxes; ESC closes it. Always 0. Does
/// nothing while it or the Redirect Output dialog is open.
int addUserWord();

/// The dialog's help lines.
extern const char* const kAddWordHelpLines[6];

}  // namespace quandry

#pragma once

/// The Update User Dictionary dialog, opened from the main menu and with
/// Alt-N from inside any field.
namespace quandry {

struct SearchContext;

/// Takes one word after another and adds each to the user dictionary,
/// reporting refusals and failures in boxes; ESC closes it. Always 0. Does
/// nothing while it or the Redirect Output dialog is open. The dictionaries
/// are checked with readers of the context.
int addUserWord(SearchContext& context);

/// The dialog's help lines.
extern const char* const kAddWordHelpLines[6];

}  // namespace quandry

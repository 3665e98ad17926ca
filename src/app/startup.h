#pragma once

#include "dictionary/search_context.h"
#include "ui/colour_set.h"
#include "ui/message_box.h"

/// Start-up: the display mode from the video mode, the display type and the
/// one command-line switch, then the main menu.
namespace quandry {

/// The twelve lines of the command-line switch help (also shown by F1 at the menu).
extern const char* const kCommandLineHelp[12];
TextLines commandLineHelp();

/// The mode the terminal suggests: Mono in text mode 7, Colour otherwise (no
/// terminal tells of a monochrome monitor on a colour adapter, so Greyscale
/// comes only from its switch).
DisplayMode detectDisplayMode();

/// What the first argument asks for.
enum class SwitchResult { NoSwitch, ForceMono, ForceColour, ForceGreyscale, ShowHelp };
SwitchResult readSwitch(int argc, const char* const* argv);

/// The whole start-up: clean-up handlers, mode, colour set, then the main
/// loop, which never returns, its searches in a context of the console's.
/// A notice (say, about the data folder) is shown over the first menu in
/// the error colours.
[[noreturn]] void runQuandry(int argc, const char* const* argv, TextLines notice = {});

/// The start-up steps up to the first drawing of the menu, the field
/// dialogs searching in the context (tests use this).
void startQuandry(SearchContext& context, int argc, const char* const* argv, TextLines notice = {});

}  // namespace quandry

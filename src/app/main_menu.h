#pragma once

#include "dictionary/search_context.h"
#include "platform/key_codes.h"

/// The main menu and the loop that dispatches menu keys and jump keys for
/// the whole run.
namespace quandry {

/// Draws the whole menu screen over whatever is there, saving nothing.
void drawMainMenu();

/// The main loop: reads keys and starts what they select, every search in
/// the context. Never returns; the exit step ends the program.
[[noreturn]] void runMainLoop(SearchContext& context);

/// One pass of the loop: dispatches the pending jump key, or reads a key.
/// `pending` is the loop's pending result, updated in place.
void runMainLoopPass(SearchContext& context, int& pending);

/// The normal exit: clean-up, then the end with status 0.
[[noreturn]] void exitQuandry();

/// The credit line of the title panel.
extern const char* const kCreditLine;

}  // namespace quandry

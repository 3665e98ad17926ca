#pragma once

#include "dictionary/search_context.h"
#include "dictionary/search_status.h"
#include "platform/key_codes.h"

/// The Complex Search screen: the form over the search screen, and for each
/// search it asks for, the single-word search or the phrase search, until
/// ESC or a jump key.
namespace quandry {

/// The title the main menu gives the screen.
inline constexpr const char* kComplexSearchTitle = "- Complex Search -";

/// Runs the screen: 0 when the user leaves with ESC, else the jump key
/// (Alt-A, Alt-C, Alt-W or Alt-P) for the dispatcher. Each search runs in
/// the context; `mode` goes to the engine.
KeyCode complexSearchScreen(SearchContext& context, const char* title, SearchMode mode);

}  // namespace quandry

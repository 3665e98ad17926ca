#pragma once

#include "dictionary/search_context.h"
#include "dictionary/search_status.h"

/// The Word Pattern and Anagram Solver screen: a pattern typed, every word
/// list searched, the matches listed, and a fresh prompt again.
namespace quandry {

/// F1 help of the Anagram Solver's field.
extern const char* const kAnagramHelp[8];
/// F1 help of the Word Pattern Solver's field.
extern const char* const kWordPatternHelp[10];

/// Runs the screen until ESC (0) or an Alt key for another function (its
/// KeyCode), each search in the context.
int runSolver(SearchContext& context, const char* title, SearchMode mode);

/// Clears the list, the counter and the status line and puts "Enter Pattern:"
/// on row 3 with the cursor at the field.
void drawPatternPrompt();

}  // namespace quandry

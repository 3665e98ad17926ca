/*
 * Runs a solver as a loop of prompt, line editing, pattern check, search and end message, until
 * the editor ends with a key that leaves the screen. The check turns the typed text into an
 * expanded pattern, and that one is used both for the first search and for listing again under a
 * ranking. Words reach the match list through a callback whose answer can stop the search. The
 * match list, the search status and the output file outlive a pass, so the list is reset before
 * each prompt and the file is closed after each search.
 */
#include "screens/solver_screen.h"

#include "platform/data_folder.h"
#include "screens/match_list.h"
#include "screens/problem_box.h"
#include "screens/ranked_views.h"
#include "screens/redirect_dialog.h"
#include "screens/search_screen.h"
#include "search/pattern_syntax.h"
#include "search/word_list_search.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/line_editor.h"

namespace quandry {

const char* const kAnagramHelp[8] = {
    "Enter the Pattern for the Anagram",       "",
    "The following wild cards are permitted:", "    ? - A single unknown letter",
    "    * - Zero or more unknown letters",    "",
    "The Pattern 'nerdag' would find:",        "    danger, gander, garden, ranged. ",
};

const char* const kWordPatternHelp[10] = {
    "Enter the Word Pattern.",
    "",
    "The following wild cards are permitted:",
    "    ? - A single unknown letter",
    "    * - Zero or more unknown letters",
    "",
    "eg. s?o? would match 'shoe', 'shod', 'slow' etc",
    "",
    "    *a*e*i*o*u*  would list words that",
    "    contain the vowels in alphabetic order.",
};

namespace {

// Searches for the pattern and lists what it finds; true when no end message
// follows (the user stopped the list at a full page, or there was nothing to
// search).
bool searchAndList(SearchContext& context, SearchMode mode, const char* pattern) {
  if (refuseSearchWithoutWordLists(context.host)) {
    closeOutput();  // a refused search ends as every search does
    return true;
  }
  showSearchingBanner(true);
  setCursorShape(CursorShape::NoCursor);
  context.damaged.clear();  // this search's alone
  const SearchOutcome outcome = searchWordLists(dataFolder(), context, mode, pattern, 0, [](std::string_view word) {
    // A 0 from listMatch means the user stopped the list; it ends the search, which then reports
    // ListingStopped.
    return listMatch(word.data(), 4) == 0 ? MatchAction::StopSearch : MatchAction::Continue;
  });
  // Stored before any end message is drawn, since the message is chosen from this shared status.
  lastSearchStatus() = outcome;
  showSearchingBanner(false);
  closeOutput();
  showDamagedDictionaries(context);
  return outcome == SearchOutcome::ListingStopped;
}

}  // namespace

void drawPatternPrompt() {
  clearListArea();
  drawStatusBar(true);
  eraseMatchCounter();
  moveCursor(1, 3);
  consolePrint("Enter Pattern:");
  moveCursor(16, 3);
}

int runSolver(SearchContext& context, const char* title, SearchMode mode) {
  drawSearchScreen();
  drawScreenTitle(title);
  for (;;) {
    // Each continue below lands here, so no matches or count carry over into the next search.
    resetMatchList();
    char typed[kSolverPatternWidth + 1] = {};
    char expanded[kExpandedPatternRoom] = {};
    drawPatternPrompt();

    const KeyFilter filter = mode == SearchMode::AnagramSearch ? acceptAnagramKey : acceptPatternKey;
    const EditResult ending = editLine(kSolverPatternWidth, typed, filter);
    if (!ending.isAccepted()) return ending.key();

    PatternProblem problem;
    // A continue inside the switch starts the next pass of the outer loop, while break leaves only
    // the switch; Accepted alone reaches the search.
    switch (checkSolverPattern(typed, expanded, mode, &problem)) {
      case SolverPatternCheck::Empty:
        continue;
      case SolverPatternCheck::Malformed:
        showProblemLines(PatternProblemLines(typed, problem).lines());
        continue;
      case SolverPatternCheck::TooLong:
        showProblemLines(kPatternTooLongLines);
        continue;
      case SolverPatternCheck::Accepted:
        break;
    }
    if (searchAndList(context, mode, expanded)) continue;
    // The inner search repeats this pass's mode and expanded pattern. Both are captured by
    // reference, so the callback must not be kept beyond the pass.
    showSearchEndWithRankedViews([&](const Ranking& ranking) {
      return relistWords(context, ranking, [&](const WordLists& lists, const PlacedMatchHandler& take) {
        return searchWordLists(dataFolder(), lists, context, mode, expanded, 0, take);
      });
    });
  }
}

}  // namespace quandry

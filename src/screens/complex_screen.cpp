/*
 * Runs the screen as a loop: clear the list, let the user edit the form, then pass the accepted
 * criteria to the word search or the phrase search, until the form is left without being accepted.
 * One form serves the whole visit, so its entries carry over from search to search. Both searches
 * store their outcome in lastSearchStatus() and close in the same order: the output, the damaged
 * dictionaries, then the end banner with its ranked views, which is left out when the user stopped
 * the listing.
 */
#include "screens/complex_screen.h"

#include "dictionary/subsets.h"
#include "platform/data_folder.h"
#include "screens/complex_form.h"
#include "screens/complex_form_navigation.h"
#include "screens/match_list.h"
#include "screens/problem_box.h"
#include "screens/ranked_views.h"
#include "screens/redirect_dialog.h"
#include "screens/screen_phrase_sink.h"
#include "screens/screen_state.h"
#include "screens/search_screen.h"
#include "search/complex_filters.h"
#include "search/complex_search.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/window.h"

namespace quandry {

namespace {

/// The list, counter and status line as every search starts them.
void prepareForSearch(SearchCriteria& criteria) {
  // The criteria outlive a search, so a flag set by the last one would otherwise still claim built
  // subsets for this one.
  criteria.subsetsBuilt = false;
  resetMatchList();
  clearListArea();
  showSearchingBanner(false);
  drawStatusBar(true);
  eraseMatchCounter();
}

// Lists words four to a row as the engine finds them; a zero from listMatch goes back to the
// engine as false.
void singleWordSearch(SearchContext& context, const SearchCriteria& criteria, SearchMode mode) {
  context.damaged.clear();  // this search's alone
  lastSearchStatus() = searchComplexWords(dataFolder(), context, criteria, mode,
                                          [](const char* word) { return listMatch(word, 4) != 0; });
  showSearchingBanner(false);
  closeOutput();
  showDamagedDictionaries(context);
  if (lastSearchStatus() == SearchOutcome::ListingStopped) return;
  showSearchEndWithRankedViews([&](const Ranking& ranking) {
    return relistWords(context, ranking, [&](const WordLists& lists, const PlacedMatchHandler& take) {
      return searchComplexWords(dataFolder(), lists, context, criteria, mode, take);
    });
  });
}

/// Builds the subsets under the " Analysing Dictionaries" box; false when
/// there is to be no search.
bool buildSubsetsForSearch(SearchContext& context, SearchCriteria& criteria) {
  showSearchingBanner(false);
  useWindowColours(&ColourSet::errorBox);
  Window box;
  openWindow(-1, -1, 2, 24, true, box);
  drawWindowText(box, " Analysing Dictionaries\n      Please Wait");
  const SubsetBuild built = buildSubsets(dataFolder(), context, criteria.source, screenState().subsets);
  // Closed before the outcome is looked at, so no problem message appears over it.
  closeWindow(box);
  if (built == SubsetBuild::NotCreated) {
    showProblemLines(kSubsetNotCreatedLines);
    return false;
  }
  if (built == SubsetBuild::NoFolder) {
    showProblemText(subsetFolderProblemLines());
    return false;
  }
  // The user asked for this, so no message is shown; the caller closes the output and the form
  // returns.
  if (built == SubsetBuild::Aborted) return false;
  criteria.subsetsBuilt = true;
  showSearchingBanner(true);
  return true;
}

void multiWordSearch(SearchContext& context, SearchCriteria& criteria) {
  context.damaged.clear();  // this search's alone, the subsets' dictionaries first
  char remaining[kRemainingLettersRoom] = {};
  preparePhraseSearch(criteria, remaining);
  // This early return passes by the closeOutput below, so it needs its own.
  if (phraseSearchNeedsSubsets(criteria) && !buildSubsetsForSearch(context, criteria)) {
    closeOutput();
    return;
  }
  SearchOutcome outcome;
  {
    // The inner block ends the sink's life before the output is closed and the last progress entry
    // is blanked.
    ScreenPhraseSink sink;
    outcome = runPhraseSearch(dataFolder(), context, criteria, remaining, sink);
  }
  lastSearchStatus() = outcome;
  closeOutput();
  if (lastSearchStatus() != SearchOutcome::ListingStopped) listMatch(" ", 0);  // over the last progress entry
  showDamagedDictionaries(context);
  if (lastSearchStatus() == SearchOutcome::ListingStopped) return;
  const std::string letters = remaining;
  showSearchEndWithRankedViews(
      [&](const Ranking& ranking) { return relistPhrases(context, ranking, criteria, letters); });
}

}  // namespace

KeyCode complexSearchScreen(SearchContext& context, const char* title, SearchMode mode) {
  ComplexForm form;
  drawSearchScreen();
  drawScreenTitle(title);
  for (;;) {
    prepareForSearch(form.criteria);
    drawSearchForm(form);
    const EditResult request = runSearchForm(form);
    if (!request.isAccepted()) return request.key();

    closeWindow(form.window);
    // Checked before the banner goes up, so a refusal has none to take down.
    if (refuseSearchWithoutWordLists(context.host)) {
      closeOutput();  // a refused search ends as every search does
      continue;
    }
    showSearchingBanner(true);
    setCursorShape(CursorShape::NoCursor);
    if (form.criteria.multiWord) {
      multiWordSearch(context, form.criteria);
    } else {
      singleWordSearch(context, form.criteria, mode);
    }
  }
}

}  // namespace quandry

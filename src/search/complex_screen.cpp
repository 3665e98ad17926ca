#include "search/complex_screen.h"

#include "dictionary/subsets.h"
#include "output/output_file.h"
#include "search/complex_filters.h"
#include "search/complex_form.h"
#include "search/complex_search.h"
#include "search/match_list.h"
#include "search/search_criteria.h"
#include "search/search_screen.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/window.h"

namespace quandry {

namespace {

/// Phrases go to the match list in two columns, the phrase being tried as
/// its uncounted progress entry. The entry is drawn only when the screen is
/// about to be looked at: most phrases tried are never seen.
class ScreenPhraseSink final : public PhraseSink {
 public:
  ScreenPhraseSink() {
    setBeforeLook([this] { drawProgress(); });
  }
  ~ScreenPhraseSink() override { setBeforeLook({}); }
  ScreenPhraseSink(const ScreenPhraseSink&) = delete;
  ScreenPhraseSink& operator=(const ScreenPhraseSink&) = delete;

  bool listPhrase(const std::string& text) override {
    progress_.clear();  // the phrase takes the entry's place
    return listMatch(text.c_str(), 2) != 0;
  }
  void showProgress(const std::string& text) override { progress_ = text; }

 private:
  void drawProgress() {
    if (progress_.empty()) return;
    listMatch(progress_.c_str(), 0);
    progress_.clear();
  }

  std::string progress_;
};

/// The list, counter and status line as every search starts them.
void prepareForSearch() {
  searchCriteria().subsetsBuilt = false;
  resetMatchList();
  clearListArea();
  showSearchingBanner(false);
  drawStatusBar(true);
  eraseMatchCounter();
}

void singleWordSearch(SearchMode mode) {
  bool pageStopped = false;
  const WordListOutcome outcome = searchComplexWords(mode, [&](const char* word) {
    if (listMatch(word, 4) != 0) return true;
    pageStopped = true;
    return false;
  });
  lastSearchStatus() = static_cast<int>(outcome.status);
  showSearchingBanner(false);
  closeOutput();
  if (!pageStopped) showSearchEnd();
}

/// Builds the subsets under the " Analysing Dictionaries" box; false when
/// there is to be no search.
bool buildSubsetsForSearch() {
  SearchCriteria& criteria = searchCriteria();
  showSearchingBanner(false);
  useWindowColours(&ColourSet::errorBox);
  Window box;
  openWindow(-1, -1, 24, 2, true, box);
  drawWindowText(box, " Analysing Dictionaries\n      Please Wait");
  const int built = buildSubsets(criteria.source);
  closeWindow(box);
  if (built == kSubsetNotCreated) {
    messageBox(-1, -1, &ColourSet::errorBox, kSubsetNotCreatedLines);
    return false;
  }
  if (built < 0) return false;  // ESC while the subsets were built
  criteria.subsetsBuilt = true;
  showSearchingBanner(true);
  return true;
}

void multiWordSearch() {
  char remaining[kRemainingLettersRoom] = {};
  preparePhraseSearch(remaining);
  if (phraseSearchNeedsSubsets() && !buildSubsetsForSearch()) return;
  PhraseResult result;
  {
    ScreenPhraseSink sink;
    result = runPhraseSearch(remaining, sink);
  }
  lastSearchStatus() = static_cast<int>(result);
  closeOutput();
  if (result == PhraseResult::ListingStopped) return;
  listMatch(" ", 0);  // over the last progress entry
  showSearchEnd();
}

}  // namespace

KeyCode complexSearchScreen(const char* title, SearchMode mode) {
  resetSearchCriteria();
  drawSearchScreen();
  drawScreenTitle(title);
  for (;;) {
    prepareForSearch();
    drawSearchForm();
    const int request = runSearchForm();
    if (request != 1) return request;

    closeWindow(searchFormWindow());
    showSearchingBanner(true);
    setCursorShape(CursorShape::NoCursor);
    if (searchCriteria().multiWord) {
      multiWordSearch();
    } else {
      singleWordSearch(mode);
    }
  }
}

}  // namespace quandry

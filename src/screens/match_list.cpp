#include "screens/match_list.h"

#include <limits>

#include "output/output_file.h"
#include "screens/search_screen.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/line_editor.h"

namespace quandry {
namespace {

struct MatchListState {
  MatchList list;
  SearchOutcome lastSearchStatus = SearchOutcome::Completed;
};

MatchListState state;

}  // namespace

MatchList& matchList() { return state.list; }
SearchOutcome& lastSearchStatus() { return state.lastSearchStatus; }
void resetMatchList() { state = MatchListState{}; }

int listMatch(const char* text, int columns) {
  MatchList& list = state.list;
  const bool counted = columns != 0;
  const int n = counted ? columns : 2;
  const int width = kScreenColumns / n - 5;

  setAttribute(colourSet().searchScreen.attribute());
  if (counted) {
    if (list.matchCount < std::numeric_limits<std::int32_t>::max()) ++list.matchCount;
    moveCursor(60, 3);
    consolePrint("%8ld Matches", static_cast<long>(list.matchCount));
  }
  moveCursor(3 + (list.listColumn % n) * (kScreenColumns / n - 1), list.listRow);
  consolePrint("%-*.*s", width, width, text);
  if (!counted) return 1;

  writeOutputLine(text);
  ++list.listColumn;
  if (list.listColumn % n == 0) ++list.listRow;

  if (list.listRow % kFullPageRow != 0) return 1;
  list.listColumn %= n;
  if (list.listColumn != 0) return 1;
  return pauseList();
}

int pauseList() {
  MatchList& list = state.list;
  if (!outputFileOpen()) {
    showSearchingBanner(false);
    setAttribute(colourSet().statusLine.attribute());
    moveCursor(27, 25);
    consolePrint("-Press a Key to Continue-");
    // Only a key pressed once the message shows answers it.
    while (biosKeyWaiting()) biosTakeKey();
    if (readKey() == Key::Escape) {
      list.listRow = kFirstListRow;
      return 0;
    }
    showSearchingBanner(true);
  }
  list.listRow = kFirstListRow;
  clearListArea();
  return 1;
}

}  // namespace quandry

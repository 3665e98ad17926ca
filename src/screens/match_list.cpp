#include "screens/match_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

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

// The two writes of every match, without a printf each: a phrase search
// lists hundreds of thousands.

/// The count as "%8ld Matches" prints it.
void writeCount(std::int32_t count) {
  char digits[16];
  char* start = std::end(digits);
  std::uint32_t left = static_cast<std::uint32_t>(count < 0 ? -static_cast<std::int64_t>(count) : count);
  do {
    *--start = static_cast<char>('0' + left % 10);
    left /= 10;
  } while (left != 0);
  if (count < 0) *--start = '-';
  const auto length = static_cast<std::size_t>(std::end(digits) - start);
  if (length < 8) consoleWrite(std::string_view("        ", 8 - length));
  consoleWrite(std::string_view(start, length));
  consoleWrite(" Matches");
}

/// The text cut or padded with blanks to the width, as "%-*.*s" prints it.
void writePadded(const char* text, int width) {
  const std::string_view shown(text, ::strnlen(text, static_cast<std::size_t>(width)));
  static constexpr std::string_view kBlanks{"                                                                                "};
  consoleWrite(shown);
  if (shown.size() < static_cast<std::size_t>(width)) {
    consoleWrite(kBlanks.substr(0, std::min(kBlanks.size(), static_cast<std::size_t>(width) - shown.size())));
  }
}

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
    writeCount(list.matchCount);
  }
  moveCursor(3 + (list.listColumn % n) * (kScreenColumns / n - 1), list.listRow);
  writePadded(text, width);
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

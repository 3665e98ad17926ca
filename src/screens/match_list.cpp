#include "screens/match_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

#include "screens/screen_state.h"
#include "screens/search_screen.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/line_editor.h"

namespace quandry {
namespace {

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
  static constexpr std::string_view kBlanks{
      "                                                                                "};
  consoleWrite(shown);
  if (shown.size() < static_cast<std::size_t>(width)) {
    consoleWrite(kBlanks.substr(0, std::min(kBlanks.size(), static_cast<std::size_t>(width) - shown.size())));
  }
}

/// Keeps a counted entry for the next drawListedMatches; false when it is to
/// be drawn now (no deferral, or wider than any kept entry).
bool keepForLater(const char* text, int column, int row, int width) {
  KeptEntries& kept = screenState().matches.kept;
  if (!kept.active || width > kWidestKeptEntry) return false;
  if (kept.count == kept.entries.size()) drawListedMatches();
  KeptEntry& entry = kept.entries[kept.count++];
  entry.column = column;
  entry.row = row;
  entry.width = width;
  const std::size_t length = ::strnlen(text, static_cast<std::size_t>(width));
  std::memcpy(entry.text.data(), text, length);
  entry.text[length] = '\0';
  kept.counterBehind = true;
  return true;
}

/// The list area blanked for the next page, at once or at the next draw.
void startNextPage() {
  KeptEntries& kept = screenState().matches.kept;
  if (!kept.active) {
    clearListArea();
    return;
  }
  kept.count = 0;
  kept.clearDue = true;
}

/// Counts entries; the 32-bit counter stops at its largest value.
void addToCount(MatchList& list, std::size_t entries) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  const std::size_t room = static_cast<std::size_t>(kMost - list.matchCount);
  list.matchCount = entries < room ? list.matchCount + static_cast<std::int32_t>(entries) : kMost;
}

/// Moves the place on past one counted entry in n columns; true when the
/// entry filled the page.
bool passPlace(MatchList& list, int n) {
  ++list.listColumn;
  if (list.listColumn % n == 0) ++list.listRow;
  if (list.listRow % kFullPageRow != 0) return false;
  list.listColumn %= n;
  return list.listColumn == 0;
}

}  // namespace

MatchList& matchList() { return screenState().matches.list; }
SearchOutcome& lastSearchStatus() { return screenState().matches.lastSearchStatus; }
void resetMatchList() {
  MatchListState& state = screenState().matches;
  state.list = MatchList{};
  state.lastSearchStatus = SearchOutcome::Completed;
  state.kept.clearDue = false;
  state.kept.counterBehind = false;
  state.kept.count = 0;
}

int listMatch(const char* text, int columns) {
  MatchList& list = matchList();
  const bool counted = columns != 0;
  const int n = counted ? columns : 2;
  const int width = kScreenColumns / n - 5;
  const int column = 3 + (list.listColumn % n) * (kScreenColumns / n - 1);

  setAttribute(colourSet().searchScreen.attribute());
  if (counted) addToCount(list, 1);
  if (counted && keepForLater(text, column, list.listRow, width)) {
    moveCursor(column + width, list.listRow);  // where drawing it would leave the cursor
  } else {
    drawListedMatches();
    if (counted) {
      moveCursor(60, 3);
      writeCount(list.matchCount);
    }
    moveCursor(column, list.listRow);
    writePadded(text, width);
  }
  if (!counted) return 1;

  screenState().output.writeLine(text);
  return passPlace(list, n) ? pauseList() : 1;
}

int entriesPerPage(int columns) { return (kFullPageRow - kFirstListRow) * columns; }

void passFiledMatches(std::size_t entries, int columns) {
  if (entries == 0) return;
  MatchList& list = matchList();
  KeptEntries& kept = screenState().matches.kept;
  addToCount(list, entries);
  kept.counterBehind = true;
  const auto page = static_cast<std::size_t>(entriesPerPage(columns));
  while (entries != 0) {
    if (list.listColumn == 0 && list.listRow == kFirstListRow && entries >= page) {
      // From a page's start, a page of entries ends at the next page's start.
      entries %= page;
      pauseList();
      continue;
    }
    --entries;
    if (passPlace(list, columns)) pauseList();
  }
  if (!kept.active) drawListedMatches();
}

int pauseList() {
  MatchList& list = matchList();
  if (!screenState().output.isOpen()) {
    showSearchingBanner(false);
    setAttribute(colourSet().statusLine.attribute());
    moveCursor(27, 25);
    consolePrint("-Press a Key to Continue-");
    // Only a key pressed once the message shows answers it.
    drawListedMatches();  // the full page is what the pause shows
    while (biosKeyWaiting()) biosTakeKey();
    if (readSearchPauseKey() == Key::Escape) {
      list.listRow = kFirstListRow;
      return 0;
    }
    showSearchingBanner(true);
  }
  list.listRow = kFirstListRow;
  startNextPage();
  return 1;
}

DeferredMatchDrawing::DeferredMatchDrawing(std::function<void()> alsoBeforeLook) {
  KeptEntries& kept = screenState().matches.kept;
  kept.active = true;
  setBeforeLook([alsoBeforeLook = std::move(alsoBeforeLook)] {
    drawListedMatches();
    if (alsoBeforeLook) alsoBeforeLook();
  });
}

DeferredMatchDrawing::~DeferredMatchDrawing() {
  KeptEntries& kept = screenState().matches.kept;
  setBeforeLook({});
  drawListedMatches();
  kept.active = false;
}

void drawListedMatches() {
  MatchListState& state = screenState().matches;
  KeptEntries& kept = state.kept;
  if (!kept.clearDue && !kept.counterBehind && kept.count == 0) return;
  const int column = cursorColumn();
  const int row = cursorRow();
  const std::uint8_t attribute = currentTextAttribute();
  setAttribute(colourSet().searchScreen.attribute());
  if (kept.clearDue) clearListArea();
  if (kept.counterBehind) {
    moveCursor(60, 3);
    writeCount(state.list.matchCount);
  }
  for (std::size_t i = 0; i < kept.count; ++i) {
    const KeptEntry& entry = kept.entries[i];
    moveCursor(entry.column, entry.row);
    writePadded(entry.text.data(), entry.width);
  }
  kept.clearDue = false;
  kept.counterBehind = false;
  kept.count = 0;
  moveCursor(column, row);
  setAttribute(attribute);
}

}  // namespace quandry

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/terminal.h"
#include "search/search_outcome.h"

/// The paged list of matches on a search screen: where the next entry goes,
/// the running count at (60, 3), the copy to the output file, the full-page pause.
namespace quandry {

struct MatchList {
  std::int32_t matchCount = 0;  // matches listed in this search
  int listColumn = 0;           // counted entries placed on this page
  int listRow = 5;              // screen row of the next entry, 5 to 24
};

/// First row of the list and the row that means the page is full.
inline constexpr int kFirstListRow = 5;
inline constexpr int kFullPageRow = 24;

// Entries kept back from the cells while a DeferredMatchDrawing lives: at
// most one page, since a finished page is cleared and never shown.
inline constexpr int kWidestKeptEntry = kScreenColumns / 2 - 5;
inline constexpr std::size_t kMostKeptEntries = (kFullPageRow - kFirstListRow) * 4;

struct KeptEntry {
  int column = 0;
  int row = 0;
  int width = 0;
  std::array<char, kWidestKeptEntry + 1> text{};  // cut to the width, ended by a NUL
};

struct KeptEntries {
  bool active = false;         // a DeferredMatchDrawing lives
  bool clearDue = false;       // a page was finished; the list area is still to be blanked
  bool counterBehind = false;  // the counter in the cells is not the count
  std::size_t count = 0;
  std::array<KeptEntry, kMostKeptEntries> entries{};
};

/// All the match list keeps, which the screens' state holds (screen_state.h).
struct MatchListState {
  MatchList list;
  SearchOutcome lastSearchStatus = SearchOutcome::Completed;
  KeptEntries kept;
};

MatchList& matchList();
/// How the last search ended.
SearchOutcome& lastSearchStatus();
/// An empty list and a lastSearchStatus of Completed, as every search starts.
void resetMatchList();

/// Places one entry: 4 columns for words, 2 for phrases, 0 for the phrase
/// search's progress line (placed like 2, never counted or copied). A counted
/// entry raises the counter and goes whole to the output file when one is
/// open. 1 to go on, 0 when the user pressed ESC at a full page.
int listMatch(const char* text, int columns);

/// The full-page pause (none while the output file is open): 1 to go on, 0 to stop.
int pauseList();

/// The counted entries a full page holds in that many columns.
int entriesPerPage(int columns);

/// Counts entries already written to the output file and moves the list's
/// place past them as listMatch would, drawing none of them: for entries
/// that the page the listing ends on will not show. Only while the output
/// file is open, so that no page pauses.
void passFiledMatches(std::size_t entries, int columns);

/// While one lives, counted entries and the counter are kept in memory and
/// reach the cells only when the screen is about to be looked at (and at a
/// page pause): a fast search does not draw pages nobody sees. Its end draws
/// whatever is still kept back.
class DeferredMatchDrawing {
 public:
  /// Draws the kept entries before every look, then runs alsoBeforeLook.
  explicit DeferredMatchDrawing(std::function<void()> alsoBeforeLook);
  ~DeferredMatchDrawing();
  DeferredMatchDrawing(const DeferredMatchDrawing&) = delete;
  DeferredMatchDrawing& operator=(const DeferredMatchDrawing&) = delete;
};

/// Writes the kept-back page clearing, counter and entries into the cells,
/// leaving cursor and attribute as they were.
void drawListedMatches();

}  // namespace quandry

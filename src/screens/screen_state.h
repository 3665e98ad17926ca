#pragma once

#include "dictionary/subsets.h"
#include "output/output_file.h"
#include "screens/match_list.h"

/// What the screens keep from one screen to the next for the whole run, in
/// one place, so that a test starts from a clean screen with one call.
namespace quandry {

/// The two dialogs that can be opened from inside any field keep each other,
/// and themselves, from opening while one of them is open.
struct DialogFlags {
  bool redirectDialogOpen = false;
  bool userDictionaryDialogOpen = false;
  bool scoreFloorDialogOpen = false;
};

struct ScreenState {
  MatchListState matches;  // the list on the search screen, and how the last search ended
  OutputFile output;       // where the matches of a search are copied, when open
  DialogFlags dialogs;
  SubsetRecord subsets;  // what the dictionary subsets on disk were built for
};

ScreenState& screenState();
/// Every screen's state and the ui's as at start-up (an open output file is
/// closed): where every screen test starts.
void resetScreenState();

}  // namespace quandry

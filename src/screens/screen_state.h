#pragma once

#include "dictionary/subsets.h"
#include "output/output_file.h"

/// What the screens keep from one screen to the next for the whole run, in
/// one place, so that a test starts from a clean screen with one call.
namespace quandry {

struct ScreenState {
  SubsetRecord subsets;  // what the dictionary subsets on disk were built for
  OutputFile output;     // where the matches of a search are copied, when open
};

ScreenState& screenState();
/// Every screen's state as at start-up (an open output file is closed).
void resetScreenState();

}  // namespace quandry

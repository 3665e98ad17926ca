#pragma once

namespace quandry {

/// The result of one search step.
enum class SearchStatus {
  Found = 0,
  NoFile,         // the reader has no open file
  NoMoreWords,    // no further word of this file can match
  Aborted,        // ESC was pressed while the search read
  NotDictionary,  // new search only: the index does not begin with 1560
  EmptyPattern,   // new search only: the pattern is empty
};

/// How the letters of a pattern are placed.
enum class SearchMode {
  PatternSearch = 0,  // letters keep their places
  AnagramSearch = 1,  // letters come in any order
};

}  // namespace quandry

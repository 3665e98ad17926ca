#pragma once

/// How a whole search ended, one type for the solvers' word-list walk and
/// the Complex Search's two searches, as the end-of-search line tells it.
namespace quandry {

enum class SearchOutcome {
  Completed,       // every word list was read
  Aborted,         // the host said stop while a list was read (ESC on the screens)
  ListingStopped,  // the listing ended the search (the user, at a full page)
};

}  // namespace quandry

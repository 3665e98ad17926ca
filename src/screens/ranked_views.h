#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/key_codes.h"
#include "search/ranking.h"
#include "search/search_criteria.h"
#include "search/search_outcome.h"
#include "search/word_ranking.h"

/// Another look at the matches of the search just made, from its end
/// message: F5 lists them again highest score first, F6 longest first
/// (each pressed again: in the search's own order), F7 asks for a score
/// floor. The keys are named on the status line beside the end message.
namespace quandry {

inline constexpr KeyCode kScoreOrderKey = Key::F5;
inline constexpr KeyCode kLongestFirstKey = Key::F6;
inline constexpr KeyCode kScoreFloorKey = Key::F7;

/// The best phrases a ranked view on the screen holds: a few hundred pages.
inline constexpr std::uint64_t kMostRankedPhrasesShown = 20000;

/// The help of the floor's field.
extern const char* const kScoreFloorHelpLines[7];

/// Lists the search's matches again, into a fresh match list, as the
/// ranking has them; how that ended.
using RankedRelisting = std::function<SearchOutcome(const Ranking& ranking)>;

/// The end of a search (showSearchEnd) with the ranked views: while the key
/// that answers the end message is one of the three, the matches are listed
/// again in the view it asks for and the end is shown again; any other key
/// ends it. Nothing more is shown when the user stops a listing at a full page.
void showSearchEndWithRankedViews(const RankedRelisting& relist);

/// The view a key asks for, from the one shown: nullopt for a key that is
/// none of the three, or a floor left unchanged (ESC in its field).
std::optional<Ranking> rankingForKey(KeyCode key, const Ranking& shown);

/// Lists the matches of a single-word search again: `search` searches the
/// word lists it is given (one at a time for a ranking, all of them for the
/// search's own order, exactly as the search first listed them).
SearchOutcome relistWords(SearchContext& context, const Ranking& ranking, const ListMatchSearch& search);

/// Lists the phrases of a phrase search again, from the letters it was
/// made with (the subsets it built are still there); a ranking holds the
/// best kMostRankedPhrasesShown.
SearchOutcome relistPhrases(SearchContext& context, const Ranking& ranking, const SearchCriteria& criteria,
                            const std::string& remaining);

/// Asks for a score floor in a small dialog: the score typed, -1 for an
/// empty field (no floor), nullopt when left with ESC.
std::optional<int> askForScoreFloor();

}  // namespace quandry

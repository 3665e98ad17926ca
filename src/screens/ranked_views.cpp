/*
 * Keeps a finished search open for other views of its matches. The loop in
 * showSearchEndWithRankedViews draws the end message, turns the key that answers it into a new
 * Ranking and has the caller's relisting function run the search again under it. The Ranking lives
 * in that loop, so order and floor build on each other until the loop ends. relistWords and
 * relistPhrases are relistings for single words and for phrases; both go straight to the list when
 * the ranking is not active.
 */
#include "screens/ranked_views.h"

#include <cstdio>
#include <cstdlib>

#include "dictionary/score_file.h"
#include "platform/data_folder.h"
#include "screens/match_list.h"
#include "screens/screen_phrase_sink.h"
#include "screens/screen_state.h"
#include "screens/search_screen.h"
#include "search/complex_search.h"
#include "search/phrase_ranking.h"
#include "search/word_list_scores.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/field_dialog.h"
#include "ui/line_editor.h"

namespace quandry {

const char* const kScoreFloorHelpLines[7] = {
    "Enter the lowest score a word may have",
    "",
    "Every word scores from 0 to 100: the more",
    "common, the higher. Only the words that score",
    "this or more are listed; in a phrase, every",
    "word must. Leave the field empty to list",
    "every word again.",
};

namespace {

constexpr int kStatusRow = 25;
// Either side of the end message and the banner it replaced (columns 29 to 52).
constexpr int kViewColumn = 2;
// Columns 2 to 27. The longest label, "LONGEST FIRST, SCORE 100+", takes 25 of the 26.
constexpr int kViewWidth = 26;
constexpr int kKeysColumn = 53;  // to column 79: console output never writes the last cell
// 27 characters, so from column 53 they end exactly at column 79.
constexpr char kKeysText[] = "F5-SCORE F6-LENGTH F7-FLOOR";

// The floor's dialog, and the field in it.
constexpr int kFloorTop = 9;
constexpr int kFloorLeft = 19;
// 19 + 3 + 18 = column 40, on the dialog's third line of text.
constexpr int kFloorColumn = kFloorLeft + 3 + 18;  // after "Score (0 to 100): "
constexpr int kFloorRow = kFloorTop + 4;
constexpr int kFloorWidth = 3;

// F1 is let through for the field's help; otherwise only digits, so atoi never meets a sign or a
// letter.
bool acceptScoreKey(KeyCode key) { return (key >= '0' && key <= '9') || key == Key::F1; }

/// What the view shown is, beside the end message.
void drawViewLabel(const Ranking& shown) {
  char label[kViewWidth + 1] = "";
  // The search's own order is named only beside a floor; with neither, the label is empty.
  const char* order = shown.order == RankOrder::Score    ? "BY SCORE"
                      : shown.order == RankOrder::Length ? "LONGEST FIRST"
                      : shown.minScore >= 0              ? "AS FOUND"
                                                         : "";
  if (shown.minScore >= 0) {
    std::snprintf(label, sizeof label, "%s, SCORE %d+", order, shown.minScore);
  } else {
    std::snprintf(label, sizeof label, "%s", order);
  }
  moveCursor(kViewColumn, kStatusRow);
  // Padded to the full width, so a shorter or empty label wipes the one before it.
  consolePrint("%-*s", kViewWidth, label);
}

/// The end message with the keys that give the other views, and the key that answers it.
KeyCode endAndReadKey(const Ranking& shown) {
  drawSearchEnd();
  // Set after drawSearchEnd and used for the view label too, which sets no colour itself.
  setAttribute(colourSet().statusLine.attribute());
  moveCursor(kKeysColumn, kStatusRow);
  consolePrint("%s", kKeysText);
  drawViewLabel(shown);
  return readKey();
}

}  // namespace

std::optional<int> askForScoreFloor() {
  // The dialog lasts as long as this call, so each return closes it and a refused score is asked
  // for again in the same box.
  FieldDialog dialog(screenState().dialogs.scoreFloorDialogOpen, kFloorTop, kFloorLeft, 4, 40, &ColourSet::dialogBox,
                     "[F1-Help]        - Score Floor -\n\n Score (0 to 100): ", kScoreFloorHelpLines);
  for (;;) {
    char typed[kFloorWidth + 1] = {};
    moveCursor(kFloorColumn, kFloorRow);
    const EditResult ending = editLine(kFloorWidth, typed, acceptScoreKey);
    if (!ending.isAccepted()) return std::nullopt;
    // -1 means no floor. A typed 0 is a floor of its own, shown as SCORE 0+.
    if (typed[0] == '\0') return -1;
    const int score = std::atoi(typed);
    // Three digits can reach 999; a score over the highest starts the loop again with an empty
    // field.
    if (score <= kHighestScore) return score;
  }
}

std::optional<Ranking> rankingForKey(KeyCode key, const Ranking& shown) {
  Ranking next = shown;
  if (key == kScoreOrderKey || key == kLongestFirstKey) {
    const RankOrder asked = key == kScoreOrderKey ? RankOrder::Score : RankOrder::Length;
    // The key of the order already shown goes back to the found order; the other key switches
    // directly. The floor is kept, as next is a copy of shown.
    next.order = shown.order == asked ? RankOrder::Found : asked;
    return next;
  }
  if (key != kScoreFloorKey) return std::nullopt;
  const std::optional<int> floor = askForScoreFloor();
  if (!floor) return std::nullopt;
  next.minScore = *floor;
  return next;
}

SearchOutcome relistWords(SearchContext& context, const Ranking& ranking, const ListMatchSearch& search) {
  const WordLists lists = findWordLists(dataFolder(), context.host);
  const auto list = [](std::string_view word) {
    // A string_view need not end in a zero, which c_str() supplies.
    const std::string text(word);
    return listMatch(text.c_str(), 4) != 0;
  };
  if (!ranking.active()) {
    // Matches go to the list as they are found, so a refusal from the list has to stop the search
    // itself.
    return search(lists, [&](std::string_view word, const WordPlace&) {
      return list(word) ? MatchAction::Continue : MatchAction::StopSearch;
    });
  }
  return searchRanked(dataFolder(), context, lists, ranking, search, list);
}

SearchOutcome relistPhrases(SearchContext& context, const Ranking& ranking, const SearchCriteria& criteria,
                            const std::string& remaining) {
  SearchOutcome outcome;
  {
    ScreenPhraseSink sink;
    if (!ranking.active()) {
      outcome = runPhraseSearch(dataFolder(), context, criteria, remaining.c_str(), sink);
    } else {
      Ranking shown = ranking;
      if (shown.ranked()) shown.most = kMostRankedPhrasesShown;
      WordListScores scores(dataFolder(), context, findWordLists(dataFolder(), context.host));
      PhraseRanking ranked(shown, PhraseControls{}, scores, sink);
      outcome = runPhraseSearch(dataFolder(), context, criteria, remaining.c_str(), ranked);
      // A full ranking stops the search by itself, which looks the same as the user stopping it.
      // Counting it as completed lets finish() below still run.
      if (ranked.full() && outcome == SearchOutcome::ListingStopped) outcome = SearchOutcome::Completed;
      // The ranked phrases are finished only after a completed search; a false result means the
      // listing was stopped.
      if (outcome == SearchOutcome::Completed && !ranked.finish()) outcome = SearchOutcome::ListingStopped;
    }
  }
  if (outcome != SearchOutcome::ListingStopped) listMatch(" ", 0);  // over the last progress entry
  return outcome;
}

void showSearchEndWithRankedViews(const RankedRelisting& relist) {
  Ranking shown;
  for (;;) {
    const KeyCode key = endAndReadKey(shown);
    // Tested apart from rankingForKey, whose nullopt also stands for ESC in the floor's field,
    // where the loop must go on.
    const bool askedForView = key == kScoreOrderKey || key == kLongestFirstKey || key == kScoreFloorKey;
    if (!askedForView) return;
    const std::optional<Ranking> next = rankingForKey(key, shown);
    if (!next) continue;  // the floor's field left with ESC: the end as it was
    shown = *next;
    // The previous listing, its area and its counter are cleared before the search runs again, so
    // the new matches start from an empty list.
    resetMatchList();
    clearListArea();
    eraseMatchCounter();
    showSearchingBanner(true);
    setCursorShape(CursorShape::NoCursor);
    // Kept in the shared status, so code that runs after the loop sees how the latest listing
    // ended.
    lastSearchStatus() = relist(shown);
    showSearchingBanner(false);
    if (lastSearchStatus() == SearchOutcome::ListingStopped) return;
  }
}

}  // namespace quandry

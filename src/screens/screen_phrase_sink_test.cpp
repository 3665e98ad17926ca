#include "screens/screen_phrase_sink.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "output/output_file.h"
#include "screens/listing_test_support.h"
#include "screens/screen_state.h"
#include "screens/search_screen.h"
#include "screens/solver_test_support.h"
#include "search/ordered_phrases.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::ListingSeen;
using test_support::ScopedTempDir;
using test_support::seenAfterListing;

constexpr int kPhrasesPerPage = 38;
constexpr std::int32_t kMostCount = std::numeric_limits<std::int32_t>::max();

/// The text and the number. Appended, not concatenated: g++ 12 warns
/// wrongly of overlap in "text" + std::to_string(...).
std::string numbered(const char* text, int number) {
  std::string numbered(text);
  numbered += std::to_string(number);
  return numbered;
}

/// Phrases that share their first word in tens, some wider than an entry.
std::string phrase(int i) {
  std::string text = numbered("p", i / 10);
  text += numbered(" q", i);
  text += ' ';
  if (i % 13 == 0) text.append(40, 'x').push_back(' ');
  return text;
}

/// One listing: phrases handed on in batches of these sizes, with a look at
/// the screen after each batch, before and after a progress entry.
struct BatchCase {
  const char* name;
  std::vector<int> batches;
  bool outputFile;
  std::int32_t countBefore = 0;
  int escapeAtPause = 0;  // ESC answers this pause (1 for the first); 0 for none
};

class ScreenPhraseSinkTest : public test_support::SearchScreenTest, public ::testing::WithParamInterface<BatchCase> {
 protected:
  int total() const {
    int phrases = 0;
    for (int size : GetParam().batches) phrases += size;
    return phrases;
  }

  /// The keys the listing reads: one for each full-page pause (none with an
  /// output file) and each look, in the order they come.
  void pushKeys() {
    const BatchCase& c = GetParam();
    int listed = 0;
    int pauses = 0;
    for (int size : c.batches) {
      for (int i = 0; i < size; ++i) {
        if (++listed % kPhrasesPerPage != 0 || c.outputFile) continue;
        terminal.pushKey(++pauses == c.escapeAtPause ? Key::Escape : 'k');
        if (pauses == c.escapeAtPause) return;
      }
      terminal.pushKeys({'k', 'k'});
    }
  }

  /// The listing, and what each hand-over of phrases returned.
  ListingSeen list(bool inBatches, std::vector<bool>& answers) {
    const BatchCase& c = GetParam();
    resetMatchList();
    drawSearchScreen();
    showSearchingBanner(true);
    terminal.screens.clear();
    pushKeys();
    matchList().matchCount = c.countBefore;
    const std::string name = inBatches ? "batches.out" : "one.out";
    if (c.outputFile) {
      EXPECT_TRUE(screenState().output.open(name));
    }
    {
      ScreenPhraseSink sink;
      std::string stored;    // what a segment holds
      std::string previous;  // the phrase stored last
      std::string read;      // the phrase read last
      int next = 0;
      for (int size : c.batches) {
        sink.showProgress(numbered("trying ", next));
        bool going = true;
        if (inBatches) {
          stored.clear();
          for (int i = 0; i < size; ++i) appendPhrase(stored, previous, phrase(next + i));
          PhraseBatch batch(stored, read);
          going = sink.listPhrases(batch);
        } else {
          for (int i = 0; i < size && going; ++i) going = sink.listPhrase(phrase(next + i));
        }
        next += size;
        answers.push_back(going);
        if (!going) break;
        waitForKey();
        sink.showProgress(numbered("now trying ", next));
        waitForKey();
      }
    }
    EXPECT_EQ(terminal.keysLeft(), 0u);
    return seenAfterListing(terminal, c.outputFile ? name : "");
  }
};

TEST_P(ScreenPhraseSinkTest, BatchesShowAndWriteWhatPhrasesOneAtATimeDo) {
  ScopedTempDir dir;
  std::vector<bool> oneAnswers;
  std::vector<bool> batchAnswers;
  const ListingSeen one = list(false, oneAnswers);
  const ListingSeen batches = list(true, batchAnswers);
  expectSameListing(batches, one);
  EXPECT_EQ(batchAnswers, oneAnswers);

  // And what they show is what listing them one by one is meant to show.
  const BatchCase& c = GetParam();
  if (c.escapeAtPause != 0) {
    EXPECT_EQ(oneAnswers.back(), false) << "ESC at the pause stops the listing";
    EXPECT_EQ(one.list.matchCount, c.escapeAtPause * kPhrasesPerPage);
    return;
  }
  const std::int64_t count = std::int64_t{c.countBefore} + total();
  EXPECT_EQ(one.list.matchCount, std::min<std::int64_t>(count, kMostCount));
  if (!c.outputFile) return;
  std::string lines;
  for (int i = 0; i < total(); ++i) lines += phrase(i) + "\r\n";
  EXPECT_EQ(one.file, lines);
}

INSTANTIATE_TEST_SUITE_P(Listings, ScreenPhraseSinkTest,
                         ::testing::Values(BatchCase{"WithinOnePage", {5, 10, 5}, true},
                                           BatchCase{"AcrossPageBoundaries", {37, 1, 39, 76, 40, 7}, true},
                                           BatchCase{"ManyPagesInOneBatch", {1000}, true},
                                           BatchCase{"EndingOnAFullPage", {38, 76}, true},
                                           BatchCase{"EmptyBatchesBetween", {0, 50, 0, 30}, true},
                                           BatchCase{"CountAtItsCap", {60, 200}, true, kMostCount - 100},
                                           BatchCase{"PausesWithoutAFile", {50, 100, 1}, false},
                                           BatchCase{"EscapeAtAPauseStops", {70, 50, 20}, false, 0, 2}),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

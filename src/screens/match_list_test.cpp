/*
 * Lists numbered words on a search screen and checks where the entries, the counter and the
 * full-page pause end up. Entries go in through listMatch or passFiledMatches; results are read
 * from the cells, from matchList() and from the screens saved at key waits. Without an output file
 * a full page waits for a key, so one has to be queued before the entry that fills it; with a file
 * open nothing pauses. The last part runs a listing twice, drawn at once and kept back, and
 * compares what is left to be seen.
 */
#include "screens/match_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "output/output_file.h"
#include "screens/listing_test_support.h"
#include "screens/screen_state.h"
#include "screens/search_screen.h"
#include "screens/solver_test_support.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::attributeAt;
using test_support::ListingSeen;
using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::screenText;
using test_support::seenAfterListing;

std::string word(int i) { return std::string("w").append(std::to_string(i)); }

// Starts with the searching banner on, since a pause erases it and puts it back after the key.
class MatchListTest : public test_support::SearchScreenTest {
 protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    drawSearchScreen();
    showSearchingBanner(true);
  }
  // Lists words 1..count, expecting each call to go on.
  void listWords(int from, int to, int columns = 4) {
    // ASSERT_EQ returns from this helper only, so after a failure the calling test still runs on.
    // A range that fills a page needs a queued key or an open output file.
    for (int i = from; i <= to; ++i) ASSERT_EQ(listMatch(word(i).c_str(), columns), 1) << i;
  }
};

TEST_F(MatchListTest, TheCounterIsRightAlignedInEightColumns) {
  listWords(1, 1);
  EXPECT_EQ(screenText(60, 3, 16), "       1 Matches");
  EXPECT_EQ(attributeAt(60, 3), searchAttribute());
  listWords(2, 12);
  EXPECT_EQ(screenText(60, 3, 16), "      12 Matches");
  EXPECT_EQ(screenText(1, 3, 59), std::string(59, ' ')) << "nothing else on row 3";
}

TEST_F(MatchListTest, WordsFillFourColumnsRowByRow) {
  listWords(1, 6);
  EXPECT_EQ(screenText(3, 5, 15), "w1             ");
  EXPECT_EQ(screenText(22, 5, 15), "w2             ");
  EXPECT_EQ(screenText(41, 5, 15), "w3             ");
  EXPECT_EQ(screenText(60, 5, 15), "w4             ");
  EXPECT_EQ(screenText(3, 6, 15), "w5             ");
  EXPECT_EQ(screenText(22, 6, 15), "w6             ");
  EXPECT_EQ(attributeAt(3, 5), searchAttribute());
  // listColumn runs on across rows until the page is full. The place comes from its remainder: 6 %
  // 4 = 2 puts the next entry at 3 + 2 * 19 = 41.
  EXPECT_EQ(matchList().listColumn, 6);
  EXPECT_EQ(matchList().listRow, 6);
}

// A word gets 80 / 4 - 5 = 15 cells and columns start 19 apart, so the 19 letters lose their last
// four and four blanks remain before the next entry.
TEST_F(MatchListTest, AnEntryIsCutToItsWidthOnScreen) {
  ASSERT_EQ(listMatch("abcdefghijklmnopqrs", 4), 1);
  EXPECT_EQ(screenText(3, 5, 19), "abcdefghijklmno    ");
  ASSERT_EQ(listMatch("next", 4), 1);
  EXPECT_EQ(screenText(22, 5, 4), "next");
}

// Rows 5 to 23 hold 19 * 4 = 76 words. The 76th moves listRow to 24, and listMatch pauses within
// that same call, not at the 77th.
TEST_F(MatchListTest, The76thWordFillsThePageAndPausesAtOnce) {
  listWords(1, 75);
  terminal.pushKey('x');
  EXPECT_EQ(listMatch(word(76).c_str(), 4), 1);

  ASSERT_EQ(terminal.screens.size(), 1u) << "one pause, right after the 76th word";
  EXPECT_EQ(terminal.textAt(0, 60, 23, 15), "w76            ");
  EXPECT_EQ(terminal.textAt(0, 3, 23, 15), "w73            ");
  EXPECT_EQ(terminal.textAt(0, 3, 24, 78), std::string(78, ' ')) << "row 24 stays empty";
  EXPECT_EQ(terminal.textAt(0, 27, 25, 25), "-Press a Key to Continue-");
  EXPECT_EQ(terminal.attributeAt(0, 27, 25), statusAttribute());
  // The banner covers columns 29 to 52 and the pause text 27 to 51, so column 52 is the one banner
  // cell the text leaves uncovered.
  EXPECT_EQ(terminal.attributeAt(0, 52, 25), statusAttribute()) << "the banner was erased";
  EXPECT_EQ(terminal.textAt(0, 60, 3, 16), "      76 Matches");

  // After the key: a cleared list, the banner back, the next word at (3, 5).
  EXPECT_EQ(screenText(1, 5, 80), std::string(80, ' '));
  EXPECT_EQ(screenText(60, 23, 15), std::string(15, ' '));
  EXPECT_EQ(screenText(29, 25, 24), "-Searching Dictionaries-");
  EXPECT_EQ(matchList().listRow, 5);
  EXPECT_EQ(matchList().listColumn, 0);
  listWords(77, 77);
  EXPECT_EQ(screenText(3, 5, 15), "w77            ");
  EXPECT_EQ(screenText(60, 3, 16), "      77 Matches");
}

TEST_F(MatchListTest, EveryPageHoldsSeventySixWords) {
  terminal.pushKeys({'a', 'b', 'c'});
  for (int i = 1; i <= 3 * 76; ++i) listMatch(word(i).c_str(), 4);
  ASSERT_EQ(terminal.screens.size(), 3u);
  EXPECT_EQ(terminal.textAt(1, 3, 5, 15), "w77            ");
  EXPECT_EQ(terminal.textAt(1, 60, 23, 15), "w152           ");
  EXPECT_EQ(terminal.textAt(2, 60, 23, 15), "w228           ");
}

// On ESC pauseList returns 0 before it clears the list area or restores the banner, so page and
// message stay. The row still goes back to 5, and the 76th word was counted before the pause.
TEST_F(MatchListTest, EscapeAtThePauseStopsAndLeavesThePage) {
  listWords(1, 75);
  terminal.pushKey(Key::Escape);
  EXPECT_EQ(listMatch(word(76).c_str(), 4), 0);
  EXPECT_EQ(screenText(60, 23, 15), "w76            ") << "the full page stays";
  EXPECT_EQ(screenText(3, 5, 15), "w1             ");
  EXPECT_EQ(screenText(27, 25, 25), "-Press a Key to Continue-");
  EXPECT_EQ(matchList().listRow, 5);
  EXPECT_EQ(matchList().matchCount, 76);
}

// pauseList shows its message, empties the keyboard buffer and only then reads a key, so that loop
// swallows the ESC and the q, and x is the answer.
TEST_F(MatchListTest, KeysTypedBeforeThePauseAreThrownAway) {
  listWords(1, 75);
  terminal.pushTypeAhead(Key::Escape);
  terminal.pushTypeAhead('q');
  terminal.pushKey('x');
  EXPECT_EQ(listMatch(word(76).c_str(), 4), 1) << "the early ESC does not answer the pause";
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(terminal.textAt(terminal.screens.size() - 1, 27, 25, 25), "-Press a Key to Continue-");
}

// Two columns give 80 / 2 - 5 = 35 cells an entry, starting at 3 and 42, so the 40 characters are
// cut to 35. The 37th entry opens row 5 + 36 / 2 = 23 and the 38th fills the page.
TEST_F(MatchListTest, PhrasesTakeTwoColumnsAndThirtyEightAPage) {
  const std::string longPhrase = "a phrase well beyond thirty five letters";
  ASSERT_EQ(listMatch(longPhrase.c_str(), 2), 1);
  EXPECT_EQ(screenText(3, 5, 38), longPhrase.substr(0, 35) + "   ");
  for (int i = 2; i <= 37; ++i) ASSERT_EQ(listMatch(word(i).c_str(), 2), 1);
  EXPECT_EQ(screenText(42, 5, 35), "w2" + std::string(33, ' '));
  EXPECT_EQ(screenText(3, 23, 3), "w37");
  terminal.pushKey('x');
  EXPECT_EQ(listMatch("w38", 2), 1);
  ASSERT_EQ(terminal.screens.size(), 1u);
  EXPECT_EQ(terminal.textAt(0, 42, 23, 3), "w38");
}

// Zero columns are laid out as two, so after one phrase the progress line lands at column 42.
// listMatch returns before the file write and the move of the place, so the next phrase is drawn
// over it, its padding wiping the rest.
TEST_F(MatchListTest, AProgressLineTakesTheNextPlaceWithoutCountingOrMoving) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("phrases.out"));
  ASSERT_EQ(listMatch("first phrase", 2), 1);
  const MatchList before = matchList();
  ASSERT_EQ(listMatch("progress here", 0), 1);
  EXPECT_EQ(screenText(42, 5, 13), "progress here");
  EXPECT_EQ(screenText(60, 3, 16), "       1 Matches");
  EXPECT_EQ(matchList().matchCount, before.matchCount);
  EXPECT_EQ(matchList().listColumn, before.listColumn);
  EXPECT_EQ(matchList().listRow, before.listRow);
  ASSERT_EQ(listMatch("second", 2), 1);
  EXPECT_EQ(screenText(42, 5, 35), "second" + std::string(29, ' ')) << "overwritten by the next";
  closeOutput();
  EXPECT_EQ(readFile("phrases.out"), "first phrase\r\nsecond\r\n");
}

TEST_F(MatchListTest, WithAnOutputFileThereIsNoPauseAndEveryMatchIsWrittenWhole) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("words.out"));
  std::string expected;
  for (int i = 1; i <= 200; ++i) {
    const std::string text = i == 100 ? "averyveryverylongword" : word(i);
    ASSERT_EQ(listMatch(text.c_str(), 4), 1) << i;
    expected += text + "\r\n";
  }
  EXPECT_TRUE(terminal.screens.empty()) << "no key was read";
  EXPECT_EQ(screenText(60, 3, 16), "     200 Matches");
  // 200 = 2 full pages of 76 and 48 more: rows 5 to 16 of the last page.
  EXPECT_EQ(screenText(3, 5, 15), "w153           ");
  EXPECT_EQ(screenText(60, 16, 15), "w200           ");
  EXPECT_EQ(screenText(1, 17, 80), std::string(80, ' '));
  closeOutput();
  EXPECT_EQ(readFile("words.out"), expected);
}

TEST_F(MatchListTest, FiledMatchesMoveTheCountAndThePlaceAsListedOnesDo) {
  ScopedTempDir dir;
  ASSERT_TRUE(screenState().output.open("words.out"));
  // The list and the counter after five entries and then `count` more.
  const auto after = [&](int columns, int count, bool filed) {
    resetMatchList();
    // Five entries first put the list in mid-page and leave 5 in the counter cells, so an equal
    // counter shows that passFiledMatches redrew it.
    listWords(1, 5, columns);
    if (filed) {
      passFiledMatches(static_cast<std::size_t>(count), columns);
    } else {
      listWords(6, 5 + count, columns);
    }
    return std::make_pair(matchList(), screenText(60, 3, 16));
  };
  for (int columns : {2, 4}) {
    // With 200 more in two columns, 33 finish the first page one by one; of the 167 left, 167 % 38
    // = 15 remain once whole pages are skipped, so both ways end with listColumn 15 and listRow
    // 12.
    for (int count : {1, 37, 38, 39, 76, 77, 200}) {
      const auto [listed, listedCounter] = after(columns, count, false);
      const auto [filed, filedCounter] = after(columns, count, true);
      EXPECT_EQ(filed.matchCount, listed.matchCount) << columns << " columns, " << count;
      EXPECT_EQ(filed.listColumn, listed.listColumn) << columns << " columns, " << count;
      EXPECT_EQ(filed.listRow, listed.listRow) << columns << " columns, " << count;
      EXPECT_EQ(filedCounter, listedCounter) << columns << " columns, " << count;
    }
  }
  EXPECT_TRUE(terminal.screens.empty()) << "no pause with the output file open";
}

TEST_F(MatchListTest, ResetEmptiesTheListAndTheStatus) {
  listWords(1, 9);
  lastSearchStatus() = SearchOutcome::Aborted;
  resetMatchList();
  EXPECT_EQ(matchList().matchCount, 0);
  EXPECT_EQ(matchList().listColumn, 0);
  EXPECT_EQ(matchList().listRow, 5);
  EXPECT_EQ(lastSearchStatus(), SearchOutcome::Completed);
}

/// A listing drawn only at looks must show what one drawn at once shows.
struct KeptListingCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  int columns;
  int entries;
  int lookEvery;  // a key wait after every this many entries
  bool outputFile;
};

class KeptListingTest : public MatchListTest, public ::testing::WithParamInterface<KeptListingCase> {
 protected:
  ListingSeen list(bool kept) {
    const KeptListingCase& c = GetParam();
    resetMatchList();
    drawSearchScreen();
    showSearchingBanner(true);
    terminal.screens.clear();
    // Pauses and looks take keys from one queue: 80 phrases without a file fill 80 / 38 = 2 pages,
    // and a look at every 7th entry adds 11 waits, so 13 keys are queued.
    const int pauses = c.outputFile ? 0 : c.entries / ((kFullPageRow - kFirstListRow) * c.columns);
    for (int i = 0; i < pauses + c.entries / c.lookEvery; ++i) terminal.pushKey('k');
    const std::string name = kept ? "kept.out" : "drawn.out";
    if (c.outputFile) {
      EXPECT_TRUE(screenState().output.open(name));
    }
    {
      // Ends with the block, so its destructor draws what is still kept before seenAfterListing
      // copies the cells.
      std::optional<DeferredMatchDrawing> drawing;
      if (kept) drawing.emplace([] {});
      for (int i = 1; i <= c.entries; ++i) {
        EXPECT_EQ(listMatch(word(i).c_str(), c.columns), 1) << i;
        // A progress line is never kept back: it makes listMatch draw the kept entries first, then
        // itself in the next place.
        if (i % 5 == 0) listMatch("trying", 0);
        if (i % c.lookEvery == 0) waitForKey();
      }
    }
    EXPECT_EQ(terminal.keysLeft(), 0u);
    return seenAfterListing(terminal, c.outputFile ? name : "");
  }
};

TEST_P(KeptListingTest, ShowsWhatDrawingAtOnceShows) {
  ScopedTempDir dir;
  const ListingSeen drawn = list(false);
  const ListingSeen kept = list(true);
  expectSameListing(kept, drawn);
}

// The counts sit on and just past a page of 38, or run over several pages. A lookEvery of 90 lets
// whole pages finish between looks, and 1000 leaves no look within 200 entries.
INSTANTIATE_TEST_SUITE_P(Listings, KeptListingTest,
                         ::testing::Values(KeptListingCase{"OnePhrase", 2, 1, 7, true},
                                           KeptListingCase{"FullPhrasePage", 2, 38, 7, true},
                                           KeptListingCase{"PhrasePageAndOne", 2, 39, 7, true},
                                           KeptListingCase{"PhrasePagesSeldomLooked", 2, 200, 90, true},
                                           KeptListingCase{"PhrasePagesNeverLooked", 2, 200, 1000, true},
                                           KeptListingCase{"WordPages", 4, 200, 7, true},
                                           KeptListingCase{"PhrasePausesWithoutFile", 2, 80, 7, false},
                                           KeptListingCase{"WordPausesWithoutFile", 4, 160, 9, false}),
                         [](const ::testing::TestParamInfo<KeptListingCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quandry

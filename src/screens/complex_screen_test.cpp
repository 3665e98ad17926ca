/*
 * Drives the whole screen with scripted keys against a temporary folder of small dictionaries,
 * then examines the screens captured on the way. Keys are pushed first, run() consumes them until
 * the form is left, and the checks pick a captured wait by the text it showed; the wait after it
 * is usually the form coming back. Shots taken at keyboard polls cover what shows only while a
 * search runs. Expected phrases for the larger word list come from the engine called directly, and
 * the stale-subset tests compare visits before and after a change to the folder.
 */
#include "screens/complex_screen.h"

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dictionary/subsets.h"
#include "output/output_file.h"
#include "platform/data_folder.h"
#include "platform/data_folder_location.h"
#include "platform/dos_files.h"
#include "platform/subset_folder.h"
#include "screens/complex_form.h"
#include "screens/screen_state.h"
#include "screens/solver_test_support.h"
#include "search/complex_filters.h"
#include "search/complex_search.h"
#include "search/letter_pool.h"
#include "search/phrase_test_support.h"
#include "search/search_criteria.h"

namespace quandry {
namespace {

using namespace Key;
using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::writeDictionary;
using test_support::writeFile;
using test_support::writeUserDictionary;
using Screen = std::vector<Cell>;
using Phrases = std::vector<std::string>;

/// The captured screens of each key wait, and also of each keyboard poll
/// (a poll is how the engine looks for ESC while it reads). It can also press
/// ESC at the first poll at which a condition holds.
class PollingTerminal : public test_support::CapturingTerminal {
 public:
  // The shot is taken before the condition is asked, so it shows what stood on the screen when the
  // engine polled. Clearing the condition first makes it fire once only; after that the poll keeps
  // reporting a key until waitKey has handed out the ESC.
  bool keyReady() override {
    if (polled.size() < kPollShotLimit) polled.emplace_back(screenCells(), screenCells() + kScreenCellCount);
    if (escapeWhen && escapeWhen()) {
      escapeWhen = nullptr;
      escapeDue = true;
    }
    return escapeDue || CapturingTerminal::keyReady();
  }
  // A due ESC goes ahead of the pushed keys and leaves them queued, so a script lists only the
  // keys that follow it.
  KeyCode waitKey() override {
    if (escapeDue) {
      escapeDue = false;
      return Escape;
    }
    return CapturingTerminal::waitKey();
  }

  // Bounds the memory a long search can take: later polls still work but are no longer recorded.
  static constexpr std::size_t kPollShotLimit = 400;
  std::vector<Screen> polled;
  // Empty once it has fired, which lets a test prove that the ESC was really pressed.
  std::function<bool()> escapeWhen;
  bool escapeDue = false;
};

// Columns and rows count from 1, as on the screen: column 3 of row 5 is cell (5 - 1) * 80 + 3 - 1
// = 322. Text running past the right edge is cut short, and a zero character reads as a blank.
std::string textOf(const Screen& screen, int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    const std::uint8_t ch = screen[static_cast<std::size_t>((row - 1) * kScreenColumns + c - 1)].character;
    text.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
  }
  return text;
}

// For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text is
// erased. Leading blanks stay.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

/// A list place of the two-column layout: entry n of a page.
std::string phraseAt(const Screen& screen, int n) { return trimmed(textOf(screen, 3 + (n % 2) * 39, 5 + n / 2, 35)); }

/// The count shown at (60, 3), 0 when none is shown.
int countShown(const Screen& screen) {
  // Eight columns hold the right-aligned number alone: "       4 Matches" gives "       4", and
  // stoi skips the blanks in front.
  const std::string text = trimmed(textOf(screen, 60, 3, 8));
  return text.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(text);
}

// Each test writes its dictionaries, pushes its keys, calls run() and then reads the captured
// waits by index. The indexes go on counting over several runs in one test unless the captures are
// cleared.
class ComplexScreenTest : public test_support::SearchScreenTest {
 protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    attachTerminal(&screen);
  }
  void TearDown() override {
    // Some tests make a subset file read-only; this gives the write permission back. The result is
    // ignored, as the files need not exist.
    for (const char* name : {"master.{}", "words.{}"}) ::chmod(name, 0644);
    SearchScreenTest::TearDown();
  }

  void keys(std::initializer_list<KeyCode> list) { screen.pushKeys(list); }
  void text(const char* typed) { screen.pushText(typed); }
  // Returns only when the form is left, so a script has to end with ESC or a jump key given to the
  // form.
  KeyCode run() { return complexSearchScreen(context, kComplexSearchTitle, SearchMode::PatternSearch); }

  std::string at(std::size_t wait, int column, int row, int length) const {
    return screen.textAt(wait, column, row, length);
  }
  std::vector<std::size_t> waitsWith(int row, const std::string& what) const {
    std::vector<std::size_t> waits;
    for (std::size_t i = 0; i < screen.screens.size(); ++i) {
      if (screen.textAt(i, 1, row, kScreenColumns).find(what) != std::string::npos) waits.push_back(i);
    }
    return waits;
  }
  // The last such wait, so after several searches it is the latest one. It throws when there is
  // none, because an index made up for that case would send the later checks to a wrong screen.
  std::size_t waitWith(int row, const std::string& what) const {
    const std::vector<std::size_t> waits = waitsWith(row, what);
    if (waits.empty()) throw std::runtime_error("no wait showed " + what);
    return waits.back();
  }
  bool anyWaitShows(const std::string& what) const {
    for (std::size_t i = 0; i < screen.screens.size(); ++i) {
      if (screen.showed(i, what)) return true;
    }
    return false;
  }
  /// The phrases the engine finds for the criteria, without a screen.
  static Phrases phrasesFor(const char* pattern, const char* source, bool useAll) {
    // This route never calls buildSubsets, so the expected phrases are reached without the subset
    // step that the screen goes through. The dictionaries must be in place before the call, and
    // both texts must fit the criteria's fields.
    SearchCriteria criteria;
    std::strcpy(criteria.pattern, pattern);
    std::strcpy(criteria.source, source);
    std::strcpy(criteria.sourceLetters, source);
    vowelsFirst(criteria.sourceLetters);
    criteria.useAllSource = useAll;
    char remaining[kRemainingLettersRoom] = {};
    preparePhraseSearch(criteria, remaining);
    test_support::CollectingSink sink;
    test_support::TestContext test;
    runPhraseSearch(diskFolder(), test.context, criteria, remaining, sink);
    return sink.phrases;
  }

  /// One visit of the screen with one "* *" search of the Source, Use All
  /// Source on: the phrases of its one page.
  Phrases searchOnce(const char* source) {
    // Without this, the completed page of an earlier visit would be collected again.
    screen.screens.clear();
    text("* *");
    keys({Enter});
    text(source);
    // Enter moves to Use All Source and the blank switches it on; F10 starts the search, 'x'
    // answers the end banner and Escape leaves the form.
    keys({Enter, ' ', F10, 'x', Escape});
    run();
    Phrases listed;
    for (std::size_t i = 0; i < screen.screens.size(); ++i) {
      if (!screen.showed(i, "-Search Completed-")) continue;
      // A page has 38 places, 19 rows of two, the last at column 42 of row 23. Reading stops at
      // the first empty place, and the blank that trimming took off is put back so that the result
      // compares equal to the engine's phrases.
      for (int n = 0; n < 38 && !phraseAt(screen.screens[i], n).empty(); ++n) {
        listed.push_back(phraseAt(screen.screens[i], n) + " ");
      }
    }
    return listed;
  }

  ScopedTempDir dir;
  PollingTerminal screen;
};

TEST_F(ComplexScreenTest, DrawsTheTitleAndLeavesWithEscOrAJumpKey) {
  keys({Escape});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(at(0, 1, 1, 48), "[F1-HELP]                     - Complex Search -");
  // The title is 18 characters long and ends at column 48, so it starts at column 31.
  EXPECT_EQ(screen.attributeAt(0, 31, 1), statusAttribute());
  EXPECT_EQ(at(0, 11, 6, 13), " SEARCH DATA:") << "the form is up";
  EXPECT_EQ(at(0, 62, 25, 14), "NO OUTPUT FILE");

  keys({AltA});
  EXPECT_EQ(run(), AltA);
  // A jump key works from a later field too, with a pattern already typed.
  keys({'*', Enter, AltP});
  EXPECT_EQ(run(), AltP);
}

// Of the three-letter words, ate, eat, tea and eta pass. The excluded s drops sat and set, the
// Source lacks the n of tan and the o of toe, and its single e is not enough for tee. The
// pattern's length drops tease and tsar.
TEST_F(ComplexScreenTest, ASingleWordSearchAppliesSourceIncludeAndExcludeInFourColumns) {
  writeDictionary("master.lex", {"ate", "eat", "sat", "set", "tan", "tea", "tee", "toe", "tease"});
  writeUserDictionary("quandry.usr", {"eta", "tsar"});
  text("???");
  keys({Enter});
  text("teas");
  keys({Enter});
  text("t");
  keys({Enter});
  text("s");
  keys({F10, 'x', Escape});
  EXPECT_EQ(run(), 0);

  const std::size_t end = waitWith(25, "-Search Completed-");
  EXPECT_EQ(at(end, 3, 5, 15), "ate            ");
  EXPECT_EQ(at(end, 22, 5, 15), "eat            ");
  EXPECT_EQ(at(end, 41, 5, 15), "tea            ");
  EXPECT_EQ(at(end, 60, 5, 15), "eta            ") << "the user dictionary comes last";
  // The fifth place is empty, so nothing was listed beyond the four.
  EXPECT_EQ(at(end, 3, 6, 15), std::string(15, ' '));
  EXPECT_EQ(at(end, 60, 3, 16), "       4 Matches");
  EXPECT_EQ(at(end, 33, 25, 18), "-Search Completed-");
  EXPECT_EQ(screen.attributeAt(end, 3, 5), searchAttribute());

  // The form comes back with every entry, the list and the counter gone.
  const std::size_t form = end + 1;
  EXPECT_EQ(at(form, 22, 8, 4), "??? ");
  EXPECT_EQ(at(form, 22, 10, 5), "teas ");
  EXPECT_EQ(at(form, 13, 12, 10), "Include [t");
  EXPECT_EQ(at(form, 13, 14, 10), "Exclude [s");
  EXPECT_EQ(at(form, 60, 3, 20), std::string(20, ' '));
  EXPECT_EQ(at(form, 1, 20, 80), std::string(80, ' '));
  EXPECT_EQ(at(form, 1, 1, 12), "[F1-HELP]   ");
}

// The capital T allows tat and tet, while the single small e refuses tee, which leaves five of the
// six words. The form must still show the capital, unlike after a phrase search, which leaves the
// Source lower-cased.
TEST_F(ComplexScreenTest, ASourceWithCapitalsStaysAsTypedAfterASingleWordSearch) {
  writeDictionary("master.lex", {"ate", "eat", "tat", "tea", "tee", "tet"});
  text("???");
  keys({Enter});
  text("Tea");
  keys({F10, 'x', Escape});
  run();
  const std::size_t end = waitWith(25, "-Search Completed-");
  // An upper-case Source letter serves any number of times, a lower-case one once.
  EXPECT_EQ(at(end, 41, 5, 15), "tat            ");
  EXPECT_EQ(at(end, 60, 5, 15), "tea            ");
  EXPECT_EQ(at(end, 3, 6, 15), "tet            ");
  EXPECT_EQ(at(end, 60, 3, 16), "       5 Matches");
  EXPECT_EQ(at(end + 1, 22, 10, 4), "Tea ");
}

// With all six letters to be used, only rag together with den or end fits, and each pair counts in
// both orders: 2 * 2 = 4 phrases. The word garden alone uses every letter but does not fill a
// two-word pattern.
TEST_F(ComplexScreenTest, AMultiWordSearchListsPhrasesInTwoColumnsAndBringsTheFormBack) {
  writeDictionary("master.lex", {"a", "den", "end", "rag", "garden"});
  text("* *");
  keys({Enter});
  text("GarDen");
  keys({Enter, ' ', F10, 'x', Escape});
  EXPECT_EQ(run(), 0);

  const std::size_t end = waitWith(25, "-Search Completed-");
  EXPECT_EQ(at(end, 3, 5, 39), "den rag" + std::string(32, ' '));
  EXPECT_EQ(at(end, 42, 5, 35), "end rag" + std::string(28, ' '));
  EXPECT_EQ(at(end, 3, 6, 35), "rag den" + std::string(28, ' '));
  EXPECT_EQ(at(end, 42, 6, 35), "rag end" + std::string(28, ' '));
  EXPECT_EQ(at(end, 3, 7, 35), std::string(35, ' ')) << "the last progress entry is blanked";
  EXPECT_EQ(at(end, 60, 3, 16), "       4 Matches");
  EXPECT_EQ(screenState().subsets.source, "garden") << "built from the lower-cased Source";

  // The Source shows lower-cased, the switches as they were.
  const std::size_t form = end + 1;
  EXPECT_EQ(at(form, 22, 8, 4), "* * ");
  EXPECT_EQ(at(form, 22, 10, 7), "garden ");
  EXPECT_EQ(at(form, 13, 12, 19), "Use All Source: [X]");
  EXPECT_EQ(at(form, 13, 14, 20), "No Permutations: [ ]");
  EXPECT_EQ(at(form, 3, 5, 7), "       ");
  EXPECT_EQ(at(form, 60, 3, 20), std::string(20, ' '));
}

// While the search runs, the place after the counted phrases holds the one being tried. With 2
// counted, places 0 and 1 must already show the first two expected phrases, and place 2 is read as
// progress.
TEST_F(ComplexScreenTest, TheProgressEntryStandsUncountedAtTheNextPlace) {
  writeDictionary("master.lex", test_support::smallRealWordList());
  const Phrases expected = phrasesFor("* *", "slighter", true);
  ASSERT_FALSE(expected.empty());
  // The checks use a phrase's number as its place on the page, which holds for the first page
  // only.
  ASSERT_LT(expected.size(), 38u) << "one page";
  text("* *");
  keys({Enter});
  text("slighter");
  keys({Enter, ' ', F10, 'x', Escape});
  run();

  const std::size_t end = waitWith(25, "-Search Completed-");
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(phraseAt(screen.screens[end], static_cast<int>(n)) + " ", expected[n]);
  }
  std::vector<std::string> progress;
  for (const Screen& shot : screen.polled) {
    // Shots from the form, the subset build and the end of the search are passed over by their
    // status line.
    if (textOf(shot, 29, 25, 24) != "-Searching Dictionaries-") continue;
    const int counted = countShown(shot);
    for (int n = 0; n < counted; ++n) ASSERT_EQ(phraseAt(shot, n) + " ", expected[static_cast<std::size_t>(n)]);
    const std::string entry = phraseAt(shot, counted);
    // Equal neighbours count once, so two entries mean that the text really changed between polls.
    if (!entry.empty() && (progress.empty() || progress.back() != entry)) progress.push_back(entry);
  }
  EXPECT_GE(progress.size(), 2u) << "the entry moves while the search runs";
}

// The box is gone before the next key wait, so it can be seen only in the shots taken at the polls
// of the build.
TEST_F(ComplexScreenTest, AnalysingDictionariesShowsWhileTheSubsetsAreBuilt) {
  writeDictionary("master.lex", test_support::smallRealWordList());
  text("* *");
  keys({Enter});
  text("slighter");
  keys({Enter, ' ', F10, 'x', Escape});
  run();

  bool boxSeen = false;
  for (const Screen& shot : screen.polled) {
    if (textOf(shot, 29, 12, 23) != " Analysing Dictionaries") continue;
    // Without this flag the test would pass when no shot caught the box at all.
    boxSeen = true;
    EXPECT_EQ(textOf(shot, 29, 13, 17), "      Please Wait");
    // The index is column 31 of row 12, a cell inside the box's text.
    EXPECT_EQ(shot[(12 - 1) * 80 + 30].attribute, errorAttribute());
    EXPECT_EQ(textOf(shot, 29, 25, 24), std::string(24, ' ')) << "no banner under the box";
  }
  EXPECT_TRUE(boxSeen);
  const std::size_t end = waitWith(25, "-Search Completed-");
  EXPECT_FALSE(screen.showed(end, "Analysing")) << "the box is closed";
  EXPECT_EQ(readFile("master.{}").size() > 1560, true);
}

// The build has to replace words.{}, and its mode forbids writing. The search must end at the
// message, leave the old file's content alone and record no subset source, so that nothing later
// takes the subsets as built.
TEST_F(ComplexScreenTest, ASubsetFileThatCannotBeCreatedIsReportedAndNothingIsSearched) {
  writeDictionary("words.lex", {"a", "den", "end", "rag", "garden"});
  writeFile("words.{}", "left from before");
  ASSERT_EQ(::chmod("words.{}", 0444), 0);
  text("* *");
  keys({Enter});
  text("garden");
  keys({F10, 'x', Escape});
  EXPECT_EQ(run(), 0);

  const std::size_t box = waitWith(11, "Unable to create file for Dictionary Subset");
  // The row may hold blanks and the box's vertical border character, but no text.
  EXPECT_EQ(trimmed(at(box, 1, 12, 80)).find_first_not_of(" \xB3"), std::string::npos) << "an empty line";
  EXPECT_TRUE(screen.showed(box, "Please check that files of type '.{}' have not"));
  EXPECT_TRUE(screen.showed(box, "been set to 'READ ONLY'"));
  EXPECT_FALSE(screen.showed(box, "Analysing")) << "the box was closed first";
  EXPECT_FALSE(anyWaitShows("-Search Completed-"));
  EXPECT_FALSE(anyWaitShows("-Search Aborted-"));
  EXPECT_EQ(at(box + 1, 22, 8, 4), "* * ") << "the form is back";
  EXPECT_EQ(readFile("words.{}"), "left from before");
  EXPECT_EQ(screenState().subsets.source, "");
}

TEST_F(ComplexScreenTest, APrivateSubsetFolderThatCannotBeMadeIsNamedWithWhy) {
  writeDictionary("words.lex", {"a", "den", "end", "rag", "garden"});
  const std::string missing = dir.path() + "/missing";
  const char* saved = std::getenv("TMPDIR");
  // Copied at once, since setenv may make the pointer from getenv invalid.
  const std::string before = saved != nullptr ? saved : "";
  ::setenv("TMPDIR", missing.c_str(), 1);
  usePrivateSubsetFolder();
  text("* *");
  keys({Enter});
  text("garden");
  keys({F10, 'x', Escape});
  run();
  // The folder choice and TMPDIR belong to the whole process. Both are put back before the first
  // check, because waitWith throws when it finds nothing and would leave them changed for later
  // tests.
  resetSubsetFolder();
  if (saved != nullptr) {
    ::setenv("TMPDIR", before.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }

  const std::size_t box = waitWith(11, "Quandry was unable to make a folder for the");
  EXPECT_TRUE(screen.showed(box, "Dictionary Subsets in"));
  // A long temporary path is shortened to fit the box, so the expected text is shortened in the
  // same way.
  EXPECT_TRUE(screen.showed(box, shortenedPath(missing, kBoxTextLimit)));
  EXPECT_TRUE(screen.showed(box, "(No such file or directory)"));
  EXPECT_FALSE(anyWaitShows("-Search Completed-"));
}

TEST_F(ComplexScreenTest, EscWhileTheSubsetsAreBuiltBringsTheFormBackWithoutAMessage) {
  writeDictionary("master.lex", test_support::smallRealWordList());
  // Looks at the live screen rather than the recorded shots, so the ESC falls at the first poll
  // with the box up.
  screen.escapeWhen = [] {
    return textOf(Screen(screenCells(), screenCells() + kScreenCellCount), 29, 12, 23) == " Analysing Dictionaries";
  };
  text("* *");
  keys({Enter});
  text("stranger");
  // No 'x' is pushed: if a message did appear, it would use up the Escape meant for leaving the
  // form.
  keys({F10, Escape});
  EXPECT_EQ(run(), 0);

  // An empty condition shows that it fired, and a cleared escapeDue shows that the key was taken.
  ASSERT_FALSE(screen.escapeDue || screen.escapeWhen) << "ESC was pressed during the build";
  EXPECT_FALSE(anyWaitShows("-Search Completed-"));
  EXPECT_FALSE(anyWaitShows("-Search Aborted-"));
  const std::size_t form = screen.screens.size() - 1;
  EXPECT_EQ(at(form, 22, 8, 4), "* * ");
  EXPECT_EQ(at(form, 22, 10, 9), "stranger ");
  EXPECT_EQ(at(form, 3, 20, 10), std::string(10, ' ')) << "no phrase was listed";
  EXPECT_EQ(screenState().subsets.source, "") << "the build did not complete";
}

// ESC seen while the engine reads ends in the aborted banner, which waits for a key. This differs
// from ESC during the subset build and from ESC at a full page, where the form returns without
// one.
TEST_F(ComplexScreenTest, EscDuringThePhraseSearchEndsWithSearchAborted) {
  writeDictionary("master.lex", test_support::smallRealWordList());
  screen.escapeWhen = [] { return !screenState().subsets.source.empty(); };  // once the subsets are built
  text("!");
  keys({Enter});
  text("stranger");
  keys({F10, 'x', Escape});
  EXPECT_EQ(run(), 0);

  const std::size_t end = waitWith(25, "-Search Aborted-");
  EXPECT_EQ(at(end, 33, 25, 16), "-Search Aborted-");
  EXPECT_EQ(at(end + 1, 22, 8, 2), "! ") << "a key brings the form back";
  // The dictionaries opened for the search must be closed on this way out as well.
  EXPECT_EQ(context.openReaders, 0);
}

TEST_F(ComplexScreenTest, EscDuringASingleWordSearchEndsWithSearchAborted) {
  writeDictionary("master.lex", test_support::smallRealWordList());
  // True at the first poll, so the search is broken off as soon as it looks for a key.
  screen.escapeWhen = [] { return true; };
  text("*q*");  // no word matches, so no page fills before the first poll
  keys({F10, 'x', Escape});
  run();
  EXPECT_EQ(at(waitWith(25, "-Search Aborted-"), 33, 25, 16), "-Search Aborted-");
}

TEST_F(ComplexScreenTest, EscAtAFullPageOfPhrasesBringsTheFormBackAtOnce) {
  writeDictionary("master.lex", test_support::smallRealWordList());
  text("!");
  keys({Enter});
  text("stranger");
  // The first Escape answers the pause at the full page and the second leaves the form, so an
  // unexpected end banner would use up a key and show in the count of waits.
  keys({F10, Escape, Escape});
  EXPECT_EQ(run(), 0);

  const std::size_t pause = waitWith(25, "-Press a Key to Continue-");
  EXPECT_EQ(at(pause, 60, 3, 16), "      38 Matches");
  EXPECT_NE(phraseAt(screen.screens[pause], 37), "") << "38 phrases fill the page";
  EXPECT_FALSE(anyWaitShows("-Search Completed-"));
  EXPECT_FALSE(anyWaitShows("-Search Aborted-"));
  // The pause and the form's wait are the last two, which leaves no room for a banner between
  // them.
  EXPECT_EQ(pause + 2, screen.screens.size()) << "the next wait is the form's";
  EXPECT_EQ(at(pause + 1, 22, 8, 2), "! ");
  EXPECT_EQ(context.openReaders, 0);
}

// The list has 4 * 26 = 104 words, and a page of four columns and 19 rows holds 76. After the 52
// words under a and b, the 76th is the 24th under c, which is cxx, and it stands in the last
// place, column 60 of row 23.
TEST_F(ComplexScreenTest, EscAtAFullPageInTheUserDictionaryEndsTheWordSearchAtOnce) {
  std::vector<std::string> words;
  for (char a = 'a'; a <= 'd'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) words.push_back(std::string{a, b, 'x'});
  }
  writeUserDictionary("quandry.usr", words);
  keys({'*', F10, Escape, Escape});
  EXPECT_EQ(run(), 0);
  const std::size_t pause = waitWith(25, "-Press a Key to Continue-");
  EXPECT_EQ(at(pause, 60, 3, 16), "      76 Matches");
  EXPECT_EQ(at(pause, 60, 23, 3), "cxx");
  EXPECT_FALSE(anyWaitShows("-Search Completed-"));
  EXPECT_FALSE(anyWaitShows("-Search Aborted-"));
  EXPECT_EQ(pause + 2, screen.screens.size());
}

// Both kinds of search are refused within one visit, so the loop must also return to a usable form
// after the first refusal.
TEST_F(ComplexScreenTest, NoWordListsGiveABoxNamingTheFolderAndTheFormBack) {
  text("* *");
  keys({Enter});
  text("tea");
  keys({F10, 'x', F3});
  text("*");
  keys({F10, 'x', Escape});
  run();
  EXPECT_TRUE(waitsWith(25, "-Search Completed-").empty());
  std::vector<std::size_t> boxes;
  for (std::size_t i = 0; i < screen.screens.size(); ++i) {
    if (screen.showed(i, "Quandry was unable to find a dictionary.")) boxes.push_back(i);
  }
  ASSERT_EQ(boxes.size(), 2u) << "one for the phrase search, one for the word search";
  for (std::size_t box : boxes) {
    const std::pair<int, int> folder = screen.find(box, dir.path());
    ASSERT_NE(folder.first, 0) << dir.path();
    EXPECT_EQ(screen.attributeAt(box, folder.first, folder.second), errorAttribute());
    EXPECT_TRUE(screen.showed(box + 1, "  Pattern [")) << "the form comes back";
  }
  // The refusal comes before the build, so no subset file may be left behind.
  EXPECT_FALSE(fileExistsIgnoringCase("master.{}"));
}

// Three searches that end at different points before any listing, each with an output file opened
// from the form. The first two need a folder without word lists, so the dictionary is written only
// after them.
TEST_F(ComplexScreenTest, ASearchRefusedBeforeItStartsClosesTheOutputFile) {
  setFieldDialogs(redirectOutput, nullptr);
  const auto refusedSearch = [this](const char* pattern, const char* source) {
    keys({AltF});
    text("x.out");
    keys({Enter});
    text(pattern);
    keys({Enter});
    text(source);
    keys({F10, 'x', Escape});  // the box, then away: ESC alone leaves a file open
    run();
    EXPECT_FALSE(screenState().output.isOpen()) << pattern << " " << source;
    EXPECT_EQ(readFile("x.out"), "");
    // Removed so that each round opens a new file and its emptiness says something about that
    // round.
    std::remove("x.out");
  };
  refusedSearch("*", "");     // no word lists: the word search is refused
  refusedSearch("* *", "a");  // and the phrase search
  writeDictionary("words.lex", {"a", "den", "end", "rag", "garden"});
  writeFile("words.{}", "left from before");
  ASSERT_EQ(::chmod("words.{}", 0444), 0);
  refusedSearch("* *", "garden");  // a subset that cannot be made
}

// The switches last from search to search within a visit, but each visit makes a new form, so
// nothing typed earlier may show in the second run.
TEST_F(ComplexScreenTest, ComingBackGivesAnEmptyFormWithBothSwitchesOff) {
  writeDictionary("master.lex", {"a", "den", "end", "rag", "garden"});
  text("* *");
  keys({Enter});
  text("garden");
  keys({Enter, ' ', Enter, ' ', F10, 'x', Escape});
  EXPECT_EQ(run(), 0);
  const std::size_t form = waitWith(25, "-Search Completed-") + 1;
  EXPECT_EQ(at(form, 13, 12, 19), "Use All Source: [X]");
  EXPECT_EQ(at(form, 13, 14, 20), "No Permutations: [X]");

  // The number of waits so far is the index of the next run's first wait.
  const std::size_t first = screen.screens.size();
  text("* *");
  keys({Enter, Escape});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(at(first, 22, 8, 35), std::string(35, ' '));
  EXPECT_EQ(at(first, 22, 10, 40), std::string(40, ' '));
  EXPECT_EQ(at(first, 13, 12, 25), "Include [               ]");
  // The switches take the place of Include and Exclude once the pattern has several words, so they
  // are read from the last wait, after "* *" was entered.
  const std::size_t source = screen.screens.size() - 1;
  EXPECT_EQ(at(source, 13, 12, 19), "Use All Source: [ ]");
  EXPECT_EQ(at(source, 13, 14, 20), "No Permutations: [ ]");
}

TEST_F(ComplexScreenTest, TheOutputFileTakesEachPhraseWithABlankAfterEveryWord) {
  writeDictionary("master.lex", {"a", "den", "end", "rag", "garden"});
  setFieldDialogs(redirectOutput, nullptr);
  keys({AltF});
  text("phrases.out");
  keys({Enter});
  text("* *");
  keys({Enter});
  text("garden");
  keys({Enter, ' ', F10, 'x', Escape});
  run();
  // The screen checks trim the blank after the last word; in the file it must be there, before the
  // carriage return and line feed.
  EXPECT_EQ(readFile("phrases.out"), "den rag \r\nend rag \r\nrag den \r\nrag end \r\n");
  EXPECT_FALSE(screenState().output.isOpen()) << "closed after the search";
}

// Only one key stands before the final Escape, so with an output file open the listing must run
// through its full pages without waiting. The file takes every phrase in the engine's order, while
// the screen keeps the last page.
TEST_F(ComplexScreenTest, AThreadedSearchWritesEveryPhraseToTheFileAndShowsItsLastPage) {
  writeDictionary("master.lex", test_support::smallRealWordList());
  const Phrases expected = phrasesFor("!", "treasonal", false);
  ASSERT_GT(expected.size(), 3u * 38u) << "several pages";
  setFieldDialogs(redirectOutput, nullptr);
  keys({AltF});
  text("phrases.out");
  keys({Enter});
  text("!");
  keys({Enter});
  text("treasonal");
  keys({F10, 'x', Escape});
  run();

  std::string lines;
  for (const std::string& phrase : expected) lines += phrase + "\r\n";
  EXPECT_EQ(readFile("phrases.out"), lines);
  const Screen& end = screen.screens[waitWith(25, "-Search Completed-")];
  EXPECT_EQ(countShown(end), static_cast<int>(expected.size()));
  // The number of phrases on the full pages: for 120 phrases, 120 / 38 gives 3, so the last page
  // starts at phrase 114 and its 6 phrases fill places 0 to 5. Place 6 must then be blank.
  const std::size_t lastPage = (expected.size() / 38) * 38;
  for (std::size_t n = lastPage; n < expected.size(); ++n) {
    EXPECT_EQ(phraseAt(end, static_cast<int>(n - lastPage)) + " ", expected[n]) << n;
  }
  EXPECT_EQ(phraseAt(end, static_cast<int>(expected.size() - lastPage)), "") << "the last progress entry is blanked";
}

/// A change to the data folder after a phrase search.
struct FolderChange {
  // Also serves as the end of the test's name, where the test framework takes only letters, digits
  // and underscores.
  const char* name;
  // A plain function pointer, so the lambdas given for it cannot capture anything.
  void (*change)();
};

// The test framework finds this by its name and prints it in failure messages instead of the
// struct's bytes.
void PrintTo(const FolderChange& change, std::ostream* os) { *os << change.name; }

/// Every other word of the list, from the `from`th on.
std::vector<std::string> everyOther(std::size_t from) {
  // Starting at 0 and at 1 gives the two halves of the list, so each differs from the full
  // dictionary. A start past the end gives an empty list.
  const std::vector<std::string> all = test_support::smallRealWordList();
  std::vector<std::string> some;
  for (std::size_t i = from; i < all.size(); i += 2) some.push_back(all[i]);
  return some;
}

class StaleSubsetTest : public ComplexScreenTest, public ::testing::WithParamInterface<FolderChange> {};

// Repeating the Source is the case in which subsets from the first visit look as if they still
// fit. The first comparison proves the starting point, and the expected phrases are worked out
// again after the change, so a second search that relied on old subsets would differ wherever the
// change matters.
TEST_P(StaleSubsetTest, TheNextSearchWithTheSameSourceEqualsAFreshOne) {
  writeDictionary("master.lex", test_support::smallRealWordList());
  const Phrases before = searchOnce("slighter");
  ASSERT_EQ(before, phrasesFor("* *", "slighter", true));
  GetParam().change();
  const Phrases fresh = phrasesFor("* *", "slighter", true);
  EXPECT_EQ(searchOnce("slighter"), fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaleSubsetTest,
    ::testing::Values(FolderChange{"SubsetDeleted", [] { ::unlink("master.{}"); }},
                      FolderChange{"SubsetReplacedByALink",
                                   [] {
                                     // The link leads to half of the words, so a search that read
                                     // through it would list from a different set than the
                                     // dictionary's.
                                     writeDictionary("other", everyOther(0));
                                     ::unlink("master.{}");
                                     [[maybe_unused]] int r = ::symlink("other", "master.{}");
                                   }},
                      FolderChange{"DictionaryReplaced",
                                   [] {
                                     // Written under another name and then moved over the old
                                     // dictionary, so the name stays while the file behind it is a
                                     // different one.
                                     writeDictionary("new.lex.part", everyOther(1));
                                     ::rename("new.lex.part", "master.lex");
                                   }},
                      FolderChange{"DictionaryRewrittenInPlace", [] { writeDictionary("master.lex", everyOther(0)); }},
                      FolderChange{"DictionaryAdded",
                                   [] {
                                     // The first dictionary stays as it was, so checking that one
                                     // alone would not reveal the change.
                                     writeDictionary("extra.lex", {"sigh", "lighter"});
                                   }},
                      FolderChange{"DictionaryRemoved",
                                   [] {
                                     // The other dictionary is written before the removal, so the
                                     // folder still has a word list and the search is not refused.
                                     writeDictionary("a.lex", {"sigh", "lighter", "slight", "her", "the", "girls"});
                                     ::unlink("master.lex");
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The phrases are not compared here, since the thread also removes subsets that a search has just
// made; only the file behind the links matters.
TEST_F(ComplexScreenTest, ALinkPlantedAtTheSubsetNameIsNeverWrittenThrough) {
  writeDictionary("master.lex", test_support::smallRealWordList());
  writeDictionary("words.lex", {"a", "den", "end", "rag", "garden"});
  writeFile("victim", "precious");
  {
    // Leaving the inner block asks the thread to stop and joins it, so the checks run with nothing
    // still changing the folder.
    const std::jthread planter([](std::stop_token stop) {
      while (!stop.stop_requested()) {
        for (const char* name : {"master.{}", "words.{}"}) {
          // When the name is taken, the link cannot be made and whatever holds the name is
          // removed, so each name keeps switching between a link and nothing.
          if (::symlink("victim", name) != 0) ::unlink(name);
        }
      }
    });
    // The Source changes every time, so subsets made for the previous one do not fit the next
    // search.
    for (const char* source : {"slighter", "garden", "slighter", "garden", "slighter", "garden"}) {
      searchOnce(source);
    }
  }
  struct stat info;
  // Unlike stat, lstat does not follow a link, so this also shows that the victim was not itself
  // replaced by one.
  ASSERT_EQ(::lstat("victim", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(readFile("victim"), "precious");
}

}  // namespace
}  // namespace quandry

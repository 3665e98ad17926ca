/*
 * Drives runSolver from start to end with scripted keys and checks the pictures the terminal
 * captured. A picture is taken at each wait for a key, typed letters included, so an index into
 * terminal.screens counts waits, and the script must hold a key for each of them. Dictionaries are
 * small files written for the test, which makes the matches, their order and their places known in
 * advance. Most scripts end with 'x' for a box or end message and Escape for the fresh prompt,
 * without which runSolver would not return.
 */
#include "screens/solver_screen.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "output/output_file.h"
#include "screens/screen_state.h"
#include "screens/solver_test_support.h"

namespace quandry {
namespace {

using test_support::readFile;
using test_support::ScopedTempDir;
using test_support::screenDump;
using test_support::screenText;
using test_support::writeDictionary;
using test_support::writeUserDictionary;

constexpr const char* kPatternTitle = "- Word Pattern Solver -";
constexpr const char* kAnagramTitle = "- Anagram Solver -";

// Gives each test a temporary folder with one dictionary of twelve words. Four of them fit "s?o?"
// and four are anagrams of "nerdag". The others are near misses: "shoes" is a letter too long,
// "sow" a letter too short, and "grand" has no e.
class SolverScreenTest : public test_support::SearchScreenTest {
 protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    writeDictionary("master.lex", {"shoe", "shod", "slow", "show", "shoes", "sow", "danger", "gander", "garden",
                                   "ranged", "grand", "aeiou"});
  }
  ScopedTempDir dir;
};

TEST_F(SolverScreenTest, DrawsTheScreenAndThePrompt) {
  terminal.pushKey(Key::Escape);
  EXPECT_EQ(runSolver(context, kPatternTitle, SearchMode::PatternSearch), 0);
  // Escape is the only key, so there is one wait and picture 0 is the untouched prompt.
  ASSERT_EQ(terminal.screens.size(), 1u);
  EXPECT_EQ(terminal.textAt(0, 1, 1, 53), "[F1-HELP]                     " + std::string(kPatternTitle));
  EXPECT_EQ(terminal.attributeAt(0, 31, 1), statusAttribute());
  EXPECT_EQ(terminal.textAt(0, 1, 3, 15), "Enter Pattern: ");
  EXPECT_EQ(terminal.attributeAt(0, 1, 3), searchAttribute());
  EXPECT_EQ(terminal.attributeAt(0, 16, 3), searchAttribute()) << "the field in the body colours";
  // "Enter Pattern:" takes columns 1 to 14 and a blank follows, which puts the field and its
  // cursor at column 16.
  EXPECT_EQ(terminal.cursors[0], std::make_pair(16, 3));
  EXPECT_EQ(terminal.textAt(0, 62, 25, 14), "NO OUTPUT FILE");
  EXPECT_EQ(terminal.attributeAt(0, 40, 12), searchAttribute());
  EXPECT_EQ(terminal.textAt(0, 1, 12, 80), std::string(80, ' '));
}

TEST_F(SolverScreenTest, ListsTheMatchesAndEndsWithSearchCompleted) {
  typePattern("s?o?");
  // The 'x' answers the end message and Escape leaves the prompt that comes after it.
  terminal.pushKeys({'x', Key::Escape});
  EXPECT_EQ(runSolver(context, kPatternTitle, SearchMode::PatternSearch), 0);

  const std::size_t end = lastWaitShowing(25, "-Search Completed-");
  // Matches stand in four columns 19 cells apart, at 3, 22, 41 and 60, and fill a row before the
  // next begins. With four matches row 6 stays blank.
  EXPECT_EQ(terminal.textAt(end, 3, 5, 15), "shod           ");
  EXPECT_EQ(terminal.textAt(end, 22, 5, 15), "shoe           ");
  EXPECT_EQ(terminal.textAt(end, 41, 5, 15), "show           ");
  EXPECT_EQ(terminal.textAt(end, 60, 5, 15), "slow           ");
  EXPECT_EQ(terminal.textAt(end, 3, 6, 15), std::string(15, ' '));
  EXPECT_EQ(terminal.textAt(end, 60, 3, 16), "       4 Matches");
  EXPECT_EQ(terminal.textAt(end, 16, 3, 4), "s?o?") << "the pattern stays in view";
  EXPECT_EQ(terminal.textAt(end, 33, 25, 18), "-Search Completed-");
  EXPECT_EQ(terminal.textAt(end, 29, 25, 4), "    ") << "the banner was erased first";

  // The key after the end gives a fresh prompt: empty field, no list, no counter.
  const std::size_t prompt = end + 1;
  // The fresh prompt must be the last wait, which shows that the end message took exactly one key.
  ASSERT_EQ(prompt, terminal.screens.size() - 1);
  EXPECT_EQ(terminal.textAt(prompt, 1, 3, 80), "Enter Pattern:" + std::string(66, ' '));
  EXPECT_EQ(terminal.textAt(prompt, 3, 5, 15), std::string(15, ' '));
  EXPECT_EQ(terminal.textAt(prompt, 62, 25, 14), "NO OUTPUT FILE");
  EXPECT_EQ(terminal.textAt(prompt, 1, 1, 12), "[F1-HELP]   ");
}

TEST_F(SolverScreenTest, TheAnagramSolverTakesTheLettersInAnyOrder) {
  // The mixed case is deliberate: the letters must still match the lower-case words of the
  // dictionary.
  typePattern("NerDag");
  terminal.pushKeys({'x', Key::Escape});
  runSolver(context, kAnagramTitle, SearchMode::AnagramSearch);
  const std::size_t end = lastWaitShowing(25, "-Search Completed-");
  EXPECT_EQ(terminal.textAt(end, 3, 5, 15), "danger         ");
  EXPECT_EQ(terminal.textAt(end, 22, 5, 15), "gander         ");
  EXPECT_EQ(terminal.textAt(end, 41, 5, 15), "garden         ");
  EXPECT_EQ(terminal.textAt(end, 60, 5, 15), "ranged         ");
  EXPECT_EQ(terminal.textAt(end, 60, 3, 16), "       4 Matches");
  EXPECT_EQ(terminal.textAt(end, 31, 1, 18), kAnagramTitle);
}

TEST_F(SolverScreenTest, TheSamePatternDiffersBetweenTheTwoSolvers) {
  typePattern("wos");
  terminal.pushKeys({'x', Key::Escape});
  runSolver(context, kAnagramTitle, SearchMode::AnagramSearch);
  EXPECT_EQ(terminal.textAt(lastWaitShowing(25, "-Search Completed-"), 3, 5, 4), "sow ");
  // Earlier pictures are dropped so that the lookup below can find only the second run's end
  // message.
  terminal.screens.clear();
  typePattern("wos");
  terminal.pushKeys({'x', Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  const std::size_t end = lastWaitShowing(25, "-Search Completed-");
  EXPECT_EQ(terminal.textAt(end, 3, 5, 4), "    ");
  EXPECT_EQ(terminal.textAt(end, 60, 3, 16), std::string(16, ' ')) << "no match, no counter";
}

// "S2E1" reads as s, two unknown letters, e, one unknown letter. That makes five letters, which
// fits "shoes" but not "shoe".
TEST_F(SolverScreenTest, DigitRunsAndUpperCaseAreExpandedAndLowered) {
  typePattern("S2E1");
  terminal.pushKeys({'x', Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  EXPECT_EQ(terminal.textAt(lastWaitShowing(25, "-Search Completed-"), 3, 5, 15), "shoes          ");
}

TEST_F(SolverScreenTest, TheUserDictionaryIsSearchedLast) {
  writeDictionary("extra.lex", {"stow"});
  writeUserDictionary("quandry.usr", {"snow", "spot"});
  typePattern("s?o?");
  terminal.pushKeys({'x', Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  const std::size_t end = lastWaitShowing(25, "-Search Completed-");
  // extra.lex, then master.lex, then the user dictionary.
  EXPECT_EQ(terminal.textAt(end, 3, 5, 4), "stow");
  EXPECT_EQ(terminal.textAt(end, 22, 5, 4), "shod");
  // One match from extra.lex and three from master.lex fill row 5, so "slow", the fifth, opens row
  // 6. In all 1 + 4 + 2 gives the 7 of the counter.
  EXPECT_EQ(terminal.textAt(end, 3, 6, 4), "slow");
  EXPECT_EQ(terminal.textAt(end, 22, 6, 4), "snow");
  EXPECT_EQ(terminal.textAt(end, 41, 6, 4), "spot");
  EXPECT_EQ(terminal.textAt(end, 60, 3, 16), "       7 Matches");
}

TEST_F(SolverScreenTest, WithoutWordListsABoxNamesTheFolderAndNothingIsSearched) {
  std::remove("master.lex");
  typePattern("*");
  terminal.pushKeys({'x', Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  // Pictures 0 and 1 are the waits that took '*' and Enter, 2 is the box and 3 the new prompt.
  ASSERT_EQ(terminal.screens.size(), 4u) << "the pattern typed, the box, the prompt again";
  EXPECT_TRUE(terminal.showed(2, "Quandry was unable to find a dictionary.")) << screenDump(terminal.screens[2]);
  const std::pair<int, int> folder = terminal.find(2, dir.path());
  // Columns count from 1, so a column of 0 says the text was not found.
  ASSERT_NE(folder.first, 0) << dir.path();
  EXPECT_EQ(terminal.attributeAt(2, folder.first, folder.second), errorAttribute());
  EXPECT_TRUE(terminal.showed(2, " ***Press Any Key to Continue*** "));
  EXPECT_TRUE(waitsShowing(25, "-Search Completed-").empty());
  EXPECT_EQ(terminal.textAt(3, 60, 3, 16), std::string(16, ' '));
  EXPECT_EQ(terminal.cursors[3], std::make_pair(16, 3));
}

TEST_F(SolverScreenTest, ASearchRefusedForWantOfADictionaryClosesTheOutputFile) {
  std::remove("master.lex");
  // Ties the output-file dialog to the pattern field. Alt-F then opens it from within the editor,
  // and the same runSolver call goes on afterwards.
  setFieldDialogs(redirectOutput, nullptr);
  terminal.pushKey(Key::AltF);
  terminal.pushText("x.out");
  terminal.pushKey(Key::Enter);
  typePattern("s?o?");
  terminal.pushKeys({'x', Key::Escape});  // the box, then away: ESC alone leaves a file open
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  // The box is the last wait but one, because the prompt that takes Escape follows it.
  EXPECT_TRUE(terminal.showed(terminal.screens.size() - 2, "Quandry was unable to find a dictionary."));
  EXPECT_FALSE(screenState().output.isOpen()) << "every search ends with the output file closed";
  EXPECT_EQ(readFile("x.out"), "");
}

/// Takes every free file handle away once it hands out an Enter, so that the
/// next thing to want one is the search that follows; gives them back after.
class HandleTakingTerminal : public test_support::CapturingTerminal {
 public:
  // The limit is saved before it is ever lowered, so giveBack can restore it at any time and more
  // than once.
  HandleTakingTerminal() { ::getrlimit(RLIMIT_NOFILE, &saved_); }
  // Restores the limit however the test ends, as it holds for the whole process and would starve
  // later tests.
  ~HandleTakingTerminal() override { giveBack(); }
  KeyCode waitKey() override {
    const KeyCode key = CapturingTerminal::waitKey();
    if (key == Key::Enter) {
      // POSIX open returns the lowest free descriptor, and a limit of n allows only numbers below
      // n. If 0 to 4 are in use, open gives 5; after the close, a limit of 5 leaves no number to
      // hand out.
      const int lowestFree = ::open("/dev/null", O_RDONLY);
      ::close(lowestFree);
      struct rlimit none = saved_;
      // Only the soft limit is lowered. The hard limit stays as it was, which lets an ordinary
      // process raise the soft one again.
      none.rlim_cur = static_cast<rlim_t>(lowestFree);
      ::setrlimit(RLIMIT_NOFILE, &none);
    }
    return key;
  }
  void giveBack() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  struct rlimit saved_;
};

TEST_F(SolverScreenTest, NoFileHandleForTheDirectorySearchEndsAsTheReadersDo) {
  HandleTakingTerminal taking;
  // Takes the place of the fixture's terminal for this run. It is a local object, so the fixture's
  // own is attached again before the test returns.
  attachTerminal(&taking);
  taking.pushText("s?o?");
  taking.pushKey(Key::Enter);
  // The result is only noted in the handler and checked after the handles are back, since
  // reporting a failure may itself need one.
  bool ended = false;
  try {
    runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  } catch (const std::runtime_error& end) {
    taking.giveBack();  // first: even the sanitizer's check of what() may want a handle
    ended = std::string(end.what()) == "no file handles";
  }
  // Needed as well as the call in the handler, for a run that returns without throwing.
  taking.giveBack();
  attachTerminal(&terminal);
  EXPECT_TRUE(ended) << "the host's no-file-handle end, not an empty search";
  for (std::size_t i = 0; i < taking.screens.size(); ++i) EXPECT_FALSE(taking.showed(i, "-Search Completed-"));
}

TEST_F(SolverScreenTest, AnEmptyFieldJustAsksAgain) {
  terminal.pushKeys({Key::Enter, Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  // One wait takes Enter and the next takes Escape; an end message or a box would have added a
  // third.
  ASSERT_EQ(terminal.screens.size(), 2u);
  EXPECT_EQ(terminal.cursors[1], std::make_pair(16, 3));
  EXPECT_EQ(terminal.textAt(1, 29, 25, 24).find("Searching"), std::string::npos);
}

struct RefusedCase {
  const char* typed;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class SolverRefusalTest : public SolverScreenTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SolverRefusalTest, ATooLongPatternIsRefusedWithAFreshPrompt) {
  typePattern(GetParam().typed);
  terminal.pushKeys({'x', Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  const std::size_t box = lastWaitShowing(12, "Your Pattern exceeded the maximum");
  EXPECT_EQ(terminal.textAt(box, 25, 13, 34), "permitted length of 35 characters.");
  EXPECT_EQ(terminal.attributeAt(box, 25, 12), errorAttribute());
  // Just one wait follows the box, the fresh prompt, so a refused pattern leads to no search and
  // no end message.
  ASSERT_EQ(box + 2, terminal.screens.size());
  EXPECT_EQ(terminal.textAt(box + 1, 16, 3, 15), std::string(15, ' ')) << "an empty field";
  EXPECT_EQ(terminal.textAt(box + 1, 60, 3, 16), std::string(16, ' ')) << "nothing was searched";
}

// "36" asks for one letter more than the 35 allowed, and "s20e20" reaches 1 + 20 + 1 + 20 = 42
// only as a sum. 65536 and 99999999999 do not fit in 16 and 32 bits, so a length that wrapped
// round, 65536 to 0 for instance, would wrongly pass.
INSTANTIATE_TEST_SUITE_P(Patterns, SolverRefusalTest,
                         ::testing::Values(RefusedCase{"36"}, RefusedCase{"9999"}, RefusedCase{"65536"},
                                           RefusedCase{"99999999999"}, RefusedCase{"s20e20"}));

TEST_F(SolverScreenTest, RefusedKeysRingTheBell) {
  terminal.pushKeys({' ', '.', '%', Key::Tab, Key::F10, Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  EXPECT_EQ(terminal.bells(), 5);
}

TEST_F(SolverScreenTest, TheAnagramSolverRefusesWhatMeansNothingInAnAnagram) {
  // Eleven characters are typed. The first seven are taken and stay in the field, while '<', '&',
  // ':' and '>' ring the bell once each.
  terminal.pushText("[a-c]@#<&:>");
  terminal.pushKey(Key::Escape);
  runSolver(context, kAnagramTitle, SearchMode::AnagramSearch);
  EXPECT_EQ(terminal.bells(), 4);
  EXPECT_EQ(terminal.textAt(terminal.screens.size() - 1, 16, 3, 15), "[a-c]@#        ");
}

struct LanguageCase {
  const char* typed;
  SearchMode mode;
  std::vector<std::string> words;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.typed; }

class SolverLanguageTest : public SolverScreenTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SolverLanguageTest, TheNewCharactersAreTypedAndSearched) {
  typePattern(GetParam().typed);
  terminal.pushKeys({'x', Key::Escape});
  runSolver(context, GetParam().mode == SearchMode::AnagramSearch ? kAnagramTitle : kPatternTitle, GetParam().mode);
  const std::size_t end = lastWaitShowing(25, "-Search Completed-");
  const std::vector<std::string>& words = GetParam().words;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Works out the place of match i, counted from 0. For i = 5 that is column 3 + 19 = 22 and row
    // 5 + 1 = 6.
    const int column = 3 + 19 * static_cast<int>(i % 4);
    const int row = 5 + static_cast<int>(i / 4);
    EXPECT_EQ(terminal.textAt(end, column, row, 15), words[i] + std::string(15 - words[i].size(), ' '));
  }
  const std::string count = std::to_string(words.size()) + " Matches";
  // The text is right-aligned in 16 cells: "5 Matches" has 9 characters, so 7 blanks come first.
  EXPECT_EQ(terminal.textAt(end, 60, 3, 16), std::string(16 - count.size(), ' ') + count);
}

// Words are given in the order the list must show them, shorter ones first and alphabetically
// within a length, as in "sow", "shod" and finally "shoes". The ending [!e] keeps "shoe" out of
// that case, and "5-5:*" takes only words of five letters. "<NERDAG>" finds in the pattern solver
// what "nerdag" finds in the anagram solver.
INSTANTIATE_TEST_SUITE_P(
    Patterns, SolverLanguageTest,
    ::testing::Values(LanguageCase{"s#o[dew]", SearchMode::PatternSearch, {"shod", "shoe", "show", "slow"}},
                      LanguageCase{"<NERDAG>", SearchMode::PatternSearch, {"danger", "gander", "garden", "ranged"}},
                      LanguageCase{"5-5:*", SearchMode::PatternSearch, {"aeiou", "grand", "shoes"}},
                      LanguageCase{"s*&*[!e]", SearchMode::PatternSearch, {"sow", "shod", "show", "slow", "shoes"}},
                      LanguageCase{"n@rd#?", SearchMode::AnagramSearch, {"danger", "gander", "garden", "ranged"}}));

TEST_F(SolverScreenTest, AMalformedPatternIsShownWithWhereItGoesWrong) {
  typePattern("ab[cd");
  terminal.pushKeys({'x', Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  const std::size_t box = lastWaitShowing(11, "Your Pattern cannot be searched at character 3:");
  EXPECT_EQ(terminal.textAt(box, 18, 12, 27), "The [ has no ] to close it.");
  EXPECT_EQ(terminal.textAt(box, 18, 14, 9), "    ab[cd");
  // The caret must stand under the character at fault. The pattern is indented by 4, so character
  // 3, the '[', is the seventh cell of the line and 6 blanks precede the caret.
  EXPECT_EQ(terminal.textAt(box, 18, 15, 9), "      ^  ");
  EXPECT_EQ(terminal.attributeAt(box, 18, 11), errorAttribute());
  ASSERT_EQ(box + 2, terminal.screens.size());
  EXPECT_EQ(terminal.textAt(box + 1, 16, 3, 15), std::string(15, ' ')) << "an empty field";
  EXPECT_EQ(terminal.textAt(box + 1, 60, 3, 16), std::string(16, ' ')) << "nothing was searched";
}

struct AltCase {
  KeyCode key;
};

void PrintTo(const AltCase& c, std::ostream* os) { *os << c.key; }

class SolverAltKeyTest : public SolverScreenTest, public ::testing::WithParamInterface<AltCase> {};

TEST_P(SolverAltKeyTest, AnAltKeyAsksForAnotherFunction) {
  // Two letters are already in the field and no Enter follows: the Alt key must end the editing at
  // once, without a search of "sh".
  terminal.pushText("sh");
  terminal.pushKey(GetParam().key);
  EXPECT_EQ(runSolver(context, kPatternTitle, SearchMode::PatternSearch), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, SolverAltKeyTest,
                         ::testing::Values(AltCase{Key::AltA}, AltCase{Key::AltC}, AltCase{Key::AltP},
                                           AltCase{Key::AltW}));

TEST_F(SolverScreenTest, F1ShowsTheHelpOfTheField) {
  // runSolver does not choose a help text itself. It comes from this shared context, which has to
  // be set before the screen runs.
  helpContext() = HelpContext{kWordPatternHelp, -1, -1};
  terminal.pushKeys({Key::F1, 'x', Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  const std::size_t help = lastWaitShowing(8, "Enter the Word Pattern.");
  EXPECT_TRUE(terminal.showed(help, "eg. s?o? would match 'shoe', 'shod', 'slow' etc"));
  EXPECT_TRUE(terminal.showed(help, "    contain the vowels in alphabetic order."));
}

TEST_F(SolverScreenTest, HelpTextsHoldTheirLines) {
  EXPECT_STREQ(kAnagramHelp[0], "Enter the Pattern for the Anagram");
  EXPECT_STREQ(kAnagramHelp[7], "    danger, gander, garden, ranged. ");
  EXPECT_STREQ(kWordPatternHelp[8], "    *a*e*i*o*u*  would list words that");
}

// A dictionary of many words that all fit "*": 120 four-letter words.
std::vector<std::string> manyWords() {
  std::vector<std::string> words;
  // Five first letters, a to e, times 24 second letters, a to x, give 120 words. They are made in
  // alphabetical order, so word n of this list is also match n on the screen.
  for (char a = 'a'; a <= 'e'; ++a) {
    for (char b = 'a'; b <= 'x'; ++b) words.push_back(std::string{a, b, 'z', 'z'});
  }
  return words;
}

TEST_F(SolverScreenTest, EscapeAtAPagePauseGoesStraightBackToThePrompt) {
  writeDictionary("many.lex", manyWords());
  // "zzzz" fits the pattern too, so a search that went on after Escape would have something more
  // to list.
  writeUserDictionary("quandry.usr", {"zzzz"});
  typePattern("??zz");
  terminal.pushKeys({Key::Escape, Key::Escape});
  EXPECT_EQ(runSolver(context, kPatternTitle, SearchMode::PatternSearch), 0);
  ASSERT_EQ(terminal.screens.size(), 7u);  // 4 letters, Enter, the pause, the prompt
  EXPECT_EQ(terminal.textAt(5, 27, 25, 25), "-Press a Key to Continue-");
  // A page is full at 76 matches, which is 19 rows of 4, and the counter stands there at the
  // pause.
  EXPECT_EQ(terminal.textAt(5, 60, 3, 16), "      76 Matches");
  EXPECT_FALSE(terminal.showed(6, "-Search Aborted-")) << "no end message after ESC at the pause";
  EXPECT_EQ(terminal.textAt(6, 1, 3, 14), "Enter Pattern:");
  EXPECT_EQ(terminal.textAt(6, 3, 5, 15), std::string(15, ' '));
}

TEST_F(SolverScreenTest, AKeyAtThePauseShowsTheNextPage) {
  writeDictionary("many.lex", manyWords());
  typePattern("??zz");
  // The first 'x' answers the pause after 76 matches, the second the end message.
  terminal.pushKeys({'x', 'x', Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  const std::size_t end = lastWaitShowing(25, "-Search Completed-");
  EXPECT_EQ(terminal.textAt(end, 60, 3, 16), "     120 Matches");
  // 76 words are 3 full groups of 24 and 4 more, so match 77 is the fifth word of the d group,
  // "dezz".
  EXPECT_EQ(terminal.textAt(end, 3, 5, 4), "dezz") << "match 77 opens the second page";
  // The 44 matches left fill 11 rows, 5 to 15, and the last of them stands in the fourth column.
  EXPECT_EQ(terminal.textAt(end, 60, 15, 4), "exzz");
}

TEST_F(SolverScreenTest, EscapeDuringTheSearchAbortsIt) {
  // "shut" fits "s*", so it would appear in the list if the abort ended only the dictionary being
  // read and not the whole search.
  writeUserDictionary("quandry.usr", {"shut"});
  typePattern("s*");
  terminal.pushTypeAhead(Key::Escape);  // typed while the engine reads
  terminal.pushKeys({'x', Key::Escape});
  context.poll.pollCounter = kDefaultPollInterval;  // the first candidate polls
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  const std::size_t end = lastWaitShowing(25, "-Search Aborted-");
  EXPECT_EQ(terminal.textAt(end, 33, 25, 16), "-Search Aborted-");
  // The poll comes before the first candidate is listed, so there is neither a match nor a
  // counter.
  EXPECT_EQ(terminal.textAt(end, 60, 3, 16), std::string(16, ' ')) << "nothing listed";
  EXPECT_EQ(terminal.textAt(end, 1, 5, 80), std::string(80, ' ')) << "the user dictionary is not searched";
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(SolverScreenTest, AnOutputFileTakesTheWholeListWithoutPausesAndIsClosedAfter) {
  writeDictionary("many.lex", manyWords());
  setFieldDialogs(redirectOutput, nullptr);
  terminal.pushKey(Key::AltF);
  terminal.pushText("found.out");
  terminal.pushKey(Key::Enter);
  typePattern("??zz");
  // A single key is enough for the first search: with an output file open there is no pause, only
  // the end message.
  terminal.pushKeys({'x'});
  typePattern("??zz");
  // The file was closed by the first search, so this one pauses at the full page and needs a key
  // for that as well as for the end message.
  terminal.pushKeys({'x', 'x', Key::Escape});
  runSolver(context, kPatternTitle, SearchMode::PatternSearch);

  std::string expected;
  // The file holds one word to a line, each ended by a carriage return and a line feed.
  for (const std::string& word : manyWords()) expected += word + "\r\n";
  EXPECT_EQ(readFile("found.out"), expected) << "the second search wrote nothing";
  EXPECT_FALSE(screenState().output.isOpen());
  const std::vector<std::size_t> ends = waitsShowing(25, "-Search Completed-");
  ASSERT_EQ(ends.size(), 2u);
  const std::size_t firstEnd = ends[0];
  // The earliest pause in the whole run must come after the first end message, which places it in
  // the second search.
  EXPECT_TRUE(waitsShowing(25, "-Press a Key to Continue-").front() > firstEnd) << "the first search never paused";
  EXPECT_EQ(terminal.textAt(firstEnd, 60, 3, 16), "     120 Matches");
  // 120 = 76 + 44: the last page holds 11 rows.
  EXPECT_EQ(terminal.textAt(firstEnd, 60, 15, 4), "exzz");
}

TEST_F(SolverScreenTest, AnOutputFileThatCannotBeWrittenIsReportedAfterTheSearch) {
  setFieldDialogs(redirectOutput, nullptr);
  terminal.pushKey(Key::AltF);
  terminal.pushText("words.out");
  terminal.pushKey(Key::Enter);
  typePattern("s?o?");
  // The first 'x' answers the box about the output file, the second the end message.
  terminal.pushKeys({'x', 'x', Key::Escape});
  {
    // The inner block bounds the time the limit applies to the run of the screen; the checks come
    // after it.
    const test_support::FileSizeLimit full(0);
    runSolver(context, kPatternTitle, SearchMode::PatternSearch);
  }
  const std::size_t box = lastWaitShowing(12, "The output file could not be written in full:");
  EXPECT_EQ(terminal.textAt(box + 1, 33, 25, 18), "-Search Completed-") << "then the search ends as usual";
  // A failed write does not cost the user the list, which is still on the screen under the end
  // message.
  EXPECT_EQ(terminal.textAt(box + 1, 3, 5, 4), "shod");
  EXPECT_FALSE(screenState().output.isOpen());
}

}  // namespace
}  // namespace quandry

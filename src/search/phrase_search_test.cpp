/*
 * Tests the phrase search at three depths: the helpers that take one word pattern at a time, whole
 * searches on short word lists with their phrases written out, and searches on thousands of words
 * checked against ReferencePhraseSearch. The fixture's search() turns a pattern and a Source into
 * criteria, has the remaining letters prepared, runs the search and keeps the outcome for the
 * test. The order of the phrases counts as much as their content, so the list one thread gives is
 * what several threads are held to. Tests that stop a search also compare open descriptors, and
 * the threaded ones the thread count, before and after.
 */
#include "search/phrase_search.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/engine_host.h"
#include "dictionary/search_threads.h"
#include "dictionary/subsets.h"
#include "dictionary/word_search.h"
#include "platform/ascii_case.h"
#include "search/complex_filters.h"
#include "search/complex_search.h"
#include "search/letter_pool.h"
#include "search/phrase_test_support.h"
#include "search/search_criteria.h"
#include "search/thread_test_support.h"

namespace quandry {
namespace {

using test_support::CollectingSink;
using test_support::ReferencePhraseSearch;
using test_support::threadCount;
using test_support::threadCountOnceJoined;
using test_support::writeDictionary;
using test_support::writeUserDictionary;
using Phrases = std::vector<std::string>;

// GoogleTest finds this by argument-dependent lookup when it prints a test parameter. The
// constraint limits it to types with a `name` member, so the case structs of this namespace share
// one printer and show their name instead of their raw bytes.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---------------------------------------------------------------------------
// The helpers of one level.

struct TakeCase {
  // Also becomes the suffix of the test's name, so it must be unique within its suite and hold
  // only letters and digits.
  const char* name;
  const char* pattern;
  // The bang mode handed down from the level above; when true, the pattern is no longer read and
  // the word is "*".
  bool bangIn;
  const char* wordPattern;
  // What the cursor must point at afterwards: the text behind the word and its run of blanks, or
  // "" at the end.
  const char* rest;
  bool bangOut;
  bool useAllOut;
  bool lastWord;
};

class TakeNextWordPatternTest : public ::testing::TestWithParam<TakeCase> {};

// The cursor is a pointer into the case's own pattern and is moved in place, so comparing the text
// it points at shows how much was taken. useAll starts false, so a true result can only have been
// set by the call.
TEST_P(TakeNextWordPatternTest, TakesOneWordAndTheBlanksAfterIt) {
  const TakeCase& c = GetParam();
  const char* cursor = c.pattern;
  bool bang = c.bangIn;
  bool useAll = false;
  const NextWordPattern next = takeNextWordPattern(cursor, bang, useAll);
  EXPECT_EQ(next.pattern, c.wordPattern);
  EXPECT_STREQ(cursor, c.rest);
  EXPECT_EQ(bang, c.bangOut);
  EXPECT_EQ(useAll, c.useAllOut);
  EXPECT_EQ(next.lastWord, c.lastWord);
}

// A word with a "!" is never the last one, even at the end of the text: "ab!" gives "ab*" with
// lastWord false, since further words may follow. The next call then finds an empty pattern with
// bang mode on and gives "*" with the use-all rule. An empty pattern without bang mode is an empty
// last word instead.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TakeNextWordPatternTest,
    ::testing::Values(TakeCase{"FirstOfTwo", "s???? *", false, "s????", "*", false, false, false},
                      TakeCase{"RunOfBlanksSkipped", "ab   cd", false, "ab", "cd", false, false, false},
                      TakeCase{"LastWord", "*???", false, "*???", "", false, false, true},
                      TakeCase{"BangBecomesStar", "ab!", false, "ab*", "", true, false, false},
                      TakeCase{"BangAloneIsStar", "!", false, "*", "", true, false, false},
                      TakeCase{"BangHandedDownGivesStarAndUseAll", "", true, "*", "", true, true, false},
                      TakeCase{"EndOfPatternIsAnEmptyLastWord", "", false, "", "", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LastLengthCase {
  const char* name;
  const char* pool;
  const char* wordPattern;
  bool useAll;
  bool sourceGiven;
  // 0 sets no least length, -1 says that no word can end the phrase, and a positive number is the
  // length the last word has to reach.
  int length;
};

class LastWordLengthTest : public ::testing::TestWithParam<LastLengthCase> {};

TEST_P(LastWordLengthTest, GivesTheLeastLengthOfTheLastWord) {
  const LastLengthCase& c = GetParam();
  EXPECT_EQ(lastWordLength(c.pool, c.wordPattern, c.useAll, c.sourceGiven), c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LastWordLengthTest,
    ::testing::Values(LastLengthCase{"FixedPatternLongerThanPool", "abc", "????", false, true, -1},
                      LastLengthCase{"FixedLengthIgnoresStars", "abc", "??*?", false, true, 0},
                      LastLengthCase{"WithoutUseAllNoLeastLength", "abcdef", "*", false, true, 0},
                      LastLengthCase{"NoSourceNeverTooLong", "", "?????", false, false, 0},
                      LastLengthCase{"UseAllStarTakesTheWholePool", "abcde", "*", true, true, 5},
                      LastLengthCase{"UseAllFixedOfExactLength", "abcde", "?????", true, true, 5},
                      LastLengthCase{"UseAllFixedShorterThanPool", "abcde", "???", true, true, -1},
                      LastLengthCase{"UseAllOverFifteenLetters", "abcdefghijklmnop", "*", true, true, -1},
                      LastLengthCase{"UseAllFifteenLetters", "abcdefghijklmno", "*", true, true, 15},
                      LastLengthCase{"UseAllEmptyPool", "", "*", true, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A mark takes the place of a used letter, so the letters that remain keep their order, and a pool
// that is all marks becomes empty.
TEST(RemoveMarkedLettersTest, DropsOnlyTheMarks) {
  EXPECT_EQ(removeMarkedLetters("a#e#st#"), "aest");
  EXPECT_EQ(removeMarkedLetters("###"), "");
  EXPECT_EQ(removeMarkedLetters("ouxt"), "ouxt");
}

// ---------------------------------------------------------------------------
// Whole searches on word lists in a data folder held in memory.

/// Counts the file descriptors the process holds.
int openDescriptors() {
  // The count takes in the entries "." and ".." and the descriptor opendir itself holds, so it is
  // no exact number of open files. Each call adds the same extras, which makes it fit for
  // comparing two calls and for nothing else.
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (::readdir(dir) != nullptr) ++count;
    ::closedir(dir);
  }
  return count;
}

/// Thread counts every threaded case is run with: alone, two, and many.
constexpr int kThreadCounts[] = {1, 2, 9};

// Every test starts with a new fixture: an empty folder, fresh criteria and one thread. A test may
// search several times in it, and the folder, the criteria and the sink's settings carry over from
// one search to the next.
class PhraseSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These cases follow the single-threaded search call by call; the
    // threaded one is held to them below.
    useContext(1);
  }

  /// Searches from now on in a fresh context of that many threads, whose
  /// host says stop at its `stopAtPoll`-th poll (0: never).
  void useContext(int threads, int stopAtPoll = 0) {
    // The old context goes, and with it the host and its count of polls, so `stopAtPoll` counts
    // from the next search on.
    test = std::make_unique<test_support::TestContext>(stopAtPoll);
    test->context.threads = threads;
  }

  /// The criteria as the form leaves them for a multi-word search.
  void setCriteria(const char* pattern, const char* source, bool useAll = false, bool noPermutations = false) {
    // The plain copies need texts that fit the arrays of the criteria. `source` keeps the letters
    // as given, while `sourceLetters` gets them in lower case with the vowels in front, the order
    // the search expects. `subsetsBuilt` is left as it was, so a test that wants the subsets sets
    // it itself.
    std::strcpy(criteria.pattern, pattern);
    std::strcpy(criteria.source, source);
    std::strcpy(criteria.sourceLetters, source);
    lowerAsciiText(criteria.sourceLetters);
    vowelsFirst(criteria.sourceLetters);
    criteria.multiWord = true;
    criteria.useAllSource = useAll;
    criteria.noPermutations = noPermutations;
  }

  /// Runs the search the way the Complex Search screen does, from the criteria.
  Phrases search(const char* pattern, const char* source, bool useAll = false, bool noPermutations = false) {
    // The sink is replaced before each search so that phrases and counts start from nothing, but
    // `stopAfter` and `keepProgress` are carried over. A test therefore sets these two before it
    // calls search(), and they hold for its later searches too.
    setCriteria(pattern, source, useAll, noPermutations);
    const std::size_t stopAfter = sink.stopAfter;
    const bool keepProgress = sink.keepProgress;
    sink = CollectingSink{};
    sink.stopAfter = stopAfter;
    sink.keepProgress = keepProgress;
    char remaining[kRemainingLettersRoom] = {};
    // Has to come before the search, which reads its letters from `remaining`.
    preparePhraseSearch(criteria, remaining);
    result = runPhraseSearch(folder, test->context, criteria, remaining, sink);
    EXPECT_EQ(test->context.openReaders, 0) << "every level destroys its readers";
    return sink.phrases;
  }

  std::unique_ptr<test_support::TestContext> test;
  SearchCriteria criteria;
  SubsetRecord subsets;
  MemoryFolder folder;
  CollectingSink sink;
  // The outcome of the latest search() only; a test that runs the search by hand does not change
  // it.
  SearchOutcome result = SearchOutcome::Completed;
};

TEST_F(PhraseSearchTest, TwoStarsWithSixLettersListEveryPairThatFits) {
  // "garden" holds one of each letter, so "a rag" is out for want of a second "a", and "garden"
  // itself leaves nothing for a second word. Under use-all the two words must add up to six
  // letters, which drops each pair with "a". No Permutations then keeps "den rag", as d comes
  // before r at the same length, and drops "rag den".
  writeDictionary(folder, "master.lex", {"a", "den", "end", "rag", "garden"});
  EXPECT_EQ(search("* *", "garden"),
            (Phrases{"a den ", "a end ", "den a ", "den rag ", "end a ", "end rag ", "rag den ", "rag end "}));
  EXPECT_EQ(search("* *", "garden", true), (Phrases{"den rag ", "end rag ", "rag den ", "rag end "}));
  EXPECT_EQ(search("* *", "garden", true, true), (Phrases{"den rag ", "end rag "}));
}

TEST_F(PhraseSearchTest, NoPermutationsKeepsReorderingsWithinOneLengthAndFirstLetter) {
  writeDictionary(folder, "master.lex", {"as", "at", "ta", "ate", "sat"});
  // "as" and "at" share a length and a first letter, so both their orders come.
  EXPECT_EQ(search("* *", "aast", true, true), (Phrases{"as at ", "as ta ", "at as "}));
  // Without the order, "ta as" joins the list: its second word has the same length but an earlier
  // first letter than "ta", which is what No Permutations refuses.
  EXPECT_EQ(search("* *", "aast", true), (Phrases{"as at ", "as ta ", "at as ", "ta as "}));
}

TEST_F(PhraseSearchTest, HelpExampleListsASixLetterWordAndOneOfThreeOrMore) {
  writeDictionary(folder, "master.lex", {"at", "art", "rat", "tar", "trade", "danger", "garden"});
  EXPECT_EQ(search("?????? *???", "dangerart"),
            (Phrases{"danger art ", "danger rat ", "danger tar ", "garden art ", "garden rat ", "garden tar "}));
}

TEST_F(PhraseSearchTest, ALetterNamedByTheFirstWordIsTheFirstWordsOnly) {
  writeDictionary(folder, "master.lex", {"no", "on", "os", "so", "sore", "stone"});
  // "stone" takes the only s and leaves n and o, so "os" and "so" cannot follow. The second s in
  // the next Source brings them back.
  EXPECT_EQ(search("s???? *", "stoneon"), (Phrases{"stone no ", "stone on "}));
  EXPECT_EQ(search("s???? *", "stoneons"), (Phrases{"stone no ", "stone on ", "stone os ", "stone so "}));
}

TEST_F(PhraseSearchTest, BangAloneBreaksTheWholeSourceIntoWords) {
  writeDictionary(folder, "master.lex", {"a", "at", "te", "ate", "eat", "tea"});
  // Words of different lengths come in one list: "a te" needs a second word to use the letters up,
  // while "ate" needs none. "at" is tried as well, but it leaves an e that no word here can take.
  EXPECT_EQ(search("!", "tea"), (Phrases{"a te ", "te a ", "ate ", "eat ", "tea "}));
  EXPECT_EQ(search("!", "tea", false, true), (Phrases{"a te ", "ate ", "eat ", "tea "}));
  // A "!" after words that used every letter takes no word at all.
  EXPECT_EQ(search("??? !", "tea"), (Phrases{"ate ", "eat ", "tea "}));
  // "a!" is read as "a*" followed by as many words as the letters need, so only words starting
  // with a may come first: "a" is completed by "te", and "ate" is complete alone.
  EXPECT_EQ(search("a!", "tea"), (Phrases{"a te ", "ate "}));
}

TEST_F(PhraseSearchTest, LettersWithoutAVowelYieldNoFurtherWord) {
  writeDictionary(folder, "master.lex", {"a", "nth", "tsk"});
  // Both "nth" and "tsk" can be made from these letters, yet nothing is listed: a level whose
  // letters hold no vowel is not searched, even when the list has words without one. In the second
  // search "nth tsk" is found because the a is still left over when the second word is looked for.
  EXPECT_EQ(search("* *", "nthtsk"), Phrases{});
  EXPECT_EQ(result, SearchOutcome::Completed);
  // With a vowel left the same words are found.
  // Once "a" is taken no vowel is left, so nothing follows it.
  EXPECT_EQ(search("* *", "nthtska"), (Phrases{"nth a ", "nth tsk ", "tsk a ", "tsk nth "}));
}

TEST_F(PhraseSearchTest, AnEmptySourceLimitsNothingButUseAllFindsNothing) {
  writeDictionary(folder, "master.lex", {"a", "i", "cat", "dog", "goat"});
  // Without a Source the patterns alone decide, so each three-letter word pairs with each
  // one-letter word. Use-all then finds nothing, because an empty pool gives the last word no
  // possible length.
  EXPECT_EQ(search("??? ?", ""), (Phrases{"cat a ", "cat i ", "dog a ", "dog i "}));
  EXPECT_EQ(search("??? ?", "", true), Phrases{});
  // Without letters "!" takes the word that holds it and nothing more.
  EXPECT_EQ(search("?o!", ""), (Phrases{"dog ", "goat "}));
}

TEST_F(PhraseSearchTest, ALastWordOverFifteenLettersEndsOnlyThatBranch) {
  // The Source has eighteen letters. "a" leaves seventeen, more than a word can have, so that
  // branch ends, but the search goes on to "abc", which leaves exactly fifteen. Without use-all
  // "a" may be followed by the long word, with b and c left over.
  writeDictionary(folder, "master.lex", {"a", "abc", "defghijklmnopqr"});
  EXPECT_EQ(search("* *", "abcdefghijklmnopqr", true), (Phrases{"abc defghijklmnopqr ", "defghijklmnopqr abc "}));
  EXPECT_EQ(search("* *", "abcdefghijklmnopqr"),
            (Phrases{"a defghijklmnopqr ", "abc defghijklmnopqr ", "defghijklmnopqr a ", "defghijklmnopqr abc "}));
}

TEST_F(PhraseSearchTest, TheUserDictionaryIsSearchedAtEveryLevelWithoutOrder) {
  // At each level the words of the dictionary come before those of the user dictionary, which is
  // why "ta" follows "eat" in the lists below. Under No Permutations "tea at" stays too, though
  // "at" is the shorter word: a dictionary word behind a user word is not held to the order here.
  writeDictionary(folder, "master.lex", {"at", "eat"});
  writeUserDictionary(folder, "quandry.usr", {"ta", "tea"});
  EXPECT_EQ(search("* *", "teaat", true),
            (Phrases{"at eat ", "at tea ", "eat at ", "eat ta ", "ta eat ", "ta tea ", "tea at ", "tea ta "}));
  // The user dictionary ignores the order No Permutations keeps: "eat at"
  // is out of order and left out, "eat ta" and "tea ta" are not.
  EXPECT_EQ(search("* *", "teaat", true, true),
            (Phrases{"at eat ", "at tea ", "eat ta ", "ta eat ", "ta tea ", "tea at ", "tea ta "}));
}

TEST_F(PhraseSearchTest, EveryPhraseIsShownAsProgressBeforeItIsListed) {
  writeDictionary(folder, "master.lex", {"a", "den", "end", "rag", "garden"});
  // Set before the search, since search() carries it over into the new sink.
  sink.keepProgress = true;
  EXPECT_EQ(search("* *", "garden", true), (Phrases{"den rag ", "end rag ", "rag den ", "rag end "}));
  // Beginnings that lead to no phrase are shown too: "a " leaves five letters that no word here
  // uses up, and "garden " leaves none for the second word. A finished phrase such as "den rag "
  // follows its own beginning.
  EXPECT_EQ(sink.progress,
            (Phrases{"a ", "den ", "den rag ", "end ", "end rag ", "rag ", "rag den ", "rag end ", "garden "}));
}

TEST_F(PhraseSearchTest, SubsetsAndFullDictionariesGiveTheSamePhrases) {
  writeDictionary(folder, "master.lex", {"a", "an", "and", "den", "end", "red", "rag", "garden", "danger", "ranged"});
  const Phrases full = search("* * *", "gardenand");
  // The subset has to be built while the dictionary still holds its words.
  ASSERT_EQ(buildSubsets(folder, test->context, "gardenand", subsets), SubsetBuild::Ready);
  // The dictionary emptied: what the search finds now comes from the subset.
  writeDictionary(folder, "master.lex", {});
  // Still reads the full dictionaries, since `subsetsBuilt` is false, and so proves that they are
  // empty. It also leaves the criteria set for the search by hand below, where only the switch is
  // changed.
  EXPECT_EQ(search("* * *", "gardenand"), Phrases{});
  criteria.subsetsBuilt = true;
  char remaining[kRemainingLettersRoom] = {};
  preparePhraseSearch(criteria, remaining);
  CollectingSink fromSubsets;
  EXPECT_EQ(searchPhrases(folder, test->context,
                          PhraseRequest{criteria.pattern, remaining, phraseOptionsFromCriteria(criteria)}, fromSubsets),
            SearchOutcome::Completed);
  EXPECT_EQ(fromSubsets.phrases, full);
  // Two empty lists would be equal as well, so the comparison counts only with a fair number of
  // phrases.
  EXPECT_GT(full.size(), 20u);
}

TEST_F(PhraseSearchTest, AFileNotWrittenAsTheWriterWouldGivesTheSamePhrases) {
  writeDictionary(folder, "master.lex", test_support::smallRealWordList());
  writeDictionary(folder, "extra.lex", {"a", "at", "tea", "stone"});
  const Phrases written = search("!", "stranger", false, true);
  const Phrases twoWords = search("* *", "garden", true);
  ASSERT_GT(written.size(), 20u);
  // A length mark after the last word reads as nothing more, but it is not
  // what the writer makes, so this file is read through its reader.
  folder.write("master.lex", folder.read("master.lex") + "\xff");
  EXPECT_EQ(search("!", "stranger", false, true), written);
  EXPECT_EQ(search("* *", "garden", true), twoWords);
}

TEST_F(PhraseSearchTest, ASixteenthWordNeedsASixteenthReaderAndIsNotFound) {
  writeDictionary(folder, "master.lex", {"a"});
  // Each word takes one letter and one level. With a sixteenth pattern the first fifteen words are
  // still tried, as the last progress shows, but no phrase is complete.
  const std::string fifteen = "a a a a a a a a a a a a a a a";
  EXPECT_EQ(search(fifteen.c_str(), "aaaaaaaaaaaaaaa"), (Phrases{fifteen + " "}));
  EXPECT_EQ(search((fifteen + " a").c_str(), "aaaaaaaaaaaaaaaa"), Phrases{});
  EXPECT_EQ(sink.lastProgress, fifteen + " ") << "fifteen words were still found";
}

TEST_F(PhraseSearchTest, EscapeStopsEveryLevelAndLeavesNothingOpen) {
  writeDictionary(folder, "master.lex", test_support::smallRealWordList());
  writeUserDictionary(folder, "quandry.usr", {"tsar"});
  // Counted before the search, so that a file still open after the stop shows as a difference.
  const int descriptors = openDescriptors();
  // The host says stop at its 41st poll, late enough for the search to be several levels deep with
  // readers open at each of them.
  useContext(1, 41);
  // Forty letters and "!": far more phrases than the search gets through.
  search("!", "aeinorstldghaeinorstldghaeinorstldghaein");
  EXPECT_GE(test->host.polls(), 41);
  EXPECT_EQ(result, SearchOutcome::Aborted);
  EXPECT_GT(sink.progressCount, 200u) << "the search was under way";
  EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(PhraseSearchTest, AStoppedListingEndsTheSearchAtOnce) {
  writeDictionary(folder, "master.lex", test_support::smallRealWordList());
  writeUserDictionary(folder, "quandry.usr", {"tsar"});
  const int descriptors = openDescriptors();
  // The sink refuses to go on once it holds 38 phrases. Each phrase is shown as progress just
  // before it is listed, so the last progress equals the last phrase only if no further word was
  // tried.
  sink.stopAfter = 38;
  search("!", "stranger");
  EXPECT_EQ(result, SearchOutcome::ListingStopped);
  EXPECT_EQ(sink.phrases.size(), 38u);
  EXPECT_EQ(sink.lastProgress, sink.phrases.back()) << "nothing was tried after the stop";
  EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(PhraseSearchTest, ThreadsListThePhrasesOfOneThreadInItsOrder) {
  writeDictionary(folder, "master.lex", test_support::smallRealWordList());
  writeDictionary(folder, "extra.lex", {"a", "at", "tea", "stone"});
  writeUserDictionary(folder, "quandry.usr", {"tsar", "stag"});
  // These four lists come from the single thread set in SetUp and are what each thread count must
  // repeat, in content and in order.
  const Phrases bang = search("!", "strangled", false, true);
  const Phrases stars = search("* * *", "gardenstone", true);
  // Twelve letters and more: the first words that leave many are cut into parts.
  const Phrases cut = search("* * *", "gardenstonehl", true, true);
  // Behind a one-letter word the next words are parts of their own, cut as well.
  const Phrases deep = search("!", "gardenstonehl", false, true);
  // The lower bounds keep the comparisons from passing on lists too short to be spread over
  // threads.
  ASSERT_GT(bang.size(), 20u);
  ASSERT_GT(stars.size(), 100u);
  ASSERT_GT(cut.size(), 100u);
  ASSERT_GT(deep.size(), 1000u);
  for (int threads : kThreadCounts) {
    useContext(threads);
    EXPECT_EQ(search("!", "strangled", false, true), bang) << threads << " threads";
    EXPECT_EQ(result, SearchOutcome::Completed);
    EXPECT_EQ(search("* * *", "gardenstone", true), stars) << threads << " threads";
    EXPECT_EQ(search("* * *", "gardenstonehl", true, true), cut) << threads << " threads";
    EXPECT_EQ(search("!", "gardenstonehl", false, true), deep) << threads << " threads";
  }
}

TEST_F(PhraseSearchTest, TheDeepestPhrasesFitAThreadsStack) {
  // Fourteen one-letter words: a level for each, the most readers a search has.
  writeDictionary(folder, "master.lex", {"a", "i"});
  const Phrases deepest = search("!", "aaaaaaaiiiiiii");
  // Each phrase is an ordering of seven a's and seven i's, and there are 14! / (7! * 7!) = 3432 of
  // them.
  ASSERT_EQ(deepest.size(), 3432u);
  useContext(kThreadCounts[2]);
  EXPECT_EQ(search("!", "aaaaaaaiiiiiii"), deepest);
}

TEST_F(PhraseSearchTest, AThreadedSearchShowsThePhrasesItsThreadsTry) {
  writeDictionary(folder, "master.lex", test_support::smallRealWordList());
  useContext(4);
  sink.keepProgress = true;
  search("!", "gardenstonehl", false, true);
  ASSERT_FALSE(sink.progress.empty());
  // The words the search hands out to its threads are one or two; the
  // threads' own phrases go deeper.
  const auto words = [](const std::string& phrase) { return std::count(phrase.begin(), phrase.end(), ' '); };
  // A blank follows each word, so the number of blanks is the number of words: "a te " counts as
  // two.
  std::ptrdiff_t deepest = 0;
  for (const std::string& progress : sink.progress) deepest = std::max(deepest, words(progress));
  EXPECT_GE(deepest, 3) << deepest << " " << sink.progress.size() << " entries, the last " << sink.lastProgress;
}

/// Takes phrases as lines, as the command line does.
class LineSink final : public CollectingSink {
 public:
  bool takesLines() const override { return true; }
  bool listLines(std::string_view lines) override {
    // Counts calls, not lines, as one call may bring many lines.
    ++calls;
    return PhraseSink::listLines(lines);  // each back to a phrase and its blank
  }
  int calls = 0;
};

TEST_F(PhraseSearchTest, ASinkThatTakesLinesGetsEveryPhraseInOrder) {
  writeDictionary(folder, "master.lex", test_support::smallRealWordList());
  // Fourteen letters and "!": a search threads take.
  const Phrases deep = search("!", "gardenstonehal", false, true);
  ASSERT_GT(deep.size(), 1000u);
  useContext(kThreadCounts[2]);
  // Set up and run by hand, because search() always lists into the fixture's own sink, which does
  // not take lines.
  setCriteria("!", "gardenstonehal", false, true);
  char remaining[kRemainingLettersRoom] = {};
  preparePhraseSearch(criteria, remaining);
  LineSink lines;
  runPhraseSearch(folder, test->context, criteria, remaining, lines);
  EXPECT_EQ(lines.phrases, deep);
  EXPECT_GT(lines.calls, 0) << "the threads made lines";
}

TEST_F(PhraseSearchTest, AStoppedListingEndsAThreadedSearchAtOnce) {
  writeDictionary(folder, "master.lex", test_support::smallRealWordList());
  // The full list from one thread. A stopped search must give exactly its first thirty phrases,
  // whatever the other threads have found further on by then.
  const Phrases all = search("!", "stranger");
  ASSERT_GT(all.size(), 40u);
  // Taken before the loop, so that a thread left running by one round shows up in the comparison
  // at its end.
  const int threads = threadCount();
  for (int count : kThreadCounts) {
    useContext(count);
    sink.stopAfter = 30;
    EXPECT_EQ(search("!", "stranger"), Phrases(all.begin(), all.begin() + 30)) << count << " threads";
    EXPECT_EQ(result, SearchOutcome::ListingStopped);
    EXPECT_EQ(threadCountOnceJoined(threads), threads) << "every thread has ended";
  }
}

TEST_F(PhraseSearchTest, EscapeStopsAThreadedSearchAndLeavesNoThreadOrFile) {
  writeDictionary(folder, "master.lex", test_support::smallRealWordList());
  writeUserDictionary(folder, "quandry.usr", {"tsar"});
  const int descriptors = openDescriptors();
  const int threads = threadCount();
  // Nine threads, with the stop at the 41st poll of the context's host.
  useContext(kThreadCounts[2], 41);
  // Far more phrases than the search gets through.
  search("!", "aeinorstldghaeinorstldghaeinorstldghaein");
  EXPECT_GE(test->host.polls(), 41);
  EXPECT_EQ(result, SearchOutcome::Aborted);
  EXPECT_GT(sink.progressCount, 0u) << "the search was under way";
  EXPECT_EQ(openDescriptors(), descriptors);
  EXPECT_EQ(threadCountOnceJoined(threads), threads);
}

TEST_F(PhraseSearchTest, ManySmallFilesGiveTheReferencePhrasesInTheirOrder) {
  // The words dealt out to forty files, so that each level meets files
  // that hold nothing for its letters beside files that do.
  std::vector<std::vector<std::string>> files(40);
  const std::vector<std::string> words = test_support::smallRealWordList();
  // Dealt out in turn, word w to file w % 40: words 0, 40 and 80 share the first file. Each file
  // so keeps the order of the full list.
  for (std::size_t w = 0; w < words.size(); ++w) files[w % files.size()].push_back(words[w]);
  for (std::size_t f = 0; f < files.size(); ++f) {
    std::string name = "d";
    // Numbers from 100 to 139 have three digits throughout, so the names sort in the order of the
    // files handed to the reference.
    name += std::to_string(100 + f) + ".lex";
    writeDictionary(folder, name, files[f]);
  }
  // Must say the same as the arguments of the search below, or the two would answer different
  // questions.
  PhraseOptions options;
  options.sourceGiven = true;
  options.useAllSource = true;
  ReferencePhraseSearch reference(files, {}, options);
  const Phrases expected = reference.run("* *", "gardenstone");
  ASSERT_GT(expected.size(), 100u);
  for (int threads : kThreadCounts) {
    useContext(threads);
    EXPECT_EQ(search("* *", "gardenstone", true), expected) << threads << " threads";
  }
}

TEST_F(PhraseSearchTest, WithoutDictionariesNothingIsSearched) {
  EXPECT_EQ(search("* *", "tea"), Phrases{});
  EXPECT_EQ(result, SearchOutcome::Completed);
  // Not even a first word was tried; having nothing to read counts as completed, not as a failure.
  EXPECT_EQ(sink.progressCount, 0u);
}

// ---------------------------------------------------------------------------
// The engine against the reference, on a few thousand real words.

struct ReferenceCase {
  const char* name;
  const char* pattern;
  const char* source;
  bool useAll;
  bool noPermutations;
  // Checked against the reference's list in both directions, so a case that is meant to find
  // phrases fails when it finds none.
  bool findsNothing = false;
  bool userWords = true;  // a user dictionary beside the dictionaries
};

class PhraseReferenceTest : public ::testing::TestWithParam<ReferenceCase> {
 protected:
  // The long word list is made once for the whole suite and shared by its cases, which only read
  // it; each case still writes a folder of its own.
  static void SetUpTestSuite() {
    words = new std::vector<std::string>(test_support::smallRealWordList());
    ASSERT_GT(words->size(), 3000u);
  }
  static void TearDownTestSuite() {
    delete words;
    words = nullptr;
  }
  void SetUp() override {
    writeDictionary(folder, "master.lex", *words);
    writeDictionary(folder, "extra.lex", kExtraWords);
  }

  static inline std::vector<std::string>* words = nullptr;
  // Words beyond the common letters, and one without a vowel.
  static inline const std::vector<std::string> kExtraWords{"ox", "yes", "toy", "nth", "zest", "yeti", "stony"};
  // In the order the user dictionary keeps: by length, then alphabetical.
  static inline const std::vector<std::string> kUserWords{"yo", "sty", "tsk", "gent", "tryst", "stoned"};
  SubsetRecord subsets;
  MemoryFolder folder;
};

TEST_P(PhraseReferenceTest, GivesTheReferencePhrasesInTheReferenceOrder) {
  const ReferenceCase& c = GetParam();
  if (c.userWords) writeUserDictionary(folder, "quandry.usr", kUserWords);
  SearchCriteria criteria;
  std::strcpy(criteria.pattern, c.pattern);
  std::strcpy(criteria.source, c.source);
  std::strcpy(criteria.sourceLetters, c.source);
  // The sources of the cases are already in lower case, so only the vowels have to be moved.
  vowelsFirst(criteria.sourceLetters);
  criteria.multiWord = true;
  criteria.useAllSource = c.useAll;
  criteria.noPermutations = c.noPermutations;

  // The reference takes its words as handed over, so they are put in the order in which the
  // phrases are expected: by length, then by letters.
  std::vector<std::string> sortedExtra = kExtraWords;
  std::sort(sortedExtra.begin(), sortedExtra.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  PhraseOptions options;
  options.sourceGiven = c.source[0] != '\0';
  options.useAllSource = c.useAll;
  options.noPermutations = c.noPermutations;
  // The extra words come first because "extra.lex" sorts before "master.lex"; the order of the
  // lists decides the order of the phrases.
  ReferencePhraseSearch reference({sortedExtra, *words}, c.userWords ? kUserWords : std::vector<std::string>{},
                                  options);
  const Phrases expected = reference.run(c.pattern, c.source);

  char remaining[kRemainingLettersRoom] = {};
  // Done once: the runs below share the prepared criteria and letters, and differ only in threads
  // and in `subsetsBuilt`.
  preparePhraseSearch(criteria, remaining);
  for (int threads : kThreadCounts) {
    test_support::TestContext test;
    test.context.threads = threads;
    // The round before may have left this true.
    criteria.subsetsBuilt = false;
    CollectingSink full;
    runPhraseSearch(folder, test.context, criteria, remaining, full);
    EXPECT_EQ(full.phrases, expected) << threads << " threads";
    EXPECT_EQ(test.context.openReaders, 0);

    // Subsets are built from the letters of the Source, so a case without one is run on the full
    // dictionaries only.
    if (options.sourceGiven) {
      ASSERT_EQ(buildSubsets(folder, test.context, criteria.source, subsets), SubsetBuild::Ready);
      criteria.subsetsBuilt = true;
      CollectingSink fromSubsets;
      runPhraseSearch(folder, test.context, criteria, remaining, fromSubsets);
      EXPECT_EQ(fromSubsets.phrases, expected) << "from the subsets, " << threads << " threads";
    }
  }
  // Held to one CPU, as under taskset: the thread count that fits it.
  const test_support::CpuAffinity oneCpu(1);
  // Without the hold, the thread count below would say nothing. `oneCpu` stays in scope until the
  // last search is done.
  ASSERT_TRUE(oneCpu.held());
  EXPECT_EQ(threadsThatFit(), 1);
  test_support::TestContext onOne;
  onOne.context.threads = threadsThatFit();
  // The loop leaves this true for cases with a Source, and this run reads the full dictionaries.
  criteria.subsetsBuilt = false;
  CollectingSink onOneCpu;
  runPhraseSearch(folder, onOne.context, criteria, remaining, onOneCpu);
  EXPECT_EQ(onOneCpu.phrases, expected) << "on one CPU";
  EXPECT_EQ(expected.empty(), c.findsNothing) << expected.size() << " phrases";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhraseReferenceTest,
    ::testing::Values(
        ReferenceCase{"TwoStars", "* *", "stone", false, false},
        ReferenceCase{"TwoStarsUseAll", "* *", "garden", true, false},
        ReferenceCase{"TwoStarsUseAllNoPermutations", "* *", "garden", true, true},
        ReferenceCase{"TwoStarsNoPermutations", "* *", "stone", false, true},
        ReferenceCase{"ThreeStarsUseAll", "* * *", "hostile", true, false},
        ReferenceCase{"ThreeStarsUseAllNoPermutations", "* * *", "hostile", true, true},
        ReferenceCase{"HelpExample", "?????? *???", "tredlasia", false, false},
        ReferenceCase{"HelpExampleUseAll", "?????? *???", "tredlasian", true, false},
        ReferenceCase{"NamedFirstLetter", "s???? *", "stonelad", false, false},
        ReferenceCase{"NamedFirstLetterUseAll", "s???? *", "stonelad", true, false},
        ReferenceCase{"NamedLettersInBothWords", "*e* t*", "treated", false, false},
        ReferenceCase{"FixedWords", "??? ?? ????", "ohlordisgate", false, false},
        ReferenceCase{"FixedWordsUseAll", "??? ?? ????", "lordsgate", true, false},
        ReferenceCase{"LastWordTooLong", "?? *", "aeinorstldghaeinorst", true, false, true},
        ReferenceCase{"NoVowelsLeft", "* *", "nthstsk", false, false, true},
        ReferenceCase{"ExtraLetters", "* *", "yestonez", false, false},
        ReferenceCase{"BangAlone", "!", "garden", false, false},
        ReferenceCase{"BangAloneNoPermutations", "!", "dialogs", false, true},
        ReferenceCase{"BangAloneUseAll", "!", "stoned", true, false},
        ReferenceCase{"WordThenBang", "s* !", "stonelad", false, false},
        ReferenceCase{"WordThenBangNoPermutations", "* !", "earths", false, true},
        ReferenceCase{"BangInWord", "t?!", "hostile", false, false},
        ReferenceCase{"BangAfterAllLetters", "????? !", "stone", false, false},
        ReferenceCase{"EmptySourceFixed", "??? ?", "", false, false},
        ReferenceCase{"EmptySourceUseAll", "?? ?", "", true, false, true},
        ReferenceCase{"EmptySourceNamed", "h?? a", "", false, false},
        ReferenceCase{"EmptySourceBang", "gh!", "", false, false},
        ReferenceCase{"RepeatedLetters", "* *", "assessed", false, false},
        ReferenceCase{"FourWordsUseAll", "* * * *", "stoneage", true, false},
        ReferenceCase{"FourWordsUseAllNoPermutations", "* * * *", "stoneage", true, true},
        ReferenceCase{"StarPiecesUseAll", "*a* *o*", "ratiohonest", true, false},
        ReferenceCase{"MixedUseAll", "?* ?? *", "gladstone", true, false},
        // Without user words the search leaves out words that leave too few letters.
        ReferenceCase{"BangAloneNoPermutationsNoUserWords", "!", "strangled", false, true, false, false},
        ReferenceCase{"WordThenBangNoPermutationsNoUserWords", "* !", "earthlings", false, true, false, false},
        ReferenceCase{"BangAloneNoUserWords", "!", "dialogs", false, false, false, false},
        // Without user words the levels met again are listed from what the search remembers.
        ReferenceCase{"TwoStarsUseAllNoUserWords", "* *", "garden", true, false, false, false},
        ReferenceCase{"FourWordsUseAllNoPermutationsNoUserWords", "* * * *", "stoneage", true, true, false, false},
        ReferenceCase{"FixedWordsNoUserWords", "??? ?? ????", "ohlordisgate", false, false, false, false},
        ReferenceCase{"NamedLettersInBothWordsNoUserWords", "*e* t*", "treated", false, false, false, false},
        ReferenceCase{"StarPiecesUseAllNoUserWords", "*a* *o*", "ratiohonest", true, false, false, false},
        ReferenceCase{"MixedUseAllNoUserWords", "?* ?? *", "gladstone", true, false, false, false},
        ReferenceCase{"RepeatedLettersNoUserWords", "* * *", "assessed", false, false, false, false},
        ReferenceCase{"WordThenBangNoUserWords", "s* !", "stonelad", false, false, false, false},
        ReferenceCase{"BangInWordNoUserWords", "t?!", "hostile", false, false, false, false},
        ReferenceCase{"HelpExampleUseAllNoUserWords", "?????? *???", "tredlasian", true, false, false, false},
        ReferenceCase{"LongBangNoPermutationsNoUserWords", "!", "gardenstoneh", false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "search/search_outcome.h"

/// The multi-word search: one level of recursion for each word pattern of a
/// phrase, each level reading the word lists for words made from the letters
/// the levels above left over.
namespace quandry {

class DataFolder;
class PhraseBatch;
struct SearchContext;
struct SearchCriteria;

/// Where the phrase search hands what it finds.
class PhraseSink {
 public:
  virtual ~PhraseSink() = default;
  /// A complete phrase, every word followed by one blank; false stops the search.
  virtual bool listPhrase(const std::string& text) = 0;
  /// Complete phrases found together, in their order; false stops the search
  /// and leaves the rest unlisted. One listPhrase each unless a sink does better.
  virtual bool listPhrases(PhraseBatch& batch);
  /// True when the sink takes phrases as lines of text (listLines): a
  /// threaded search then makes the lines in its threads.
  virtual bool takesLines() const { return false; }
  /// Complete phrases as lines, each without the blank after its last word
  /// and ended by a line feed; false stops the search and leaves the rest
  /// unlisted. Called only when the sink takes lines.
  virtual bool listLines(std::string_view lines);
  /// The phrase being tried, shown in passing and never counted.
  virtual void showProgress(const std::string& text) = 0;
};

/// The switches and facts a phrase search runs with.
struct PhraseOptions {
  bool sourceGiven = false;     // the Source holds letters, so pools limit the words
  bool useAllSource = false;    // a phrase must use every Source letter
  bool noPermutations = false;  // words come in (length, first letter) order
  bool subsetsBuilt = false;    // read the subsets instead of the dictionaries
  std::size_t memoBytes = 0;    // what the memo of levels read may take; 0: as fits the threads
};

/// The options the criteria hold.
PhraseOptions phraseOptionsFromCriteria(const SearchCriteria& criteria);

/// Keyboard polls of the phrase search's readers: one every this many words.
inline constexpr unsigned kPhrasePollInterval = 200;

/// What a phrase search is asked for.
struct PhraseRequest {
  std::string_view pattern;  // the expanded word patterns, a blank between two, perhaps a "!"
  std::string_view letters;  // the Source letters the pattern does not name, vowels first
  PhraseOptions options;
};

/// Lists every phrase of the request to the sink, reading the folder's
/// dictionaries (or their subsets) and its user dictionary, each looked up
/// once. With a Source and more than one thread in the context, the search
/// may spread over that many threads, each with a context of its own.
/// Completed, or how it was stopped: Aborted when the context's host said
/// stop, ListingStopped when the sink did.
SearchOutcome searchPhrases(const DataFolder& folder, SearchContext& context, const PhraseRequest& request,
                            PhraseSink& sink);

/// The next word pattern and whether it is the last word of the phrase.
struct NextWordPattern {
  std::string pattern;
  bool lastWord = false;
};

/// Takes the word pattern at the cursor and moves the cursor past it and the
/// blanks after it. With bangMode handed down the pattern is "*" and the
/// use-all rule holds; a "!" sets bangMode and becomes "*".
NextWordPattern takeNextWordPattern(const char*& cursor, bool& bangMode, bool& useAll);

/// The least length of the last word: 0 for none, -1 when no word can end the phrase.
int lastWordLength(std::string_view pool, std::string_view wordPattern, bool useAll, bool sourceGiven);

/// The letters a reader marked, without the '#' of those the word used.
std::string removeMarkedLetters(std::string_view markedLetters);

}  // namespace quandry

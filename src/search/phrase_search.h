#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The multi-word search: one level of recursion for each word pattern of a
/// phrase, each level reading the word lists for words made from the letters
/// the levels above left over.
namespace quandry {

class DataFolder;
class PhraseBatch;
struct SearchContext;
struct SearchCriteria;

/// What a level of the phrase search tells its caller. Only Aborted and
/// ListingStopped stop the search; every other value means go on.
enum class PhraseResult {
  Done = 0,              // a phrase was listed, or the last word was impossible
  NoFile = 1,            // the level's last file could not be read
  NoMoreWords = 2,       // the level read its word lists to the end
  Aborted = 3,           // ESC was pressed while a list was read
  NotDictionary = 4,     // the level's last file is not a dictionary
  EmptyPattern = 5,      // the level was handed an empty word pattern
  CutOff = 6,            // no letters, or no vowel, left for the words to come
  ListingStopped = 100,  // the user ended the listing at a full page
};

/// True for the two results that end the whole search.
bool stopsPhraseSearch(PhraseResult result);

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

/// One phrase search: its context, its options, its sink, and the word lists
/// it reads, looked up once so that the deep levels do not search the folder
/// again. With a Source and more than one thread in the context, the search
/// spreads over that many threads, each with a context of its own.
struct PhraseSearch {
  /// Finds the folder's dictionaries (or their subsets) and its user dictionary.
  PhraseSearch(const DataFolder& folder, SearchContext& context, const PhraseOptions& options, PhraseSink& sink);

  SearchContext& context;
  PhraseOptions options;
  PhraseSink& sink;
  std::vector<std::string> dictionaryFiles;  // the paths that open them
  std::optional<std::string> userDictionary;
};

/// Lists every phrase for the pattern words from `cursor` on, made from
/// `letters` (vowels first) after the words of `phrase`. Levels below the one
/// holding the "!" are called with bangMode set; with No Permutations each
/// level is handed the length and first letter of the word above it.
PhraseResult searchPhrases(const PhraseSearch& search, const char* cursor, std::string_view letters,
                           std::string_view phrase, bool bangMode, int minimumLength, char startLetter);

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

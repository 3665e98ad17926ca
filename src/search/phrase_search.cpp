#include "search/phrase_search.h"

#include <algorithm>

#include "dictionary/dictionary_reader.h"
#include "dictionary/next_match.h"
#include "dictionary/pattern_match.h"
#include "platform/dos_files.h"
#include "search/letter_pool.h"
#include "search/search_criteria.h"

namespace quandry {
namespace {

constexpr const char* kUserDictionaryName = "quandry.usr";
constexpr int kLongestWord = 15;

bool isPatternLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

PhraseResult resultOf(SearchStatus status) { return static_cast<PhraseResult>(static_cast<int>(status)); }

/// What one level knows while it reads its word lists.
struct Level {
  const PhraseSearch& search;
  const char* cursor;       // the pattern words after this level's
  std::string_view phrase;  // the words chosen above
  bool bangMode;
  SearchStatus status = SearchStatus::Found;  // the level's last nextMatch
  PhraseResult deeper = PhraseResult::Done;   // what the last deeper level said

  bool stopped() const { return status == SearchStatus::Aborted || stopsPhraseSearch(deeper); }
};

/// Reads one word list for the level: each word found is tried with the
/// letters it leaves for the words below.
void readWordList(Level& level, DictionaryReader& reader, const std::string& pattern, const std::string& pool,
                  int minimumLength, char startLetter, bool handDownOrder) {
  reader.setPollInterval(kPhrasePollInterval);
  char word[kWordBufferSize];
  level.status = nextMatch(reader, word, SearchMode::PatternSearch, pattern.c_str(), pool, minimumLength,
                           startLetter);
  while (level.status == SearchStatus::Found) {
    std::string phrase(level.phrase);
    phrase += word;
    phrase += ' ';
    level.search.sink.showProgress(phrase);
    const std::string rest = removeMarkedLetters(reader.markedLetters());
    level.deeper = searchPhrases(level.search, level.cursor, rest, phrase, level.bangMode,
                                 handDownOrder ? reader.wordLength() : 0, handDownOrder ? word[0] : '\0');
    if (stopsPhraseSearch(level.deeper)) return;
    level.status = nextMatch(reader, word, SearchMode::PatternSearch, nullptr, "", 0, 0);
  }
}

}  // namespace

bool stopsPhraseSearch(PhraseResult result) {
  return result == PhraseResult::Aborted || result == PhraseResult::ListingStopped;
}

PhraseOptions phraseOptionsFromCriteria() {
  const SearchCriteria& criteria = searchCriteria();
  PhraseOptions options;
  options.sourceGiven = criteria.source[0] != '\0';
  options.useAllSource = criteria.useAllSource;
  options.noPermutations = criteria.noPermutations;
  options.subsetsBuilt = criteria.subsetsBuilt;
  options.bufferSize = phraseBufferSize();
  return options;
}

PhraseSearch::PhraseSearch(const PhraseOptions& searchOptions, PhraseSink& phraseSink)
    : options(searchOptions),
      sink(phraseSink),
      dictionaryFiles(findFilesWithExtension(searchOptions.subsetsBuilt ? "{}" : "lex")),
      userDictionary(findFileIgnoringCase(kUserDictionaryName)) {}

NextWordPattern takeNextWordPattern(const char*& cursor, bool& bangMode, bool& useAll) {
  NextWordPattern next;
  while (*cursor != '\0' && *cursor != ' ') next.pattern.push_back(*cursor++);
  while (*cursor == ' ') ++cursor;
  if (bangMode) {
    next.pattern = "*";
    useAll = true;
  } else if (const std::size_t bang = next.pattern.find('!'); bang != std::string::npos) {
    bangMode = true;
    next.pattern[bang] = '*';
  }
  next.lastWord = *cursor == '\0' && !bangMode;
  return next;
}

std::string wordLetterPool(std::string_view wordPattern, std::string_view letters, bool sourceGiven) {
  std::string pool;
  if (!sourceGiven) return pool;
  pool.assign(letters);
  for (char c : wordPattern) {
    if (isPatternLetter(c)) pool.push_back(c);
  }
  vowelsFirst(pool.data());
  return pool;
}

int lastWordLength(std::string_view pool, std::string_view wordPattern, bool useAll, bool sourceGiven) {
  const int letters = static_cast<int>(pool.size());
  const int length = static_cast<int>(wordPattern.size());
  const bool hasStar = wordPattern.find('*') != std::string_view::npos;
  if (sourceGiven && length - countChar(wordPattern, '*') > letters) return -1;
  if (!useAll) return 0;
  if (letters > kLongestWord || letters == 0) return -1;
  if (hasStar || length >= letters) return letters;
  return -1;
}

std::string removeMarkedLetters(std::string_view markedLetters) {
  std::string letters;
  letters.reserve(markedLetters.size());
  for (char c : markedLetters) {
    if (c != '#') letters.push_back(c);
  }
  return letters;
}

PhraseResult searchPhrases(const PhraseSearch& search, const char* cursor, std::string_view letters,
                           std::string_view phrase, bool bangMode, int minimumLength, char startLetter) {
  const PhraseOptions& options = search.options;
  bool useAll = options.useAllSource;
  const bool bangHandedDown = bangMode;
  const NextWordPattern next = takeNextWordPattern(cursor, bangMode, useAll);
  const std::string pool = wordLetterPool(next.pattern, letters, options.sourceGiven);

  // Without a Source no letter is ever used up: the word that holds the "!"
  // is still taken, and only the levels below it end the phrase at once.
  const bool bangComplete = bangMode && pool.empty() && (options.sourceGiven || bangHandedDown);
  if (bangComplete || (next.pattern.empty() && (!useAll || pool.empty()))) {
    return search.sink.listPhrase(std::string(phrase)) ? PhraseResult::Done : PhraseResult::ListingStopped;
  }
  if (pool.empty() && options.sourceGiven) return PhraseResult::CutOff;
  if (!isVowel(pool.c_str()[0])) return PhraseResult::CutOff;

  int levelMinimum = 0;
  if (next.lastWord) {
    levelMinimum = lastWordLength(pool, next.pattern, useAll, options.sourceGiven);
    if (levelMinimum < 0) return PhraseResult::Done;
  }

  Level level{search, cursor, phrase, bangMode};
  const int fileMinimum = std::max(levelMinimum, minimumLength);
  // A longer last word may begin with any letter and still come in order.
  const char fileStartLetter =
      options.noPermutations && next.lastWord && fileMinimum > minimumLength ? '\0' : startLetter;
  for (const std::string& name : search.dictionaryFiles) {
    if (level.stopped()) break;
    DictionaryReader reader(name.c_str(), options.bufferSize);
    readWordList(level, reader, next.pattern, pool, fileMinimum, fileStartLetter, options.noPermutations);
  }
  if (!level.stopped() && search.userDictionary) {
    UserDictionaryReader reader(search.userDictionary->c_str(), kSmallBufferSize);
    readWordList(level, reader, next.pattern, pool, 0, '\0', false);
  }
  return level.status != SearchStatus::Found ? resultOf(level.status) : level.deeper;
}

}  // namespace quandry

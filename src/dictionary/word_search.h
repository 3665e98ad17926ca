#pragma once

#include <string>
#include <string_view>

#include "dictionary/dictionary_reader.h"
#include "dictionary/search_context.h"
#include "dictionary/search_status.h"
#include "dictionary/word_pattern.h"

namespace quandry {

/// What one search of a word list looks for.
struct WordQuery {
  SearchMode mode = SearchMode::PatternSearch;
  std::string_view pattern;  // expanded and lower-cased
  std::string_view source;   // letters each usable once; empty: any letters
  int minimumLength = 0;     // shorter words are not read
  char startLetter = 0;      // the section letter reading begins at; 0: the pattern's first character
};

/// One search of the file a reader holds: made with its query, then asked
/// for one match after another, polling the reader's context. The reader
/// outlives it and serves no other search meanwhile.
class WordSearch {
 public:
  WordSearch(DictionaryReader& reader, const WordQuery& query);
  /// The same reading from the section of `length` and `letter` on, with no
  /// Source or minimum length: one part of a file that several threads search.
  WordSearch(DictionaryReader& reader, const WordQuery& query, int length, char letter);
  WordSearch(const WordSearch&) = delete;
  WordSearch& operator=(const WordSearch&) = delete;

  /// The next word that fits, in `word` (kWordBufferSize bytes), and Found;
  /// otherwise how the search ended: NoFile, EmptyPattern or NotDictionary
  /// when it could not begin, NoMoreWords, or Aborted when the host said stop.
  SearchStatus next(char* word);

  /// Where the word found last stands in the file (WordPlace).
  WordPlace place() const { return reader_.place(); }

  /// The Source letters with those the word found last used replaced by '#'.
  std::string_view markedLetters() const { return marked_; }

 private:
  /// The reader set to the query's first section; a status when the search cannot begin.
  SearchStatus begin(const WordQuery& query);

  DictionaryReader& reader_;
  SearchContext& context_;
  SearchMode mode_;
  SearchStatus refused_ = SearchStatus::Found;  // not Found: the search could not begin
  WordPattern pattern_;
  std::string source_;
  std::string marked_;
};

}  // namespace quandry

#include "dictionary/word_search.h"

#include <cstring>

#include "dictionary/pattern_match.h"

namespace quandry {
namespace {

// The scan reads every section from the first on, and stops only at a word
// longer than a pattern without a star: a compiled pattern that allows no
// word that far, or that has a first letter to seek by, is read word by word.
bool scansAll(const CompiledPattern& compiled, bool plainHasStar) {
  return compiled.anyFirstLetter() && (!plainHasStar || compiled.longest() >= kMaxWordLength);
}

}  // namespace

WordSearch::WordSearch(DictionaryReader& reader, const WordQuery& query)
    : reader_(reader), context_(reader.context()), mode_(query.mode) {
  refused_ = begin(query);
}

WordSearch::WordSearch(DictionaryReader& reader, const WordQuery& query, int length, char letter)
    : reader_(reader), context_(reader.context()), mode_(query.mode) {
  refused_ = begin(WordQuery{query.mode, query.pattern, "", 0, 0});
  if (refused_ == SearchStatus::Found) reader_.moveToSection(length, letter);
}

SearchStatus WordSearch::begin(const WordQuery& query) {
  if (!reader_.hasStream()) return SearchStatus::NoFile;
  if (query.pattern.empty()) return SearchStatus::EmptyPattern;
  if (!reader_.isDictionary()) return SearchStatus::NotDictionary;
  pattern_ = makeWordPattern(query.pattern, mode_);
  source_.assign(query.source);
  int start = pattern_.length < query.minimumLength ? query.minimumLength : pattern_.length;
  if (start < 1) start = 1;
  char letter = 'a';
  if (mode_ == SearchMode::PatternSearch) letter = query.startLetter != 0 ? query.startLetter : pattern_.field[0];
  if (pattern_.compiled && mode_ == SearchMode::PatternSearch && query.startLetter == 0) {
    letter = pattern_.compiled->lowestFirstLetter();
  }
  reader_.moveToSection(start, letter);
  return SearchStatus::Found;
}

SearchStatus WordSearch::next(char* word) {
  if (refused_ != SearchStatus::Found) return refused_;
  DictionaryReader& r = reader_;
  if (!r.hasStream()) return SearchStatus::NoFile;
  const WordPattern& p = pattern_;
  const char* patternField = p.field.c_str();
  const int sourceCount = static_cast<int>(source_.size());
  // Words that cannot fit a letters pattern read from the first section on
  // are turned down in bulk; the loop below sees the rest.
  const bool scan = mode_ == SearchMode::PatternSearch && r.wordsAreLettersOnly() && p.letters.usable &&
                    !p.startsWithLetter && source_.empty() && (!p.compiled || scansAll(*p.compiled, p.hasStar));
  for (;;) {
    bool inField = false;
    bool scanMatched = false;  // the scan has seen the word fit already
    if (scan) {
      std::uint32_t counted = 0;
      inField = r.scanToCandidate(p, candidatesBeforePoll(context_, r.pollInterval()), counted, scanMatched);
      countCandidatesBeforePoll(context_, counted);
    }
    // A compressed file is decoded without a virtual call for every word.
    if (!inField && !(r.wordsAreLettersOnly() ? r.decodeNext() : r.readNext())) return SearchStatus::NoMoreWords;
    const int length = r.foundLength();
    if (length < p.length) continue;
    if (length > p.length && !p.hasStar) return SearchStatus::NoMoreWords;
    const char* field = r.wordField();
    if (p.startsWithLetter && mode_ == SearchMode::PatternSearch &&
        static_cast<unsigned char>(field[0]) > static_cast<unsigned char>(patternField[0])) {
      if (length >= kMaxWordLength) return SearchStatus::NoMoreWords;
      r.skipToSection(length + 1, patternField[0]);
      continue;
    }
    if (p.compiled) {
      if (length > p.compiled->longest()) return SearchStatus::NoMoreWords;
      if (mode_ == SearchMode::PatternSearch && !p.compiled->mayBeginWith(field[0])) {
        // The rest of the section cannot match: on at the next that can.
        const CompiledPattern::Section next = p.compiled->nextSection(length, field[0]);
        if (next.length > kMaxWordLength || next.length > p.compiled->longest()) return SearchStatus::NoMoreWords;
        r.skipToSection(next.length, next.letter);
        continue;
      }
    }
    if (candidateAborts(context_, r.pollInterval())) return SearchStatus::Aborted;
    const auto fieldLength = static_cast<std::size_t>(length);
    if (mode_ == SearchMode::AnagramSearch) {
      if (p.compiled ? p.compiled->fits(field, fieldLength) : anagramFits(field, patternField)) break;
      continue;
    }
    if (!p.matchesEveryWord && !scanMatched) {
      const bool fits = r.wordsAreLettersOnly() && p.letters.usable ? matchLetters(p.letters, field, fieldLength)
                                                                    : matchPattern(field, patternField, p.pieces);
      if (!fits) continue;
    }
    if (p.compiled && !p.compiled->fits(field, fieldLength)) continue;
    if (!source_.empty()) {
      if (length > sourceCount) return SearchStatus::NoMoreWords;
      if (!r.fitsSource(source_, p.startsWithLetter, marked_)) continue;
    }
    break;
  }
  const int length = r.foundLength();
  std::memcpy(word, r.wordField(), static_cast<std::size_t>(length));
  word[length] = '\0';
  return SearchStatus::Found;
}

}  // namespace quandry

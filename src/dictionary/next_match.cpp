#include "dictionary/next_match.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "dictionary/engine_host.h"
#include "dictionary/pattern_match.h"

namespace quandry {
namespace {

// Per thread, as the readers' count: the phrase search's workers poll apart.
thread_local SearchState state;

bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

// The scan reads every section from the first on, and stops only at a word
// longer than a pattern without a star: a compiled pattern that allows no
// word that far, or that has a first letter to seek by, is read word by word.
bool scansAll(const CompiledPattern& compiled, bool plainHasStar) {
  return compiled.anyFirstLetter() && (!plainHasStar || compiled.longest() >= kMaxWordLength);
}

}  // namespace

SearchState& searchState() { return state; }
// expectedCount goes back to 0 while pollCounter becomes 1; the mismatch makes wordsUntilPoll work
// out its distance afresh.
void resetSearchState() { state = SearchState{}; }

// Reading goes on after an ESC, so keys waiting behind it are taken too. A code of 0 announces a
// second one for the same key, which is read with it.
bool escPressed() {
  EngineHost& host = engineHost();
  bool escape = false;
  while (host.keyWaiting()) {
    int code = host.readRawKey();
    if (code == 0) code = host.readRawKey();
    if (code == kEscapeCode) escape = true;
  }
  return escape;
}

// With count 65001 and interval 2500 the next multiple is 2499 counts away but the wrap only 535,
// so the result is 535. At interval 0 only the wrap is due.
std::uint32_t countsUntilDue(std::uint16_t count, std::uint16_t pollInterval) {
  const std::uint32_t untilWrap = count == 0 ? 0 : 0x10000u - count;
  if (pollInterval == 0) return untilWrap;
  const std::uint32_t past = count % pollInterval;
  const std::uint32_t untilMultiple = past == 0 ? 0 : pollInterval - past;
  return untilMultiple < untilWrap ? untilMultiple : untilWrap;
}

bool candidatesAbort(std::uint32_t words, std::uint16_t pollInterval) {
  if (words == 0) return false;
  const std::uint32_t first = state.pollCounter;
  state.pollCounter = static_cast<std::uint16_t>(first + words);
  // Counts that run past 65535 take the value 0, which is always due.
  bool due = first + words > 0x10000u;
  if (pollInterval == 0) {
    due = due || first == 0;
  } else {
    // The counts taken are first to first + words - 1. At interval 2500 from 2499, one word is not
    // due (2499 + 1 is not above 2500); two words reach 2500 and are.
    due = due || words >= pollInterval || first % pollInterval == 0 || first % pollInterval + words > pollInterval;
  }
  return due && escPressed();
}

// Takes a new pattern: nullopt when the reader is ready to read from its first section on.
std::optional<SearchStatus> setUpSearch(DictionaryReader& r, SearchMode mode, const char* pattern,
                                        std::string_view source, int minimumLength, char startLetter) {
  if (!r.hasStream()) return SearchStatus::NoFile;
  if (*pattern == '\0') return SearchStatus::EmptyPattern;
  if (!r.isDictionary()) return SearchStatus::NotDictionary;
  r.compiled_.reset();
  if (usesPatternLanguage(pattern)) r.compiled_ = CompiledPattern::compile(pattern, mode);
  // What the plain tests below read: the pattern, or a compiled one's plain pattern.
  const std::string_view patternText = r.compiled_ ? std::string_view(r.compiled_->plain()) : pattern;
  r.startsWithLetter_ = isLetter(patternText[0]);
  r.availableLetters_.assign(source);
  r.availableCount_ = static_cast<int>(source.size());
  r.sharedPrefix_ = 0;
  r.hasStar_ = false;
  r.patternField_.assign(patternText);
  r.patternField_.push_back(kEndMarker);
  r.pieces_.clear();
  if (r.patternField_.find('*') != std::string::npos) {
    r.hasStar_ = true;
    splitPieces(r.patternField_, r.pieces_);
  }
  r.letterPattern_ = makeLetterPattern(r.patternField_, r.pieces_);
  // Only '*': every word fits, and matchPattern need not say so each time.
  r.matchesEveryWord_ = patternText.find_first_not_of('*') == std::string_view::npos;
  // The scan passes over the words between two codes of the rarest such letter.
  r.passLetter_ = 0;
  if (r.hasStar_ && r.letterPattern_.usable) {
    const std::uint32_t named = r.compiled_ ? r.compiled_->heldLetters() : 0;
    const std::uint32_t held = (r.letterPattern_.wordLetters | named) & unpairedLetters();
    for (char letter : std::string_view("qjxzw")) {
      if ((held & (1u << (letter - 'a'))) != 0) {
        r.passLetter_ = letter;
        break;
      }
    }
  }
  r.patternLength_ = static_cast<int>(patternText.size()) - countChar(patternText, '*');
  if (r.compiled_) r.patternLength_ = std::max(r.patternLength_, r.compiled_->shortest());
  int start = r.patternLength_ < minimumLength ? minimumLength : r.patternLength_;
  if (start < 1) start = 1;
  char letter = 'a';
  if (mode == SearchMode::PatternSearch) letter = startLetter != 0 ? startLetter : patternText[0];
  if (r.compiled_ && mode == SearchMode::PatternSearch && startLetter == 0) letter = r.compiled_->lowestFirstLetter();
  r.moveToSection(start, letter);
  return std::nullopt;
}

SearchStatus nextMatchFromSection(DictionaryReader& r, char* word, SearchMode mode, const char* pattern, int length,
                                  char letter) {
  if (const std::optional<SearchStatus> refused = setUpSearch(r, mode, pattern, "", 0, 0)) return *refused;
  r.moveToSection(length, letter);
  return nextMatch(r, word, mode, nullptr, "", 0, 0);
}

SearchStatus nextMatch(DictionaryReader& r, char* word, SearchMode mode, const char* pattern, std::string_view source,
                       int minimumLength, char startLetter) {
  if (!r.hasStream()) return SearchStatus::NoFile;
  if (pattern != nullptr) {
    if (const std::optional<SearchStatus> refused = setUpSearch(r, mode, pattern, source, minimumLength, startLetter)) {
      return *refused;
    }
  }

  const char* patternField = r.patternField_.c_str();
  // Words that cannot fit a letters pattern read from the first section on
  // are turned down in bulk; the loop below sees the rest.
  const bool scan = mode == SearchMode::PatternSearch && r.wordsAreLettersOnly_ && r.letterPattern_.usable &&
                    !r.startsWithLetter_ && r.availableLetters_.empty() &&
                    (!r.compiled_ || scansAll(*r.compiled_, r.hasStar_));
  for (;;) {
    bool inField = false;
    bool scanMatched = false;  // the scan has seen the word fit already
    if (scan) {
      std::uint32_t counted = 0;
      inField = r.scanToCandidate(candidatesBeforePoll(r.pollInterval_), counted, scanMatched);
      countCandidatesBeforePoll(counted);
    }
    // A compressed file is decoded without a virtual call for every word.
    if (!inField && !(r.wordsAreLettersOnly_ ? r.decodeNext() : r.readNext())) return SearchStatus::NoMoreWords;
    if (r.currentLength_ < r.patternLength_) continue;
    if (r.currentLength_ > r.patternLength_ && !r.hasStar_) return SearchStatus::NoMoreWords;
    if (r.startsWithLetter_ && mode == SearchMode::PatternSearch &&
        static_cast<unsigned char>(r.wordField_[0]) > static_cast<unsigned char>(patternField[0])) {
      if (r.currentLength_ >= kMaxWordLength) return SearchStatus::NoMoreWords;
      ++r.currentLength_;
      r.seekSection(r.currentLength_, patternField[0]);
      continue;
    }
    if (r.compiled_) {
      if (r.currentLength_ > r.compiled_->longest()) return SearchStatus::NoMoreWords;
      if (mode == SearchMode::PatternSearch && !r.compiled_->mayBeginWith(r.wordField_[0])) {
        // The rest of the section cannot match: on at the next that can.
        const CompiledPattern::Section next = r.compiled_->nextSection(r.currentLength_, r.wordField_[0]);
        if (next.length > kMaxWordLength || next.length > r.compiled_->longest()) return SearchStatus::NoMoreWords;
        r.currentLength_ = next.length;
        r.seekSection(next.length, next.letter);
        continue;
      }
    }
    if (candidateAborts(r.pollInterval_)) return SearchStatus::Aborted;
    const auto length = static_cast<std::size_t>(r.currentLength_);
    if (mode == SearchMode::AnagramSearch) {
      if (r.compiled_ ? r.compiled_->fits(r.wordField_, length) : anagramFits(r.wordField_, patternField)) break;
      continue;
    }
    if (!r.matchesEveryWord_ && !scanMatched) {
      const bool fits = r.wordsAreLettersOnly_ && r.letterPattern_.usable
                            ? matchLetters(r.letterPattern_, r.wordField_, length)
                            : matchPattern(r.wordField_, patternField, r.pieces_);
      if (!fits) continue;
    }
    if (r.compiled_ && !r.compiled_->fits(r.wordField_, length)) continue;
    if (!r.availableLetters_.empty()) {
      if (r.currentLength_ > r.availableCount_) return SearchStatus::NoMoreWords;
      if (!r.fitsSource()) continue;
    }
    break;
  }
  std::memcpy(word, r.wordField_, static_cast<std::size_t>(r.currentLength_));
  word[r.currentLength_] = '\0';
  return SearchStatus::Found;
}

}  // namespace quandry

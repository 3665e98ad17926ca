#pragma once

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "search/phrase_search.h"

/// Helpers for the phrase search's tests: a sink that keeps what it is
/// handed, a small real word list, and a reference search written straight
/// from the rules over in-memory word lists.
namespace quandry::test_support {

/// Keeps every phrase and progress entry; stops after `stopAfter` phrases.
class CollectingSink : public PhraseSink {
 public:
  bool listPhrase(const std::string& text) override {
    phrases.push_back(text);
    return stopAfter == 0 || phrases.size() < stopAfter;
  }
  void showProgress(const std::string& text) override {
    ++progressCount;
    lastProgress = text;
    if (keepProgress) progress.push_back(text);
  }

  std::vector<std::string> phrases;
  std::vector<std::string> progress;
  std::string lastProgress;
  std::size_t progressCount = 0;
  std::size_t stopAfter = 0;
  bool keepProgress = false;
};

/// Words of the plain list the default dictionary is compiled from, made
/// only of common letters (a few thousand), plus the one-letter words a and
/// i, in dictionary order.
inline std::vector<std::string> smallRealWordList() {
  const char* const path = QUANDRY_TEST_WORDLIST;
  std::ifstream in(path);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::vector<std::string> words{"a", "i"};
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 2 || line.size() > 8) continue;
    if (line.find_first_not_of("aeinorstldgh") != std::string::npos) continue;
    words.push_back(line);
  }
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

/// The phrase search by its rules alone: plain loops over the words, letter
/// counts for the pools, no readers, subsets or section skipping.
class ReferencePhraseSearch {
 public:
  /// Dictionaries in the order the directory search gives them, each in file
  /// order; the user dictionary in file order.
  ReferencePhraseSearch(std::vector<std::vector<std::string>> dictionaries, std::vector<std::string> userWords,
                        const PhraseOptions& options)
      : dictionaries_(std::move(dictionaries)), userWords_(std::move(userWords)), options_(options) {}

  /// Every phrase for the pattern (expanded, lower case) and lower-case Source, in listing order.
  std::vector<std::string> run(const std::string& pattern, const std::string& source) {
    words_.clear();
    std::size_t start = 0;
    while (start < pattern.size()) {
      const std::size_t end = std::min(pattern.find(' ', start), pattern.size());
      if (end > start) words_.push_back(pattern.substr(start, end - start));
      start = end + 1;
    }
    Counts letters{};
    for (char c : source) ++letters[index(c)];
    for (char c : pattern) {
      if (isLetter(c) && letters[index(c)] > 0) --letters[index(c)];
    }
    phrases_.clear();
    level(0, letters, "", false, 0, '\0', 1);
    return phrases_;
  }

 private:
  using Counts = std::array<int, 26>;
  static constexpr int kReadersThatMayOpen = 15;

  static bool isLetter(char c) { return c >= 'a' && c <= 'z'; }
  static std::size_t index(char c) { return static_cast<std::size_t>(c - 'a'); }
  static int total(const Counts& counts) {
    int n = 0;
    for (int c : counts) n += c;
    return n;
  }
  static bool hasVowel(const Counts& counts) {
    for (char v : std::string("aeiouy")) {
      if (counts[index(v)] > 0) return true;
    }
    return false;
  }
  static bool globMatch(const char* word, const char* pattern) {
    if (*pattern == '\0') return *word == '\0';
    if (*pattern == '*') return globMatch(word, pattern + 1) || (*word != '\0' && globMatch(word + 1, pattern));
    if (*word == '\0') return false;
    return (*pattern == '?' || *pattern == *word) && globMatch(word + 1, pattern + 1);
  }
  // The pool less the word's letters, or false when the word does not fit.
  static bool takeWord(const std::string& word, Counts& pool) {
    for (char c : word) {
      if (!isLetter(c) || pool[index(c)] == 0) return false;
      --pool[index(c)];
    }
    return true;
  }

  void level(std::size_t at, const Counts& letters, const std::string& phrase, bool bang, int minimumLength,
             char startLetter, int depth) {
    bool useAll = options_.useAllSource;
    const bool bangHandedDown = bang;
    std::string wordPattern;
    if (bang) {
      wordPattern = "*";
      useAll = true;
    } else if (at < words_.size()) {
      wordPattern = words_[at];
      if (const std::size_t b = wordPattern.find('!'); b != std::string::npos) {
        bang = true;
        wordPattern[b] = '*';
      }
    }
    const bool last = at + 1 >= words_.size() && !bang;

    Counts pool{};
    if (options_.sourceGiven) {
      pool = letters;
      for (char c : wordPattern) {
        if (isLetter(c)) ++pool[index(c)];
      }
    }
    const int poolSize = total(pool);
    if ((bang && poolSize == 0 && (options_.sourceGiven || bangHandedDown)) ||
        (wordPattern.empty() && (!useAll || poolSize == 0))) {
      phrases_.push_back(phrase);
      return;
    }
    if (poolSize == 0 && options_.sourceGiven) return;
    if (poolSize > 0 && !hasVowel(pool)) return;

    int ownMinimum = 0;
    if (last) {
      const int fixed = static_cast<int>(wordPattern.size() - std::count(wordPattern.begin(), wordPattern.end(), '*'));
      const bool star = wordPattern.find('*') != std::string::npos;
      if (options_.sourceGiven && fixed > poolSize) return;
      if (useAll) {
        if (poolSize > 15 || poolSize == 0) return;
        if (!star && static_cast<int>(wordPattern.size()) < poolSize) return;
        ownMinimum = poolSize;
      }
    }
    // Every level holds one reader; a sixteenth opens no file.
    if (depth > kReadersThatMayOpen) return;

    const int least = std::max(ownMinimum, minimumLength);
    const char from = options_.noPermutations && last && least > minimumLength ? '\0' : startLetter;
    const int fixed = static_cast<int>(wordPattern.size() - std::count(wordPattern.begin(), wordPattern.end(), '*'));
    const int firstLength = std::max({fixed, least, 1});
    const char firstLetter = from != '\0' ? from : (isLetter(wordPattern[0]) ? wordPattern[0] : 'a');
    for (const std::vector<std::string>& dictionary : dictionaries_) {
      for (const std::string& word : dictionary) {
        const int length = static_cast<int>(word.size());
        if (length < firstLength) continue;
        if (length == firstLength && word[0] < firstLetter) continue;
        tryWord(word, at, wordPattern, pool, phrase, bang, depth, options_.noPermutations);
      }
    }
    for (const std::string& word : userWords_) {
      if (static_cast<int>(word.size()) < fixed) continue;
      tryWord(word, at, wordPattern, pool, phrase, bang, depth, false);
    }
  }

  void tryWord(const std::string& word, std::size_t at, const std::string& wordPattern, const Counts& pool,
               const std::string& phrase, bool bang, int depth, bool handDownOrder) {
    if (!globMatch(word.c_str(), wordPattern.c_str())) return;
    Counts rest = pool;
    if (options_.sourceGiven && !takeWord(word, rest)) return;
    level(at + 1, rest, phrase + word + " ", bang, handDownOrder ? static_cast<int>(word.size()) : 0,
          handDownOrder ? word[0] : '\0', depth + 1);
  }

  std::vector<std::vector<std::string>> dictionaries_;
  std::vector<std::string> userWords_;
  PhraseOptions options_;
  std::vector<std::string> words_;
  std::vector<std::string> phrases_;
};

}  // namespace quandry::test_support

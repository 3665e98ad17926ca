#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quandry::cli {

/// Which lines of a word list become dictionary words.
struct WordFilter {
  bool keepCapitals = false;  // lower-case words with capitals instead of leaving them out
  bool limitOneLetterWords = false;
  std::string oneLetterWords;    // with the limit: the one-letter words kept
  std::uint8_t plainScore = 50;  // the score of a word whose line gives none
};

/// Words and their scores, side by side.
struct ScoredWords {
  std::vector<std::string> words;
  std::vector<std::uint8_t> scores;
};

/// What became of one line.
enum class LineVerdict { Kept, Blank, Capitals, OtherCharacters, TooLong, OneLetter };

/// Judges one line (without its line end); a kept word goes to `word`.
LineVerdict judgeLine(std::string_view line, const WordFilter& filter, std::string& word);

/// How many lines each verdict had.
struct WordTally {
  std::uint64_t kept = 0;
  std::uint64_t capitals = 0;
  std::uint64_t otherCharacters = 0;
  std::uint64_t tooLong = 0;
  std::uint64_t oneLetter = 0;
  std::uint64_t duplicates = 0;
  std::uint64_t badScores = 0;  // a separator, but no score from 0 to 100 after it
  std::uint64_t skipped() const { return capitals + otherCharacters + tooLong + oneLetter + duplicates + badScores; }
};

/// Reads a word list ("-": standard input; else a file or a pipe), plain or
/// scored (scored_line.h), adding the kept words and their scores; a line
/// too long for any word counts as tooLong unread, and lines with a
/// separator but no score are reported with their numbers. False with
/// errno set when it cannot be read (EINTR: a termination signal stopped it).
bool readWordList(const char* name, const WordFilter& filter, ScoredWords& words, WordTally& tally);

/// Puts the words in dictionary order (length, then alphabetical) and drops
/// repeats, counting them; a repeated word keeps its highest score.
void sortForDictionary(ScoredWords& words, WordTally& tally);

}  // namespace quandry::cli

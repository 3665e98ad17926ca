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
  std::string oneLetterWords;  // with the limit: the one-letter words kept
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
  std::uint64_t skipped() const { return capitals + otherCharacters + tooLong + oneLetter + duplicates; }
};

/// Reads a word list ("-": standard input; else a file or a pipe), adding
/// the kept words; a line too long for any word counts as tooLong unread.
/// False with errno set when it cannot be read (EINTR: a termination
/// signal stopped it).
bool readWordList(const char* name, const WordFilter& filter, std::vector<std::string>& words, WordTally& tally);

/// Puts the words in dictionary order (length, then alphabetical) and drops
/// repeats, counting them.
void sortForDictionary(std::vector<std::string>& words, WordTally& tally);

}  // namespace quandry::cli

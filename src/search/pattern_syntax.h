#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/pattern_parse.h"
#include "dictionary/search_status.h"
#include "platform/text_lines.h"

/// What a typed pattern may hold, how its digit runs become wildcards, and
/// the messages that refuse a pattern, shared by the screens and the command line.
namespace quandry {

/// Longest expanded pattern, every character counted (a "[...]" as one, a
/// "<...>" as the letters it places).
inline constexpr int kMaxExpandedPattern = 35;
/// Room for an expanded pattern and its terminator: brackets and "<...>"
/// take more characters than they count.
inline constexpr std::size_t kExpandedPatternRoom = 2 * kMaxExpandedPattern + 1;
/// Width of the pattern field of the two solvers.
inline constexpr int kSolverPatternWidth = 15;

/// The message for a pattern that expands past 35 characters.
extern const char* const kPatternTooLongLines[2];
/// The message for an empty Complex Search pattern.
extern const char* const kPatternMandatoryLines[2];

/// Writes `typed` with every digit run replaced by that many '?' into
/// `expanded` (room for kExpandedPatternRoom bytes); the digits of a length
/// prefix ("3-5:") stay. False, writing nothing, when the result would count
/// more than 35 characters; a run counts by its full value, however many
/// digits it has.
bool expandPattern(const char* typed, char* expanded);

/// The characters the expanded pattern counts (a digit run by its value,
/// which stops growing past 1000), to be held against kMaxExpandedPattern.
long expandedPatternLength(const char* typed);

/// The pattern field a typed pattern comes from.
enum class PatternField {
  WordPattern,    // one word pattern
  Anagram,        // an anagram's tiles: letters, wildcards, digits and one-letter classes
  ComplexSearch,  // word patterns apart, the last one perhaps ending in '!'
};

/// One word pattern of a Complex Search pattern as the phrase search takes
/// it: the '!' that asks for the Source to be broken into words read as '*'.
struct WordPatternText {
  std::string text;
  std::size_t start = 0;                 // where it begins in the pattern
  std::size_t bang = std::string::npos;  // where its '!' stood, if it held it
};
/// The word patterns of a pattern, apart at blanks.
std::vector<WordPatternText> wordPatternsOf(std::string_view pattern);

/// The first fault of a typed pattern (before expansion, so that its place
/// is that of the text as typed), reading each word pattern as the search
/// will.
PatternProblem findPatternProblem(std::string_view typed, PatternField field);

/// What is wrong, in a few words, without where.
std::string patternProblemText(std::string_view typed, const PatternProblem& problem);

/// The message box for a pattern with a fault: what and where, then the
/// pattern with a mark under the character.
class PatternProblemLines {
 public:
  PatternProblemLines(std::string_view typed, const PatternProblem& problem);
  PatternProblemLines(const PatternProblemLines&) = delete;
  PatternProblemLines& operator=(const PatternProblemLines&) = delete;
  TextLines lines() const { return pointers_; }

 private:
  std::array<std::string, 5> texts_;
  std::array<const char*, 5> pointers_{};
};

/// The verdict on a solver pattern ended with Enter.
enum class SolverPatternCheck {
  Accepted,   // expanded and lower-cased, ready to search
  Empty,      // nothing typed: the prompt just comes again
  Malformed,  // a fault in the pattern: its message is due
  TooLong,    // the too-long message is due
};

/// The solvers' checks: an empty field, the pattern's faults (reported in
/// `problem` when given), then the expansion; an accepted pattern is left
/// lower-cased in `expanded`.
SolverPatternCheck checkSolverPattern(const char* typed, char* expanded, SearchMode mode = SearchMode::PatternSearch,
                                      PatternProblem* problem = nullptr);

}  // namespace quandry

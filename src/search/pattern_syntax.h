#pragma once

#include <cstddef>

/// What a typed pattern may hold, how its digit runs become wildcards, and
/// the messages that refuse a pattern, shared by the screens and the command line.
namespace quandry {

/// Longest expanded pattern, every character counted.
inline constexpr int kMaxExpandedPattern = 35;
/// Room for an expanded pattern and its terminator.
inline constexpr std::size_t kExpandedPatternRoom = kMaxExpandedPattern + 1;
/// Width of the pattern field of the two solvers.
inline constexpr int kSolverPatternWidth = 15;

/// The message for a pattern that expands past 35 characters.
extern const char* const kPatternTooLongLines[2];
/// The message for an empty Complex Search pattern.
extern const char* const kPatternMandatoryLines[2];

/// Writes `typed` with every digit run replaced by that many '?' into
/// `expanded` (room for kExpandedPatternRoom bytes). False, writing nothing,
/// when the result would be longer than 35 characters; a run counts by its
/// full value, however many digits it has.
bool expandPattern(const char* typed, char* expanded);

/// The verdict on a solver pattern ended with Enter.
enum class SolverPatternCheck {
  Accepted,  // expanded and lower-cased, ready to search
  Empty,     // nothing typed: the prompt just comes again
  TooLong,   // the too-long message is due
};

/// The solvers' checks: an empty field, then the expansion; an accepted
/// pattern is left lower-cased in `expanded`.
SolverPatternCheck checkSolverPattern(const char* typed, char* expanded);

}  // namespace quandry

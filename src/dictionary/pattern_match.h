#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The letter tests of the search: patterns with '?' and '*', and anagrams.
/// Words and patterns are given as fields: the text followed by the end
/// marker (one space) and a terminating zero byte.
namespace quandry {

/// Ends every word field and pattern field.
inline constexpr char kEndMarker = ' ';

/// The parts of a pattern after its first '*', split at the '*' characters.
using PieceList = std::vector<std::string>;

/// Fills `pieces` from a pattern field holding a '*'; runs of '*' act as one.
void splitPieces(std::string_view patternField, PieceList& pieces);

/// True when the word field fits the pattern field letter by letter, with
/// `pieces` standing for what follows the pattern's first '*'.
bool matchPattern(const char* wordField, const char* patternField, const PieceList& pieces);

/// True when every piece finds its leftmost place in turn, from `cursor` on.
bool matchPieces(const char* wordField, std::size_t cursor, const PieceList& pieces);

/// Places one piece at or after `cursor` and moves the cursor past it.
bool matchPiece(const char* wordField, std::string_view piece, std::size_t& cursor);

/// The first position at or after `cursor` where the piece's first character
/// can stand, or npos.
std::size_t findPieceStart(const char* wordField, std::string_view piece, std::size_t cursor);

/// True when each pattern letter uses up a letter of the word (at most 19
/// letters); '?' and '*' stand for the letters left over.
bool anagramFits(const char* wordField, const char* patternField);

/// How many characters of the text equal `c` (compared as unsigned bytes).
int countChar(std::string_view text, char c);

}  // namespace quandry

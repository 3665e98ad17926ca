#pragma once

#include <cstddef>
#include <cstdint>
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

/// A pattern taken apart once, for matching words that hold letters only:
/// the text before its first '*', the pieces after it but the last, and the
/// letters of the last piece, which can only stand at the word's end.
struct LetterPattern {
  bool usable = false;  // false: match with matchPattern instead
  bool hasStar = false;
  std::string head;
  PieceList middle;
  std::string tail;
  std::uint32_t middleLetters = 0;  // letters the middle pieces hold, bit 0 for 'a'
  std::uint32_t wordLetters = 0;    // letters every fitting word holds: those of all its parts
};

/// Takes a pattern field and its pieces (splitPieces) apart.
LetterPattern makeLetterPattern(std::string_view patternField, const PieceList& pieces);

/// Places the middle pieces in turn from `cursor` on.
bool matchMiddlePieces(const LetterPattern& pattern, const char* wordField, std::size_t& cursor);

/// True when the letters from `letters` on fit `part` ('?' fits any letter).
/// Compared from the last letter back: a search by a first letter has
/// matched that one already, and at a word's end the last letter turns
/// down most words at once.
inline bool lettersFit(const std::string& part, const char* letters) {
  for (std::size_t i = part.size(); i-- > 0;) {
    if (part[i] != '?' && part[i] != letters[i]) return false;
  }
  return true;
}

/// The letters 'a' to 'z' among the first `length` characters, bit 0 for 'a'.
inline std::uint32_t letterMask(const char* letters, std::size_t length) {
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < length; ++i) mask |= 1u << ((static_cast<unsigned char>(letters[i]) - 'a') & 31u);
  return mask;
}

/// matchPattern for a word of `length` letters (no blank before its end
/// marker) that has at least as many letters as the pattern has characters
/// other than '*' (exactly as many when it has no '*'), as the search's
/// length tests ensure. Same answer, less work: it runs for every word read.
/// `mask` is the word's letterMask, needed only when the pattern has middle pieces.
inline bool matchLettersWithMask(const LetterPattern& pattern, const char* wordField, std::size_t length,
                                 std::uint32_t mask) {
  if (!pattern.hasStar) return length == pattern.head.size() && lettersFit(pattern.head, wordField);
  if (!lettersFit(pattern.head, wordField)) return false;
  std::size_t cursor = pattern.head.size();
  if (!pattern.middle.empty()) {
    // Most words lack a letter of the pieces: the mask says so without
    // placing any of them.
    if ((mask & pattern.middleLetters) != pattern.middleLetters) return false;
    if (!matchMiddlePieces(pattern, wordField, cursor)) return false;
  }
  // The last piece ends with the end marker, which the word has only at its end.
  const std::size_t tail = pattern.tail.size();
  return length >= cursor + tail && lettersFit(pattern.tail, wordField + (length - tail));
}

/// matchLettersWithMask, working the mask out when it is needed.
inline bool matchLetters(const LetterPattern& pattern, const char* wordField, std::size_t length) {
  const std::uint32_t mask = pattern.middle.empty() ? 0 : letterMask(wordField, length);
  return matchLettersWithMask(pattern, wordField, length, mask);
}

/// True when each pattern letter uses up a letter of the word (at most 19
/// letters); '?' and '*' stand for the letters left over.
bool anagramFits(const char* wordField, const char* patternField);

/// How many characters of the text equal `c` (compared as unsigned bytes).
int countChar(std::string_view text, char c);

}  // namespace quandry

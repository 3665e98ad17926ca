/*
 * Matches words against patterns with '?' and '*', and tests anagrams. For a pattern with a '*',
 * splitPieces runs first; matchPattern then compares the text before the first '*' position by
 * position and hands the rest to matchPieces, which places the pieces left to right through
 * matchPiece and findPieceStart. makeLetterPattern prepares the same pieces for the inline
 * matching in the header. The end marker stays on the last piece, which ties that piece to the end
 * of the word.
 */
#include "dictionary/pattern_match.h"

#include <cstring>

#include "dictionary/dictionary_reader.h"

namespace quandry {
namespace {
bool isLetterPosition(char c) { return c != kEndMarker && c != '\0'; }

/// The letters 'a' to 'z' a part of a pattern names ('?' names none).
std::uint32_t lettersOf(std::string_view part) {
  std::uint32_t mask = 0;
  for (char c : part) {
    if (c >= 'a' && c <= 'z') mask |= 1u << (c - 'a');
  }
  return mask;
}
}  // namespace

void splitPieces(std::string_view patternField, PieceList& pieces) {
  pieces.clear();
  std::size_t star = patternField.find('*');
  // Without a '*' the list stays empty; matchPattern then never reaches the pieces.
  if (star == std::string_view::npos) return;
  std::string_view rest = patternField.substr(star + 1);
  while (!rest.empty()) {
    std::size_t next = rest.find('*');
    std::string_view part = rest.substr(0, next);
    if (!part.empty()) pieces.emplace_back(part);
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + 1);
  }
}

bool matchPattern(const char* wordField, const char* patternField, const PieceList& pieces) {
  for (std::size_t i = 0;; ++i) {
    const char w = wordField[i];
    if (w == '\0') return true;
    const char p = patternField[i];
    // The cursor starts where the '*' stands, so the '*' may stand for no letters at all: "ab*"
    // fits "ab".
    if (p == '*') return matchPieces(wordField, i, pieces);
    if (p != '?' && p != w) return false;
  }
}

bool matchPieces(const char* wordField, std::size_t cursor, const PieceList& pieces) {
  // Taking the leftmost place for each piece leaves the most room for later ones, so earlier
  // choices never need revisiting.
  for (const std::string& piece : pieces) {
    if (!matchPiece(wordField, piece, cursor)) return false;
  }
  return true;
}

std::size_t findPieceStart(const char* wordField, std::string_view piece, std::size_t cursor) {
  if (piece.empty()) return std::string_view::npos;
  const char first = piece[0];
  // Only the cursor itself is tested, as '?' takes whatever letter stands there; matchPiece moves
  // on if the rest of the piece fails.
  if (first == '?') return isLetterPosition(wordField[cursor]) ? cursor : std::string_view::npos;
  for (std::size_t position = cursor; wordField[position] != '\0'; ++position) {
    if (wordField[position] == first) return position;
  }
  return std::string_view::npos;
}

bool matchPiece(const char* wordField, std::string_view piece, std::size_t& cursor) {
  for (;;) {
    const std::size_t start = findPieceStart(wordField, piece, cursor);
    if (start == std::string_view::npos) return false;
    // Stops at the first difference; the word's terminator differs from
    // every piece character, so nothing past it is read.
    std::size_t k = 1;
    for (; k < piece.size(); ++k) {
      const char w = wordField[start + k];
      if (piece[k] == '?' ? !isLetterPosition(w) : piece[k] != w) break;
    }
    if (k == piece.size()) {
      cursor = start + piece.size();
      return true;
    }
    // Retries one position on, not past the partial match. For "ing " in "singing ", the try at 1
    // fails on the second 'i', and the next finds 4 and leaves the cursor at 8.
    cursor = start + 1;
  }
}

LetterPattern makeLetterPattern(std::string_view patternField, const PieceList& pieces) {
  LetterPattern pattern;
  const std::size_t star = patternField.find('*');
  if (star == std::string_view::npos) {
    if (patternField.empty() || patternField.back() != kEndMarker) return pattern;
    pattern.head = patternField.substr(0, patternField.size() - 1);
    pattern.wordLetters = lettersOf(pattern.head);
    pattern.usable = true;
    return pattern;
  }
  // The last piece always ends with the pattern's end marker.
  if (pieces.empty() || pieces.back().empty() || pieces.back().back() != kEndMarker) return pattern;
  pattern.hasStar = true;
  pattern.head = patternField.substr(0, star);
  pattern.middle.assign(pieces.begin(), pieces.end() - 1);
  // The marker is dropped because the tail is placed by word length. "a*b*c " gives head "a",
  // middle "b" and tail "c"; "ab* " gives an empty tail.
  pattern.tail = pieces.back().substr(0, pieces.back().size() - 1);
  for (const std::string& piece : pattern.middle) pattern.middleLetters |= lettersOf(piece);
  pattern.wordLetters = pattern.middleLetters | lettersOf(pattern.head) | lettersOf(pattern.tail);
  pattern.usable = true;
  return pattern;
}

bool matchMiddlePieces(const LetterPattern& pattern, const char* wordField, std::size_t& cursor) {
  // The cursor is left after the last middle piece, so the caller can check that the tail does not
  // overlap it.
  for (const std::string& piece : pattern.middle) {
    if (!matchPiece(wordField, piece, cursor)) return false;
  }
  return true;
}

bool anagramFits(const char* wordField, const char* patternField) {
  char copy[kWordFieldLength + 2];
  const std::size_t length = ::strnlen(wordField, sizeof copy - 1);
  std::memcpy(copy, wordField, length);
  copy[length] = '\0';
  for (const char* p = patternField; *p != '\0'; ++p) {
    // Crossing out each hit makes repeated letters count: "aab" against "abb" fails at the second
    // 'a'. The pattern's end marker uses up the word's own.
    if (char* hit = std::strchr(copy, *p)) {
      *hit = '#';
    } else if (*p != '?' && *p != '*') {
      return false;
    }
  }
  return true;
}

int countChar(std::string_view text, char c) {
  int count = 0;
  for (char t : text) {
    if (static_cast<unsigned char>(t) == static_cast<unsigned char>(c)) ++count;
  }
  return count;
}

}  // namespace quandry

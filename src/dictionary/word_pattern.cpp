#include "dictionary/word_pattern.h"

#include <algorithm>

#include "dictionary/lex_codes.h"

namespace quandry {

WordPattern makeWordPattern(std::string_view pattern, SearchMode mode) {
  WordPattern p;
  if (usesPatternLanguage(pattern)) p.compiled = CompiledPattern::compile(pattern, mode);
  // What the plain tests read: the pattern, or a compiled one's plain pattern.
  const std::string_view plain = p.compiled ? std::string_view(p.compiled->plain()) : pattern;
  p.startsWithLetter = !plain.empty() && plain[0] >= 'a' && plain[0] <= 'z';
  p.field.assign(plain);
  p.field.push_back(kEndMarker);
  if (p.field.find('*') != std::string::npos) {
    p.hasStar = true;
    splitPieces(p.field, p.pieces);
  }
  p.letters = makeLetterPattern(p.field, p.pieces);
  p.matchesEveryWord = plain.find_first_not_of('*') == std::string_view::npos;
  // The scan passes over the words between two codes of the rarest such letter.
  if (p.hasStar && p.letters.usable) {
    const std::uint32_t named = p.compiled ? p.compiled->heldLetters() : 0;
    const std::uint32_t held = (p.letters.wordLetters | named) & unpairedLetters();
    for (char letter : std::string_view("qjxzw")) {
      if ((held & (1u << (letter - 'a'))) != 0) {
        p.passLetter = letter;
        break;
      }
    }
  }
  p.length = static_cast<int>(plain.size()) - countChar(plain, '*');
  if (p.compiled) p.length = std::max(p.length, p.compiled->shortest());
  return p;
}

}  // namespace quandry

/*
 * Turns typed patterns into the wildcard form that is searched, and words the refusal when one
 * cannot be used. Faults are looked for in the text as typed, so that a position still points at
 * what the user wrote; only then is the text expanded. Expansion runs one routine twice, first to
 * measure and then to write, so a refused pattern leaves the caller's buffer alone. Complex
 * patterns are split at blanks and checked word by word, each fault being moved back to its place
 * in the whole text.
 */
#include "search/pattern_syntax.h"

#include <algorithm>
#include <cstring>

#include "platform/ascii_case.h"
#include "platform/pattern_characters.h"

namespace quandry {

// The 35 is spelled out here and does not follow kMaxExpandedPattern, so the two must be changed
// together.
const char* const kPatternTooLongLines[2] = {
    "Your Pattern exceeded the maximum",
    "permitted length of 35 characters.",
};

const char* const kPatternMandatoryLines[2] = {
    "The Pattern Field is Mandatory.",
    "Use a single * to include all words.",
};

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Anything past this already overflows the expanded pattern, so a run's value
// is held here instead of growing without bound.
constexpr long kRunValueCap = 1000;

// The value of the digit run at `p`, capped; `p` is left after the run.
long readRun(const char*& p) {
  long value = 0;
  while (isDigit(*p)) {
    value = value * 10 + (*p - '0');
    // Capping after each digit keeps the next multiplication small, so a run of any length cannot
    // overflow; it also never brings a huge value back under the limit.
    if (value > kRunValueCap) value = kRunValueCap;
    ++p;
  }
  return value;
}

// True when the digits at `p` begin a length prefix ("3-5:", "5-:").
bool startsPrefix(const char* p) {
  while (isDigit(*p)) ++p;
  return *p == '-';
}

/// What an expansion counts (every character, but "[...]" as one and
/// "<...>" as the letters it places) and the characters it writes, both
/// with the terminator.
struct Expansion {
  // Both start at 1 for the terminator, which the loop in expand does not pass to put.
  long counted = 1;
  long written = 1;
};

/// Expands the typed pattern, into `out` when it is given.
Expansion expand(const char* typed, char* out) {
  // With a null `out` this only measures. Both passes take the same branches, so the measured size
  // is exactly what the second pass writes.
  Expansion expansion;
  const auto put = [&](char c, long count) {
    expansion.counted += count;
    ++expansion.written;
    if (out != nullptr) *out++ = c;
  };
  bool inSet = false;
  bool inGroup = false;
  bool wordStart = true;
  for (const char* p = typed; *p != '\0';) {
    const char c = *p;
    if (inSet) {
      // Inside brackets nothing counts, as the '[' already counted for the whole set, and digits
      // are copied instead of becoming wildcards.
      put(c, 0);
      inSet = c != ']';
      ++p;
      continue;
    }
    if (isDigit(c) && wordStart && startsPrefix(p)) {
      // The prefix stays as it is, to its ':'.
      while (isDigit(*p)) put(*p++, 1);
      put(*p++, 1);
      while (isDigit(*p)) put(*p++, 1);
      wordStart = false;
      continue;
    }
    if (isDigit(c)) {
      // readRun moves `p` past the digits, hence no step here. A run of zero adds nothing, so
      // "a0b" becomes "ab". Runs inside "<...>" are expanded too.
      const long run = readRun(p);
      expansion.counted += run;
      expansion.written += run;
      for (long n = out != nullptr ? run : 0; n > 0; --n) *out++ = '?';
      wordStart = false;
      continue;
    }
    if (c == '[') {
      inSet = true;
      put(c, 1);
    } else if (c == '<' || (c == '>' && inGroup)) {
      // The marks of a group are written but not counted; a '>' with no open group falls through
      // and counts as an ordinary character.
      inGroup = c == '<';
      put(c, 0);
    } else {
      put(c, 1);
    }
    wordStart = c == ' ' || c == '&';
    ++p;
  }
  if (out != nullptr) *out = '\0';
  return expansion;
}

/// The first fault of one word pattern, placed in the whole text.
PatternProblem wordProblem(std::string_view word, std::size_t start, PatternUse use) {
  // Only the problem is used; the parsed form is dropped.
  ParsedPattern parsed;
  PatternProblem problem = parseWordPattern(word, use, parsed);
  problem.at += start;
  return problem;
}

std::string quoted(char c) { return std::string("'") + c + "'"; }

}  // namespace

bool expandPattern(const char* typed, char* expanded) {
  const Expansion expansion = expand(typed, nullptr);
  // Two separate limits, both with the terminator. Three sets of 26 letters count only 3 but take
  // 84 characters, more than the buffer holds.
  if (expansion.counted > kMaxExpandedPattern + 1 || expansion.written > static_cast<long>(kExpandedPatternRoom)) {
    return false;
  }
  expand(typed, expanded);
  return true;
}

long expandedPatternLength(const char* typed) { return expand(typed, nullptr).counted - 1; }

PatternProblem findPatternProblem(std::string_view typed, PatternField field) {
  if (field == PatternField::WordPattern) return wordProblem(typed, 0, PatternUse::Words);
  if (field == PatternField::Anagram) return wordProblem(typed, 0, PatternUse::Tiles);
  // The first faulty word decides, and later ones are not parsed. A text of blanks alone has no
  // words and so no fault.
  for (const WordPatternText& word : wordPatternsOf(typed)) {
    const PatternProblem problem = wordProblem(word.text, word.start, PatternUse::Words);
    if (problem.found()) return problem;
  }
  return {};
}

std::vector<WordPatternText> wordPatternsOf(std::string_view pattern) {
  std::string text(pattern);
  const char* bang = findBang(text.c_str());
  const std::size_t bangAt = *bang != '\0' ? static_cast<std::size_t>(bang - text.c_str()) : std::string::npos;
  // One character replaces another, so every position in `text` is still valid for `pattern`.
  if (bangAt != std::string::npos) text[bangAt] = '*';
  std::vector<WordPatternText> words;
  for (std::size_t start = 0; start < text.size();) {
    if (text[start] == ' ') {
      ++start;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', start), text.size());
    WordPatternText& word = words.emplace_back();
    word.text = text.substr(start, end - start);
    word.start = start;
    // Without a '!' bangAt is npos, which is never below `end`, so `bang` keeps its default. In
    // "ab  c!" the last word starts at 4 and its '!' at 5 gives 1.
    if (bangAt >= start && bangAt < end) word.bang = bangAt - start;
    start = end;
  }
  return words;
}

std::string patternProblemText(std::string_view typed, const PatternProblem& problem) {
  // Taken from the typed text, so a '!' that was parsed as '*' is still quoted as '!'. A fault
  // placed past the end reads as a blank.
  const char c = problem.at < typed.size() ? typed[problem.at] : ' ';
  switch (problem.fault) {
    case PatternFault::None:
      break;
    case PatternFault::UnclosedSet:
      return "the [ has no ] to close it";
    case PatternFault::EmptySet:
      return "the brackets leave no letter";
    case PatternFault::ReversedRange:
      // The fault must lie on the range's first letter: in "a[z-a]" it is at 2, giving "z-a".
      return std::string("the range ") + std::string(typed.substr(problem.at, 3)) + " runs backwards";
    case PatternFault::OpenRange:
      return "a - in brackets needs a letter on each side, as in [a-e]";
    case PatternFault::BadSetCharacter:
      return "brackets hold letters and ranges such as a-e, not " + quoted(c);
    case PatternFault::UnclosedGroup:
      return "the < has no > to close it";
    case PatternFault::EmptyGroup:
      return "the <> hold no letter";
    case PatternFault::BadGroupCharacter:
      return "<...> holds letters and ? only, not " + quoted(c);
    case PatternFault::StrayClose:
      return std::string("the ") + c + " closes nothing";
    case PatternFault::BadPrefix:
      return "a length prefix is N-M: or N-:, as in 3-5: or 5-:";
    case PatternFault::ReversedLengths:
      return "the length range runs backwards";
    case PatternFault::NoLengthFits:
      return "no word of 1 to 15 letters has the length asked for";
    case PatternFault::SecondAmpersand:
      return "a word pattern holds one & at most";
    case PatternFault::EmptySide:
      // One fault covers both cases, told apart by the character it is placed on.
      return c == '&' ? "the & needs a pattern on each side" : "the length prefix needs a pattern after it";
    case PatternFault::Misplaced:
      if (c == '-') return "a - belongs in brackets, as in [a-e], or in a prefix, as in 3-5:";
      if (c == ':') return "a : ends a length prefix, as in 3-5:";
      if (c == '!' || c == '^') return std::string("a ") + c + " stands only first in brackets, as in [" + c + "aeiou]";
      if (c == ' ') return "a blank has no place in this pattern";
      return quoted(c) + " has no meaning in a pattern";
    case PatternFault::NotInAnagram:
      if (c == '<') return "letters in any order, <...>, mean nothing in an anagram";
      if (c == '&') return "a & means nothing in an anagram";
      return "a length prefix means nothing in an anagram";
  }
  return {};
}

PatternProblemLines::PatternProblemLines(std::string_view typed, const PatternProblem& problem) {
  // Positions count from 0 inside and from 1 in the message.
  texts_[0] = "Your Pattern cannot be searched at character " + std::to_string(problem.at + 1) + ":";
  texts_[1] = patternProblemText(typed, problem) + ".";
  // The full stop added above means there is a first character even if the text is empty.
  texts_[1][0] = upperAscii(texts_[1][0]);
  texts_[3] = "    " + std::string(typed);
  // The 4 matches the indent of the pattern line, which puts the mark under the character.
  texts_[4] = std::string(4 + problem.at, ' ') + "^";
  // Done last, since changing a string afterwards could leave its pointer dangling.
  for (std::size_t i = 0; i < texts_.size(); ++i) pointers_[i] = texts_[i].c_str();
}

SolverPatternCheck checkSolverPattern(const char* typed, char* expanded, SearchMode mode, PatternProblem* problem) {
  if (typed[0] == '\0') return SolverPatternCheck::Empty;
  const PatternField field = mode == SearchMode::AnagramSearch ? PatternField::Anagram : PatternField::WordPattern;
  // Faults come before length, so a pattern that is both malformed and too long is reported as
  // malformed. `problem` is written only here.
  if (const PatternProblem found = findPatternProblem(typed, field); found.found()) {
    if (problem != nullptr) *problem = found;
    return SolverPatternCheck::Malformed;
  }
  if (!expandPattern(typed, expanded)) return SolverPatternCheck::TooLong;
  lowerAsciiText(expanded);
  return SolverPatternCheck::Accepted;
}

}  // namespace quandry

#include "search/pattern_syntax.h"

#include <cctype>
#include <cstring>

namespace quandry {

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
    if (value > kRunValueCap) value = kRunValueCap;
    ++p;
  }
  return value;
}

}  // namespace

bool expandPattern(const char* typed, char* expanded) {
  long total = 1;  // the terminator
  for (const char* p = typed; *p != '\0';) {
    if (isDigit(*p)) {
      total += readRun(p);
    } else {
      ++total;
      ++p;
    }
    if (total > static_cast<long>(kExpandedPatternRoom)) return false;
  }

  char* out = expanded;
  for (const char* p = typed; *p != '\0';) {
    if (isDigit(*p)) {
      for (long n = readRun(p); n > 0; --n) *out++ = '?';
    } else {
      *out++ = *p++;
    }
  }
  *out = '\0';
  return true;
}

SolverPatternCheck checkSolverPattern(const char* typed, char* expanded) {
  if (typed[0] == '\0') return SolverPatternCheck::Empty;
  if (!expandPattern(typed, expanded)) return SolverPatternCheck::TooLong;
  for (char* p = expanded; *p != '\0'; ++p) {
    *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  return SolverPatternCheck::Accepted;
}

}  // namespace quandry

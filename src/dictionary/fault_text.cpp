/*
 * Formats into a 200-byte stack buffer, where vsnprintf cuts and terminates longer text, and
 * returns a copy.
 */
#include "dictionary/fault_text.h"

#include <cstdarg>
#include <cstdio>

namespace quandry {

std::string faultText(const char* pattern, ...) {
  char text[200];
  va_list arguments;
  va_start(arguments, pattern);
  std::vsnprintf(text, sizeof text, pattern, arguments);
  va_end(arguments);
  return text;
}

}  // namespace quandry

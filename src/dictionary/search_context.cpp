/*
 * Finds when the 16-bit count of candidate words next falls due, and counts batches with at most
 * one question to the host.
 */
#include "dictionary/search_context.h"

#include <algorithm>

#include "dictionary/search_threads.h"

namespace quandry {

int SearchContext::threadCount() const {
  return threads > 0 ? std::min(threads, kMostSearchThreads) : defaultSearchThreads();
}

std::uint32_t countsUntilDue(std::uint16_t count, std::uint16_t pollInterval) {
  const std::uint32_t untilWrap = count == 0 ? 0 : 0x10000u - count;
  if (pollInterval == 0) return untilWrap;
  const std::uint32_t past = count % pollInterval;
  const std::uint32_t untilMultiple = past == 0 ? 0 : pollInterval - past;
  // At count 65530 and interval 100 the next multiple is 70 away but the wrap only 6, so the
  // result is 6.
  return untilMultiple < untilWrap ? untilMultiple : untilWrap;
}

bool candidatesAbort(SearchContext& context, std::uint32_t words, std::uint16_t pollInterval) {
  if (words == 0) return false;
  PollState& s = context.poll;
  const std::uint32_t first = s.pollCounter;
  s.pollCounter = static_cast<std::uint16_t>(first + words);
  // Counts that run past 65535 take the value 0, which is always due.
  bool due = first + words > 0x10000u;
  if (pollInterval == 0) {
    due = due || first == 0;
  } else {
    // The last count taken is first + words - 1, hence the strict >: 5 words from 95 at interval
    // 100 stop at 99, not due.
    due = due || words >= pollInterval || first % pollInterval == 0 || first % pollInterval + words > pollInterval;
  }
  return due && context.host.stopRequested();
}

}  // namespace quandry

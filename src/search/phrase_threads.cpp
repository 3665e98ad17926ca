/*
 * Keeps one process-wide thread count, held between 1 and 64 however it is set.
 */
#include "search/phrase_threads.h"

#include <algorithm>
#include <thread>

namespace quandry {
namespace {

constexpr int kMostThreads = 64;

// hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
int machineThreads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads); }

int threads = machineThreads();

}  // namespace

int phraseSearchThreads() { return threads; }
void setPhraseSearchThreads(int count) { threads = std::clamp(count, 1, kMostThreads); }
void resetPhraseSearchThreads() { threads = machineThreads(); }

}  // namespace quandry

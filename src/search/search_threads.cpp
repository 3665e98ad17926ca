#include "search/search_threads.h"

#include <algorithm>
#include <thread>

namespace quandry {
namespace {

constexpr int kMostThreads = 64;

int machineThreads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads); }

int threads = machineThreads();

}  // namespace

int searchThreads() { return threads; }
void setSearchThreads(int count) { threads = std::clamp(count, 1, kMostThreads); }
void resetSearchThreads() { threads = machineThreads(); }

}  // namespace quandry

#include "search/search_threads.h"

#include <algorithm>
#include <thread>

namespace quandry {
namespace {

constexpr int kMostThreads = 64;

// Asked on first use: the count is read from a file, which a command that
// runs no threaded search need not open.
int machineThreads() {
  static const int machine = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
  return machine;
}

int chosenThreads = 0;  // 0: the machine's

}  // namespace

int searchThreads() { return chosenThreads != 0 ? chosenThreads : machineThreads(); }
void setSearchThreads(int count) { chosenThreads = std::clamp(count, 1, kMostThreads); }
void resetSearchThreads() { chosenThreads = 0; }

}  // namespace quandry

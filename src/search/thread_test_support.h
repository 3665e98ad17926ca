#pragma once

#include <dirent.h>

#include <chrono>
#include <thread>

#include "cpu_affinity.h"

/// Counts of what the process holds, for tests of threaded searches.
namespace quandry::test_support {

/// Counts the threads of the process.
inline int threadCount() {
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (::readdir(dir) != nullptr) ++count;
    ::closedir(dir);
  }
  return count;
}

// The thread count once the threads that were joined are gone from
// /proc/self/task too: the kernel drops a task there just after the join
// returns, so a count taken at once may still see it. Waits at most two
// seconds for `expected`.
inline int threadCountOnceJoined(int expected) {
  int count = threadCount();
  for (int i = 0; i < 200 && count != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    count = threadCount();
  }
  return count;
}

}  // namespace quandry::test_support

#pragma once

#include <dirent.h>
#include <sched.h>

#include <chrono>
#include <thread>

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

/// Holds the calling thread (and the threads it starts) to the first
/// `cpus` CPUs it may use, as `taskset` would, for its lifetime.
class CpuAffinity {
 public:
  explicit CpuAffinity(int cpus) {
    CPU_ZERO(&saved_);
    held_ = ::sched_getaffinity(0, sizeof saved_, &saved_) == 0;
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu) {
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &fewer);
        ++taken;
      }
    }
    held_ = held_ && taken == cpus && ::sched_setaffinity(0, sizeof fewer, &fewer) == 0;
  }
  ~CpuAffinity() {
    if (held_) ::sched_setaffinity(0, sizeof saved_, &saved_);
  }
  CpuAffinity(const CpuAffinity&) = delete;
  CpuAffinity& operator=(const CpuAffinity&) = delete;
  /// False when the process may not use that many CPUs, or could not be held to them.
  bool held() const { return held_; }

 private:
  cpu_set_t saved_;
  bool held_ = false;
};

}  // namespace quandry::test_support

#pragma once

#include <sched.h>

/// A test's hold on the CPUs it runs on.
namespace quandry::test_support {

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

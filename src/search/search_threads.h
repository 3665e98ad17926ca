#pragma once

#include <optional>
#include <string_view>

/// How many threads a search may spread its work over: a phrase search with
/// a Source, and a pattern search of a large dictionary read in parts.
namespace quandry {

/// The most threads a search uses, whatever it is told.
inline constexpr int kMostSearchThreads = 64;

/// The threads in use: as set, else QUANDRY_THREADS, else the CPUs this
/// process may run on.
int searchThreads();
/// 1 searches on the calling thread alone.
void setSearchThreads(int threads);
/// Back to the default, asked afresh (the environment and the CPUs allowed).
void resetSearchThreads();

/// A thread count as written in QUANDRY_THREADS or --threads: 1 to
/// kMostSearchThreads, digits only; nothing for anything else.
std::optional<int> parseThreadCount(std::string_view text);

/// The CPUs a cgroup's cpu.max ("QUOTA PERIOD" or "max PERIOD") lets the
/// process use, rounded up; nothing when it sets no limit.
std::optional<int> cpusOfQuota(std::string_view cpuMax);

/// The threads that fit this process: the CPUs its affinity allows, no more
/// than its cgroup's CPU quota.
int threadsThatFit();

}  // namespace quandry

#pragma once

#include <optional>
#include <string_view>

/// How many threads a search may spread its work over (a phrase search with
/// a Source, a pattern search of a large dictionary read in parts) when its
/// SearchContext does not say: what this process may use.
namespace quandry {

/// The most threads a search uses, whatever it is told.
inline constexpr int kMostSearchThreads = 64;

/// A thread count as written in QUANDRY_THREADS or --threads: 1 to
/// kMostSearchThreads, digits only; nothing for anything else.
std::optional<int> parseThreadCount(std::string_view text);

/// The CPUs a cgroup's cpu.max ("QUOTA PERIOD" or "max PERIOD") lets the
/// process use, rounded up; nothing when it sets no limit.
std::optional<int> cpusOfQuota(std::string_view cpuMax);

/// The threads that fit this process: the CPUs its affinity allows, no more
/// than its cgroup's CPU quota.
int threadsThatFit();

/// The default for a QUANDRY_THREADS setting (nullptr: none): its count, or
/// threadsThatFit when it holds none.
int threadsForSetting(const char* setting);

/// The default of this process, asked once, on first use (the kernel and
/// files are read only by a command that runs a threaded search).
int defaultSearchThreads();

}  // namespace quandry

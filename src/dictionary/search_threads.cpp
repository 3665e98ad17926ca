#include "dictionary/search_threads.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <thread>

namespace quandry {
namespace {

/// The CPUs the calling thread may be scheduled on.
int affinityCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::thread::hardware_concurrency());
}

/// The start of a small file of /proc or /sys (empty when it cannot be
/// read), read with the system's calls: file streams would link the C++
/// runtime's locales into every program and cost each start its page faults.
std::string textOf(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[4096];
  for (ssize_t got; text.size() < 65536 && (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

std::string firstLineOf(const std::string& path) {
  const std::string text = textOf(path);
  return text.substr(0, text.find('\n'));
}

/// The tightest CPU quota of the cgroup (v2) this process is in and of
/// those above it; nothing where none is set or none can be read.
std::optional<int> cgroupCpus() {
  const std::string self = textOf("/proc/self/cgroup");
  std::string path;
  for (std::size_t at = 0; at < self.size();) {
    const std::size_t end = std::min(self.find('\n', at), self.size());
    const std::string_view line(self.data() + at, end - at);
    if (line.rfind("0::", 0) == 0) path = line.substr(3);
    at = end + 1;
  }
  if (path.empty() || path[0] != '/') return std::nullopt;
  std::optional<int> tightest;
  for (;;) {
    const std::string folder = "/sys/fs/cgroup" + (path == "/" ? std::string() : path);
    if (const std::optional<int> cpus = cpusOfQuota(firstLineOf(folder + "/cpu.max"))) {
      tightest = tightest ? std::min(*tightest, *cpus) : *cpus;
    }
    if (path == "/") break;
    const std::size_t slash = path.rfind('/');
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
  return tightest;
}

}  // namespace

std::optional<int> parseThreadCount(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // A sign reads as no count ("+") or as one below 1 ("-").
  if (error != std::errc() || stop != end) return std::nullopt;
  if (value < 1 || value > kMostSearchThreads) return std::nullopt;
  return value;
}

std::optional<int> cpusOfQuota(std::string_view cpuMax) {
  const std::size_t blank = cpuMax.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view quotaText = cpuMax.substr(0, blank);
  const std::string_view periodText = cpuMax.substr(blank + 1);
  long long quota = 0;
  long long period = 0;
  if (std::from_chars(quotaText.data(), quotaText.data() + quotaText.size(), quota).ec != std::errc() ||
      std::from_chars(periodText.data(), periodText.data() + periodText.size(), period).ec != std::errc() ||
      quota <= 0 || period <= 0) {
    return std::nullopt;  // "max", or nothing that reads as a limit
  }
  return static_cast<int>(std::clamp<long long>((quota + period - 1) / period, 1, kMostSearchThreads));
}

int threadsThatFit() {
  int cpus = affinityCpus();
  if (const std::optional<int> quota = cgroupCpus()) cpus = std::min(cpus, *quota);
  return std::clamp(cpus, 1, kMostSearchThreads);
}

int threadsForSetting(const char* setting) {
  const std::optional<int> chosen = setting != nullptr ? parseThreadCount(setting) : std::nullopt;
  return chosen ? *chosen : threadsThatFit();
}

int defaultSearchThreads() {
  static const int threads = threadsForSetting(std::getenv("QUANDRY_THREADS"));
  return threads;
}

}  // namespace quandry

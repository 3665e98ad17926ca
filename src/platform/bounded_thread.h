#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <memory>

/// Threads that reserve no more address space than they use: a stack of
/// the size asked for, not the eight megabytes of the process's own, and,
/// under a limited address space, memory allocator arenas in proportion to
/// it, so that a search that needs 30 MB runs in 200 MB.
namespace quandry {

/// The stack of a search's thread: its deepest phrase search uses a small
/// part of it.
inline constexpr std::size_t kSearchThreadStackBytes = 1024 * 1024;

class BoundedThread {
 public:
  /// Starts `body` on a thread with a stack of `stackBytes`. A thread that
  /// cannot be made (no memory or address space left for it) gives one that
  /// did not start.
  BoundedThread(std::size_t stackBytes, std::function<void()> body);
  /// Waits for the thread to end.
  ~BoundedThread();
  BoundedThread(BoundedThread&& other) noexcept;
  BoundedThread& operator=(BoundedThread&&) = delete;
  BoundedThread(const BoundedThread&) = delete;
  BoundedThread& operator=(const BoundedThread&) = delete;

  bool started() const { return started_; }

 private:
  std::unique_ptr<std::function<void()>> body_;
  pthread_t thread_{};
  bool started_ = false;
};

/// How many memory allocator arenas a process with this much address space
/// (0: no limit) keeps: each reserves 64 MiB of it, so they may take a
/// quarter at most, and one is always there. 0 for no limit of arenas.
int allocatorArenasFor(unsigned long long addressSpaceBytes);

}  // namespace quandry

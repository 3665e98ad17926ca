#pragma once

#include <atomic>
#include <cstdlib>

#include "dictionary/engine_host.h"

namespace quandry {

/// The host of a search's worker thread: asked to stop once the search as a
/// whole has stopped. Workers read images in memory or files their search
/// holds open already, so none opens a file.
class StopKeyboard final : public EngineHost {
 public:
  explicit StopKeyboard(const std::atomic<bool>& stopped) : stopped_(stopped) {}
  bool stopRequested() override { return stopped_.load(std::memory_order_relaxed); }
  [[noreturn]] void noFileHandles() override { std::abort(); }

 private:
  const std::atomic<bool>& stopped_;
};

}  // namespace quandry

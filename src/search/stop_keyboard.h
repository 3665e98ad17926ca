#pragma once

#include <atomic>
#include <cstdlib>

#include "dictionary/engine_host.h"
#include "platform/key_codes.h"

namespace quandry {

/// The keyboard of a search's worker thread: ESC once the search is
/// stopped. Workers read images in memory or files their search holds open
/// already, so none opens a file.
class StopKeyboard final : public EngineHost {
 public:
  explicit StopKeyboard(const std::atomic<bool>& stopped) : stopped_(stopped) {}
  bool keyWaiting() override { return !told_ && stopped_.load(std::memory_order_relaxed); }
  int readRawKey() override {
    told_ = true;
    return Key::Escape;
  }
  [[noreturn]] void noFileHandles() override { std::abort(); }

 private:
  const std::atomic<bool>& stopped_;
  bool told_ = false;
};

}  // namespace quandry

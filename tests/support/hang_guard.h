#pragma once

#include <unistd.h>

namespace quandry::test_support {

/// Ends the test process with SIGALRM when the guarded code blocks for more
/// than `seconds`, so that a call that hangs fails instead of stalling the run.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds = 10) { ::alarm(seconds); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace quandry::test_support

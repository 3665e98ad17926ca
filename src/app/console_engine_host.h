#pragma once

#include "dictionary/engine_host.h"

/// The dictionary engine's host in the full-screen program: ESC on the
/// console keyboard stops a search, and no free file handle shows the "no
/// more files" notice followed by the abnormal end.
namespace quandry {

class ConsoleEngineHost final : public EngineHost {
 public:
  /// Takes the waiting keys: true when ESC was among them.
  bool stopRequested() override;
  [[noreturn]] void noFileHandles() override;
};

}  // namespace quandry

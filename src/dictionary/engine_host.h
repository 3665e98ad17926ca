#pragma once

/// The dictionary engine's only contacts with the world outside it: the
/// keyboard poll for ESC and the end forced when no file handle is free.
namespace quandry {

/// The character code of ESC, the one key the engine's poll looks for.
inline constexpr int kEscapeCode = 27;

/// The ten lines of the notice shown when no file handle is free.
extern const char* const kNoMoreFilesLines[10];

class EngineHost {
 public:
  virtual ~EngineHost() = default;
  /// True while a key is waiting.
  virtual bool keyWaiting() = 0;
  /// Takes a key: its character code, or 0 and then its scan code.
  virtual int readRawKey() = 0;
  /// Tells the user that no file handle is free and ends the program.
  [[noreturn]] virtual void noFileHandles() = 0;
};

/// A host without a keyboard: no key is ever waiting, and a poll only lets a
/// termination signal end the program.
class KeyboardlessHost : public EngineHost {
 public:
  bool keyWaiting() override;
  int readRawKey() override { return 0; }
};

/// For code that may run when no file handle is free: the sanitizer's check
/// of a virtual call can take a file handle of its own, and there is none.
#define QUANDRY_NO_VPTR_CHECK __attribute__((no_sanitize("vptr")))

/// Hands the end for want of a file handle to the host in use. Every caller
/// goes through here: the sanitizer's check of the virtual call may need a
/// file handle of its own, and there is none left.
[[noreturn]] void endForWantOfFileHandles();

/// The host in use; without one set, no key is ever waiting and the notice
/// goes to standard error before an abnormal end.
EngineHost& engineHost();
/// nullptr restores the default host.
void setEngineHost(EngineHost* host);
/// A host for the calling thread alone, ahead of the shared one (nullptr: none).
void setThreadEngineHost(EngineHost* host);

}  // namespace quandry

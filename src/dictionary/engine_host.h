#pragma once

/// What the dictionary engine asks of the program that runs it: whether the
/// user wants a search stopped, and the end when no file handle is free.
namespace quandry {

/// The ten lines of the notice shown when no file handle is free.
extern const char* const kNoMoreFilesLines[10];

/// The program a search runs in; a search is handed one through its SearchContext.
class EngineHost {
 public:
  virtual ~EngineHost() = default;
  /// True when the user has asked for the search to stop since the last question.
  virtual bool stopRequested() = 0;
  /// Tells the user that no file handle is free and ends the program.
  [[noreturn]] virtual void noFileHandles() = 0;
};

/// A host nobody can ask to stop: a poll only lets a termination signal end the program.
class KeyboardlessHost : public EngineHost {
 public:
  bool stopRequested() override;
};

/// For code that may run when no file handle is free: the sanitizer's check
/// of a virtual call can take a file handle of its own, and there is none.
#define QUANDRY_NO_VPTR_CHECK __attribute__((no_sanitize("vptr")))

/// Hands the end for want of a file handle to the host. Every caller goes
/// through here: the sanitizer's check of the virtual call may need a file
/// handle of its own, and there is none left.
[[noreturn]] void endForWantOfFileHandles(EngineHost& host);

}  // namespace quandry

#pragma once

#include <chrono>
#include <string>

/// The exclusive lock that lets one process at a time change the user
/// dictionary: an flock on the file itself, taken again on the file that
/// replaced it when another process renamed a new one into place meanwhile.
namespace quandry {

/// How long an update waits for another process's update to end.
inline constexpr std::chrono::milliseconds kUserDictionaryLockWait{5000};

/// How an attempt to take the lock ended.
enum class LockResult {
  Locked,
  Busy,         // another process held it for the whole wait
  Interrupted,  // a termination signal came while it waited
  Link,         // the name is a symbolic link
  NotRegular,   // a FIFO, device or directory has the name
  Missing,      // no file has the name
  Failed,       // the file could not be opened or locked
};

/// Holds the lock from a successful acquire until destruction.
class UserDictionaryLock {
 public:
  UserDictionaryLock() = default;
  ~UserDictionaryLock();
  UserDictionaryLock(const UserDictionaryLock&) = delete;
  UserDictionaryLock& operator=(const UserDictionaryLock&) = delete;

  /// Locks the file `name` of the current directory, waiting up to `wait`
  /// (and no longer once a termination signal has come).
  LockResult acquire(const std::string& name, std::chrono::milliseconds wait = kUserDictionaryLockWait);

 private:
  int fd_ = -1;
};

}  // namespace quandry

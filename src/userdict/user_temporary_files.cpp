/*
 * Builds and recognises names that carry a process id between a fixed prefix and a suffix. The
 * clean-up lists entries by prefix, parses each owner back out of the name, and deletes those
 * whose owner is gone, is this process, or is 0.
 */
#include "userdict/user_temporary_files.h"

#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_files.h"

namespace quandry {
namespace {

constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kBackupSuffix = ".bak";

// Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
// belongs to another user.
bool processAlive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

std::string userTemporaryFileName() {
  return std::string(kUserTemporaryPrefix) + std::to_string(::getpid()) + std::string(kSuffix);
}

std::string userBackupStagingName() {
  return std::string(kUserTemporaryPrefix) + std::to_string(::getpid()) + std::string(kBackupSuffix);
}

long temporaryFileOwner(std::string_view name) {
  const std::size_t prefix = std::strlen(kUserTemporaryPrefix);
  const auto hasSuffix = [name, prefix](std::string_view suffix) {
    return name.size() >= prefix + suffix.size() &&
           ::strncasecmp(name.data() + name.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
  };
  const bool backup = hasSuffix(kBackupSuffix);
  // The suffix test comes first because it proves the name is long enough for the prefix
  // comparison.
  if (!(backup || hasSuffix(kSuffix)) || ::strncasecmp(name.data(), kUserTemporaryPrefix, prefix) != 0) return -1;
  const std::size_t suffix = backup ? kBackupSuffix.size() : kSuffix.size();
  const std::string_view digits = name.substr(prefix, name.size() - prefix - suffix);
  // Nine digits, at most 999999999, fit a 32-bit pid without overflow.
  if (digits.size() > 9) return -1;
  long pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  if (digits.empty()) return backup ? -1 : 0;  // only the temporary name had an older form
  // A written zero, as in "Quan{}0.tmp", is refused, since 0 stands for the name without digits.
  return pid == 0 ? -1 : pid;
}

bool clearTemporaryFiles(UserFileOps& files) {
  const long self = static_cast<long>(::getpid());
  for (const std::string& name : findEntriesWithPrefix(kUserTemporaryPrefix)) {
    const long owner = temporaryFileOwner(name);
    // This process's own leftovers must go too, since create() refuses a name already taken.
    if (owner < 0 || (owner > 0 && owner != self && processAlive(owner))) continue;
    struct stat info;
    const bool link = ::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    if (link ? ::unlink(name.c_str()) != 0 : !files.remove(name)) return false;
  }
  return true;
}

}  // namespace quandry

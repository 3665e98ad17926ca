#include "userdict/user_temporary_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <strings.h>

#include "platform/dos_files.h"

namespace quandry {
namespace {

constexpr std::string_view kSuffix = ".tmp";

bool processAlive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

std::string userTemporaryFileName() {
  return std::string(kUserTemporaryPrefix) + std::to_string(::getpid()) + std::string(kSuffix);
}

long temporaryFileOwner(std::string_view name) {
  const std::size_t prefix = std::strlen(kUserTemporaryPrefix);
  if (name.size() < prefix + kSuffix.size() || ::strncasecmp(name.data(), kUserTemporaryPrefix, prefix) != 0 ||
      ::strncasecmp(name.data() + name.size() - kSuffix.size(), kSuffix.data(), kSuffix.size()) != 0) {
    return -1;
  }
  const std::string_view digits = name.substr(prefix, name.size() - prefix - kSuffix.size());
  if (digits.size() > 9) return -1;
  long pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  return digits.empty() ? 0 : (pid == 0 ? -1 : pid);
}

bool clearTemporaryFiles(UserFileOps& files) {
  const long self = static_cast<long>(::getpid());
  for (const std::string& name : findEntriesWithPrefix(kUserTemporaryPrefix)) {
    const long owner = temporaryFileOwner(name);
    if (owner < 0 || (owner > 0 && owner != self && processAlive(owner))) continue;
    struct stat info;
    const bool link = ::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    if (link ? ::unlink(name.c_str()) != 0 : !files.remove(name)) return false;
  }
  return true;
}

}  // namespace quandry

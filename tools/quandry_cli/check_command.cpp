#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_output.h"
#include "dictionary/lex_check.h"
#include "platform/regular_file.h"

namespace quandry::cli {
namespace {

/// The verdict on one file, read in pieces and only as far as its first
/// fault; nullopt with errno set when it cannot be read.
std::optional<LexCheck> checkFile(const char* name) {
  const int fd = openRegularFile(name, O_RDONLY);
  if (fd < 0) return std::nullopt;
  const std::optional<LexCheck> verdict = checkLexFile(fd);
  const int error = errno;
  ::close(fd);
  errno = error;
  return verdict;
}

}  // namespace

int runCheck(const Command& self, Arguments arguments) {
  std::vector<const char*> files;
  if (std::optional<int> early = takeFileArguments(self, arguments, files)) return *early;
  OutputBuffer& out = standardOutput();
  bool damaged = false;
  bool unreadable = false;
  for (const char* name : files) {
    const std::optional<LexCheck> verdict = checkFile(name);
    if (!verdict) {
      report("cannot read %s: %s", name, openFailureText(errno));
      unreadable = true;
      continue;
    }
    if (!verdict->sound) {
      out.flush();
      report("%s: damaged at offset %llu: %s", name, static_cast<unsigned long long>(verdict->faultOffset),
             verdict->fault.c_str());
      damaged = true;
      continue;
    }
    out.write(name);
    out.line(": sound, " + std::to_string(verdict->wordCount) + " words");
  }
  if (unreadable) return kExitUsage;
  return damaged ? kExitNothing : kExitSuccess;
}

}  // namespace quandry::cli

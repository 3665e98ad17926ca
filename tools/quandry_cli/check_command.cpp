#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_output.h"
#include "dictionary/lex_check.h"

namespace quandry::cli {
namespace {

/// The whole file; false with errno set when it cannot be read.
bool readWholeFile(const char* name, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return false;
  bytes.clear();
  std::uint8_t chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  const int error = errno;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  errno = error;
  return !failed;
}

}  // namespace

int runCheck(Arguments arguments) {
  const Command& self = commandNamed("check");
  if (std::optional<int> early = takeFileArguments(self, arguments)) return *early;
  OutputBuffer& out = standardOutput();
  bool damaged = false;
  bool unreadable = false;
  std::vector<std::uint8_t> bytes;
  for (const char* name : arguments) {
    if (!readWholeFile(name, bytes)) {
      report("cannot read %s: %s", name, std::strerror(errno));
      unreadable = true;
      continue;
    }
    const LexCheck verdict = checkLexBytes(bytes);
    if (!verdict.sound) {
      out.flush();
      report("%s: damaged at offset %llu: %s", name, static_cast<unsigned long long>(verdict.faultOffset),
             verdict.fault.c_str());
      damaged = true;
      continue;
    }
    out.write(name);
    out.line(": sound, " + std::to_string(verdict.wordCount) + " words");
  }
  if (unreadable) return kExitUsage;
  return damaged ? kExitNothing : kExitSuccess;
}

}  // namespace quandry::cli

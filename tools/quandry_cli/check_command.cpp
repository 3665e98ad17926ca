#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_output.h"
#include "dictionary/lex_check.h"
#include "dictionary/section_index.h"
#include "platform/regular_file.h"

namespace quandry::cli {
namespace {

/// The verdict on one file, read whole only when its head shows that it can
/// be a dictionary; nullopt with errno set when it cannot be read.
std::optional<LexCheck> checkFile(const char* name, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = openRegularStream(name, "rb");
  if (file == nullptr) return std::nullopt;
  struct stat info;
  if (::fstat(::fileno(file), &info) != 0) {
    const int error = errno;
    std::fclose(file);
    errno = error;
    return std::nullopt;
  }
  bytes.resize(kIndexBytes);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::optional<LexCheck> verdict = checkLexHead(bytes, static_cast<std::uint64_t>(info.st_size));
  if (verdict->sound) {
    std::uint8_t chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    verdict = checkLexBytes(bytes);
  }
  const int error = errno;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  errno = error;
  if (failed) return std::nullopt;
  return verdict;
}

}  // namespace

int runCheck(const Command& self, Arguments arguments) {
  std::vector<const char*> files;
  if (std::optional<int> early = takeFileArguments(self, arguments, files)) return *early;
  OutputBuffer& out = standardOutput();
  bool damaged = false;
  bool unreadable = false;
  std::vector<std::uint8_t> bytes;
  for (const char* name : files) {
    const std::optional<LexCheck> verdict = checkFile(name, bytes);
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

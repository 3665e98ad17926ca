#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli_command.h"
#include "dictionary/lex_writer.h"
#include "platform/process.h"
#include "platform/regular_file.h"
#include "platform/replacement_file.h"
#include "word_list.h"

namespace quandry::cli {
namespace {

/// Writes the words as a dictionary file through a temporary file that is
/// renamed over `path` only when complete; false with errno set on failure,
/// `path` then as it was.
bool writeDictionary(const std::string& path, const std::vector<std::string>& words) {
  ReplacementFile file;
  if (!file.create(path)) return false;
  LexWriter writer(file.stream());
  for (const std::string& word : words) {
    // A signal leaves the file it would have replaced as it was.
    if (pendingTermination() != 0) {
      errno = EINTR;
      return false;
    }
    if (writer.addWord(word) != WriteResult::Written) {
      if (errno == 0) errno = EIO;
      return false;
    }
  }
  if (!writer.finish()) {
    if (errno == 0) errno = EIO;
    return false;
  }
  if (pendingTermination() != 0) {
    errno = EINTR;
    return false;
  }
  return file.commit();
}

bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

int runBuild(const Command& self, Arguments arguments) {
  std::string output = "master.lex";
  WordFilter filter;
  bool force = false;
  static constexpr Option kOptions[] = {
      {"output", 'o', true}, {"force", 'f', false}, {"keep-capitals", 0, false}, {"one-letter-words", 0, true}};
  const auto take = [&](std::size_t index, const char* value) -> std::optional<int> {
    switch (index) {
      case 0:
        output = value;
        break;
      case 1:
        force = true;
        break;
      case 2:
        filter.keepCapitals = true;
        break;
      default:
        for (const char* c = value; *c != '\0'; ++c) {
          if (*c < 'a' || *c > 'z')
            return usageError(self, "--one-letter-words takes lower-case letters, not '%s'", value);
        }
        filter.limitOneLetterWords = true;
        filter.oneLetterWords = value;
        break;
    }
    return std::nullopt;
  };
  std::vector<const char*> lists;
  if (std::optional<int> status = parseArguments(self, arguments, kOptions, take, lists)) return *status;
  if (lists.empty()) return usageError(self, "no word list given");
  if (!force && exists(output)) {
    report("%s already exists; give --force to replace it", output.c_str());
    return kExitUsage;
  }

  std::vector<std::string> words;
  WordTally tally;
  for (const char* list : lists) {
    if (!readWordList(list, filter, words, tally)) {
      // A signal ends the program quietly once the command is back.
      if (pendingTermination() != 0) return kExitUsage;
      report("cannot read %s: %s", std::string_view(list) == "-" ? "standard input" : list, openFailureText(errno));
      return kExitUsage;
    }
  }
  sortForDictionary(words, tally);
  if (!writeDictionary(output, words)) {
    if (pendingTermination() != 0) return kExitUsage;
    report("cannot write %s: %s", output.c_str(), std::strerror(errno));
    return kExitUsage;
  }
  report(
      "%s: %llu words kept, %llu skipped (%llu with capitals, %llu with other characters, %llu longer than 15 "
      "letters, %llu one-letter words, %llu repeated)",
      output.c_str(), static_cast<unsigned long long>(tally.kept), static_cast<unsigned long long>(tally.skipped()),
      static_cast<unsigned long long>(tally.capitals), static_cast<unsigned long long>(tally.otherCharacters),
      static_cast<unsigned long long>(tally.tooLong), static_cast<unsigned long long>(tally.oneLetter),
      static_cast<unsigned long long>(tally.duplicates));
  return kExitSuccess;
}

}  // namespace quandry::cli

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli_command.h"
#include "dictionary/lex_writer.h"
#include "dictionary/score_file.h"
#include "platform/process.h"
#include "platform/regular_file.h"
#include "platform/replacement_file.h"
#include "ranking_options.h"
#include "word_list.h"

namespace quandry::cli {
namespace {

/// Writes the bytes through a temporary file that is renamed over `path`
/// only when complete; false with errno set on failure, `path` then as it was.
bool writeWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  ReplacementFile file;
  if (!file.create(path)) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size() || std::fflush(file.stream()) != 0) {
    if (errno == 0) errno = EIO;
    return false;
  }
  // A signal leaves the file it would have replaced as it was.
  if (pendingTermination() != 0) {
    errno = EINTR;
    return false;
  }
  return file.commit();
}

/// Writes the words as a dictionary file, and their scores in the score
/// file beside it; false with errno set and the name of the file that
/// could not be written in `failed`.
bool writeDictionary(const std::string& path, const ScoredWords& words, std::string& failed) {
  failed = path;
  LexWriter writer;
  for (const std::string& word : words.words) {
    if (pendingTermination() != 0) {
      errno = EINTR;
      return false;
    }
    if (writer.addWord(word) != WriteResult::Written) {
      errno = EINVAL;
      return false;
    }
  }
  writer.finish();
  if (!writeWhole(path, writer.bytes())) return false;
  failed = scoreFileName(path);
  // Words that all score the default need no score file, and one left from
  // before would be of another dictionary.
  const bool plain =
      std::all_of(words.scores.begin(), words.scores.end(), [](std::uint8_t score) { return score == kDefaultScore; });
  if (plain) return ::unlink(failed.c_str()) == 0 || errno == ENOENT;
  return writeWhole(failed, encodeScoreFile(writer.bytes(), words.words, words.scores));
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as existing.
bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

int runBuild(const Command& self, Arguments arguments) {
  std::string output = "master.lex";
  WordFilter filter;
  bool force = false;
  static constexpr Option kOptions[] = {{"output", 'o', true},
                                        {"force", 'f', false},
                                        {"keep-capitals", 0, false},
                                        {"one-letter-words", 0, true},
                                        {"score", 0, true}};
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
      case 4: {
        const std::optional<int> score = scoreValue(value);
        if (!score) return usageError(self, "--score takes a score from 0 to 100, not '%s'", value);
        filter.plainScore = static_cast<std::uint8_t>(*score);
        break;
      }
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

  ScoredWords words;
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
  std::string failed;
  if (!writeDictionary(output, words, failed)) {
    if (pendingTermination() != 0) return kExitUsage;
    report("cannot write %s: %s", failed.c_str(), std::strerror(errno));
    return kExitUsage;
  }
  report(
      "%s: %llu words kept, %llu skipped (%llu with capitals, %llu with other characters, %llu longer than 15 "
      "letters, %llu one-letter words, %llu repeated, %llu with no score from 0 to 100)",
      output.c_str(), static_cast<unsigned long long>(tally.kept), static_cast<unsigned long long>(tally.skipped()),
      static_cast<unsigned long long>(tally.capitals), static_cast<unsigned long long>(tally.otherCharacters),
      static_cast<unsigned long long>(tally.tooLong), static_cast<unsigned long long>(tally.oneLetter),
      static_cast<unsigned long long>(tally.duplicates), static_cast<unsigned long long>(tally.badScores));
  return kExitSuccess;
}

}  // namespace quandry::cli

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_command.h"
#include "dictionary/lex_writer.h"
#include "word_list.h"

namespace quandry::cli {
namespace {

/// Writes the words as a dictionary file; false with errno set on failure.
bool writeDictionary(const std::string& path, const std::vector<std::string>& words) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  LexWriter writer(file);
  bool written = true;
  for (const std::string& word : words) {
    if (writer.addWord(word) != WriteResult::Written) {
      written = false;
      break;
    }
  }
  written = writer.finish() && written;
  const int error = errno;
  if (std::fclose(file) != 0) written = false;
  if (!written) {
    std::remove(path.c_str());
    errno = error != 0 ? error : EIO;
  }
  return written;
}

}  // namespace

int runBuild(Arguments arguments) {
  const Command& self = commandNamed("build");
  std::string output = "master.lex";
  WordFilter filter;
  std::vector<const char*> lists;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
      lists.push_back(arguments[i]);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (isHelpOption(argument)) {
      return showCommandHelp(self);
    } else if (argument == "--keep-capitals") {
      filter.keepCapitals = true;
    } else if (argument == "-o" || argument == "--one-letter-words") {
      if (i + 1 >= arguments.size()) return usageError(self, "%s needs a value", arguments[i]);
      std::string value = arguments[++i];
      if (argument == "-o") {
        output = value;
      } else {
        for (char c : value) {
          if (c < 'a' || c > 'z') return usageError(self, "--one-letter-words takes lower-case letters, not '%s'", value.c_str());
        }
        filter.limitOneLetterWords = true;
        filter.oneLetterWords = value;
      }
    } else {
      return usageError(self, "unknown option '%s'", arguments[i]);
    }
  }
  if (lists.empty()) return usageError(self, "no word list given");

  std::vector<std::string> words;
  WordTally tally;
  for (const char* list : lists) {
    if (!readWordList(list, filter, words, tally)) {
      report("cannot read %s: %s", std::string_view(list) == "-" ? "standard input" : list, std::strerror(errno));
      return kExitUsage;
    }
  }
  sortForDictionary(words, tally);
  if (!writeDictionary(output, words)) {
    report("cannot write %s: %s", output.c_str(), std::strerror(errno));
    return kExitUsage;
  }
  report("%s: %llu words kept, %llu skipped (%llu with capitals, %llu with other characters, %llu longer than 15 "
         "letters, %llu one-letter words, %llu repeated)",
         output.c_str(), static_cast<unsigned long long>(tally.kept), static_cast<unsigned long long>(tally.skipped()),
         static_cast<unsigned long long>(tally.capitals), static_cast<unsigned long long>(tally.otherCharacters),
         static_cast<unsigned long long>(tally.tooLong), static_cast<unsigned long long>(tally.oneLetter),
         static_cast<unsigned long long>(tally.duplicates));
  return kExitSuccess;
}

}  // namespace quandry::cli

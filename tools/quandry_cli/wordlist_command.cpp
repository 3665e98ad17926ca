#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_output.h"
#include "word_list.h"
#include "word_list_selection.h"

namespace quandry::cli {
namespace {

/// The values the package has, blank-separated, for messages.
std::string joined(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += (text.empty() ? "" : " ") + value;
  return text;
}

std::vector<std::string> sizeNames(const std::vector<int>& sizes) {
  std::vector<std::string> names;
  for (int size : sizes) names.push_back(std::to_string(size));
  return names;
}

}  // namespace

int runWordlist(Arguments arguments) {
  const Command& self = commandNamed("wordlist");
  WordListChoice choice;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (isHelpOption(argument)) return showCommandHelp(self);
    if (argument != "--size" && argument != "--spelling" && argument != "--dir") {
      return usageError(self, "unknown argument '%s'", arguments[i]);
    }
    if (i + 1 >= arguments.size()) return usageError(self, "%s needs a value", arguments[i]);
    std::string_view value = arguments[++i];
    if (argument == "--size") {
      const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), choice.size);
      if (problem != std::errc() || end != value.data() + value.size()) {
        return usageError(self, "--size takes a number, not '%s'", arguments[i]);
      }
    } else if (argument == "--spelling") {
      choice.spelling = value;
    } else {
      choice.directory = value;
    }
  }

  std::vector<std::string> files;
  switch (chooseWordLists(choice, files)) {
    case SelectionResult::Chosen: break;
    case SelectionResult::NoPackage:
      report("no word lists (english-words.SIZE) in %s: install the scowl package", choice.directory.c_str());
      return kExitUsage;
    case SelectionResult::UnknownSize:
      report("%s has no size %d; it has %s", choice.directory.c_str(), choice.size,
             joined(sizeNames(packageSizes(choice.directory))).c_str());
      return kExitUsage;
    case SelectionResult::UnknownSpelling:
      report("%s has no %s spelling; it has %s", choice.directory.c_str(), choice.spelling.c_str(),
             joined(packageSpellings(choice.directory)).c_str());
      return kExitUsage;
  }

  WordFilter filter;
  filter.limitOneLetterWords = true;
  filter.oneLetterWords = "ai";
  std::vector<std::string> words;
  WordTally tally;
  for (const std::string& file : files) {
    if (!readWordList(file.c_str(), filter, words, tally)) {
      report("cannot read %s: %s", file.c_str(), std::strerror(errno));
      return kExitUsage;
    }
  }
  std::erase_if(words, isLetterPlural);
  sortForDictionary(words, tally);
  OutputBuffer& out = standardOutput();
  for (const std::string& word : words) out.line(word);
  return kExitSuccess;
}

}  // namespace quandry::cli

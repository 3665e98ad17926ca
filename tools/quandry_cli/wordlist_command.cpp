/*
 * Prints the words of the chosen lists in dictionary order, one a line, with their scores on
 * request. The options fill a WordListChoice, from which chosenWords reads, filters and sorts the
 * words. With a lower bound it runs a second time for the smaller size, and those words are left
 * out of the output. Both runs finish before the first word is written, so a refusal prints no
 * words. An empty optional status means that the work goes on; a value is the exit status to
 * return at once.
 */
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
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

/// The words the choice takes, as the default dictionary takes them, in
/// dictionary order; the exit status when they cannot be had.
std::optional<int> chosenWords(const WordListChoice& choice, ScoredWords& words) {
  std::vector<std::string> files;
  switch (chooseWordLists(choice, files)) {
    case SelectionResult::Chosen:
      break;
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
  WordTally tally;
  for (const std::string& file : files) {
    // Set before each file is read, because a line without a score of its own takes plainScore:
    // those of a .35 file score 65.
    filter.plainScore = static_cast<std::uint8_t>(scoreOfSize(listSize(file)));
    if (!readWordList(file.c_str(), filter, words, tally)) {
      report("cannot read %s: %s", file.c_str(), std::strerror(errno));
      return kExitUsage;
    }
  }
  // Also settles words found in several files: one listed at sizes 10 and 35 stays once, with 90
  // rather than 65.
  sortForDictionary(words, tally);
  ScoredWords kept;
  // judgeLine lets letter plurals through, so they go here; copying front to back keeps the sorted
  // order.
  for (std::size_t i = 0; i < words.words.size(); ++i) {
    if (isLetterPlural(words.words[i])) continue;
    kept.words.push_back(std::move(words.words[i]));
    kept.scores.push_back(words.scores[i]);
  }
  words = std::move(kept);
  return std::nullopt;
}

}  // namespace

int runWordlist(const Command& self, Arguments arguments) {
  WordListChoice choice;
  std::optional<int> above;  // only the words of sizes above this one
  bool withScores = false;
  static constexpr Option kOptions[] = {
      {"size", 0, true}, {"spelling", 0, true}, {"dir", 0, true}, {"above", 0, true}, {"scores", 0, false}};
  // The index is the option's place in kOptions, so the table and the numbers tested here must
  // change together.
  const auto take = [&](std::size_t index, const char* given) -> std::optional<int> {
    if (index == 4) {
      withScores = true;
      return std::nullopt;
    }
    const std::string_view value(given);
    if (index == 0 || index == 3) {
      int size = 0;
      const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), size);
      // The whole value must be a number: "6O" stops at the O. A negative one passes here and is
      // refused later as a size the package lacks.
      if (problem != std::errc() || end != value.data() + value.size()) {
        return usageError(self, "%s takes a number, not '%s'", index == 0 ? "--size" : "--above", given);
      }
      (index == 0 ? choice.size : above.emplace()) = size;
    } else if (index == 1) {
      choice.spelling = value;
    } else {
      choice.directory = value;
    }
    return std::nullopt;
  };
  std::vector<const char*> operands;
  if (std::optional<int> status = parseArguments(self, arguments, kOptions, take, operands)) return *status;
  if (!operands.empty()) return usageError(self, "unknown argument '%s'", operands.front());
  // Waits until all options are read, since they may come in any order; the default size counts
  // too, so "--above 60" alone is refused.
  if (above && *above >= choice.size) {
    return usageError(self, "--above %d leaves nothing of --size %d: it must be the smaller", *above, choice.size);
  }

  ScoredWords words;
  if (std::optional<int> status = chosenWords(choice, words)) return *status;
  std::unordered_set<std::string> taken;
  if (above) {
    // What --size ABOVE takes goes: a second dictionary of the rest holds no word of the first.
    WordListChoice lower = choice;
    // Spelling and directory stay the same, and the bound itself must be a size the package has.
    lower.size = *above;
    ScoredWords common;
    if (std::optional<int> status = chosenWords(lower, common)) return *status;
    taken.insert(common.words.begin(), common.words.end());
  }
  OutputBuffer& out = standardOutput();
  for (std::size_t i = 0; i < words.words.size(); ++i) {
    const std::string& word = words.words[i];
    // Compared word by word, not list by list: a word of a size 80 list that also stands in a size
    // 10 list must go as well.
    if (taken.contains(word)) continue;
    if (!withScores) {
      out.line(word);
      continue;
    }
    out.write(word);
    out.write(";");
    out.line(std::to_string(words.scores[i]));
  }
  return kExitSuccess;
}

}  // namespace quandry::cli

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli_command.h"
#include "cli_output.h"
#include "dictionary/subsets.h"
#include "search/complex_filters.h"
#include "search/complex_search.h"
#include "search/letter_pool.h"
#include "search/pattern_syntax.h"
#include "search/search_criteria.h"
#include "ui/line_editor.h"

namespace quandry::cli {
namespace {

bool allLetters(std::string_view text) {
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

/// Prints each phrase without the blank after its last word, or only counts.
class PrintingPhraseSink final : public PhraseSink {
 public:
  explicit PrintingPhraseSink(bool countOnly) : countOnly_(countOnly) {}
  bool listPhrase(const std::string& text) override {
    ++count;
    if (!countOnly_) {
      std::string_view line(text);
      if (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      standardOutput().line(line);
    }
    return true;
  }
  void showProgress(const std::string&) override {}

  std::uint64_t count = 0;

 private:
  bool countOnly_;
};

/// What was given on the command line.
struct ComplexRequest {
  const char* pattern = nullptr;
  std::string source;
  std::string include;
  std::string exclude;
  bool useAll = false;
  bool noPermutations = false;
  bool countOnly = false;
};

/// Fills the criteria as the form's entries would: kExitSuccess, or kExitUsage
/// with the reason on standard error when the form would refuse them.
int fillCriteria(const Command& self, const ComplexRequest& request) {
  SearchCriteria& criteria = searchCriteria();
  resetSearchCriteria();

  std::string typed(request.pattern);
  for (char& c : typed) {
    if (c == '/') c = '?';
    if (!acceptSearchPatternKey(static_cast<unsigned char>(c))) {
      return usageError(self, "a pattern holds only letters, digits, '?', '*', blanks and '!', not '%c'", c);
    }
  }
  if (const std::size_t bang = typed.find('!'); bang != std::string::npos) typed.erase(bang + 1);
  lowerCaseText(typed.data());
  trimSpaces(typed.data());
  typed.resize(std::strlen(typed.c_str()));
  // The Pattern entry holds no more than this.
  if (typed.size() > static_cast<std::size_t>(kSearchPatternWidth)) {
    reportLines(kPatternTooLongLines);
    return kExitUsage;
  }
  std::strcpy(criteria.typedPattern, typed.c_str());
  if (!expandPattern(criteria.typedPattern, criteria.pattern)) {
    reportLines(kPatternTooLongLines);
    return kExitUsage;
  }
  if (criteria.pattern[0] == '\0') {
    reportLines(kPatternMandatoryLines);
    return kExitUsage;
  }
  criteria.multiWord = isMultiWordPattern(criteria.typedPattern);
  criteria.noPermutationsShown = criteria.multiWord && isStarsOnlyPattern(criteria.typedPattern);

  if (request.source.size() > static_cast<std::size_t>(kSourceWidth) || !allLetters(request.source)) {
    return usageError(self, "a Source is at most %d letters a-z or A-Z", kSourceWidth);
  }
  for (const std::string* letters : {&request.include, &request.exclude}) {
    if (letters->size() > static_cast<std::size_t>(kLetterFieldWidth) || !allLetters(*letters)) {
      return usageError(self, "Include and Exclude are at most %d letters each", kLetterFieldWidth);
    }
  }
  if (criteria.multiWord && (!request.include.empty() || !request.exclude.empty())) {
    return usageError(self, "Include and Exclude letters are for one-word patterns only");
  }
  if (!criteria.multiWord && request.useAll) {
    return usageError(self, "--use-all is for multi-word patterns only");
  }
  if (request.noPermutations && !criteria.noPermutationsShown) {
    report("--no-permutations is only for a multi-word pattern made of '*', blanks and '!'");
    return kExitUsage;
  }

  std::strcpy(criteria.source, request.source.c_str());
  std::strcpy(criteria.sourceLetters, request.source.c_str());
  lowerCaseText(criteria.sourceLetters);
  vowelsFirst(criteria.sourceLetters);
  std::strcpy(criteria.include, request.include.c_str());
  lowerCaseText(criteria.include);
  std::strcpy(criteria.exclude, request.exclude.c_str());
  lowerCaseText(criteria.exclude);
  if (includeExcludeOverlap()) {
    reportLines(kIncludeExcludeOverlapLines);
    return kExitUsage;
  }
  criteria.useAllSource = request.useAll;
  criteria.noPermutations = request.noPermutations;

  const CriteriaProblem problem = findCriteriaProblem();
  if (problem != CriteriaProblem::None) {
    reportLines(criteriaProblemLines(problem));
    return kExitUsage;
  }
  return kExitSuccess;
}

int listWords(bool countOnly) {
  OutputBuffer& out = standardOutput();
  std::uint64_t count = 0;
  searchComplexWords(SearchMode::PatternSearch, [&](const char* word) {
    ++count;
    if (!countOnly) out.line(word);
    return true;
  });
  if (countOnly) out.line(std::to_string(count));
  return count == 0 ? kExitNothing : kExitSuccess;
}

int listPhrases(bool countOnly) {
  char remaining[kRemainingLettersRoom] = {};
  preparePhraseSearch(remaining);
  if (phraseSearchNeedsSubsets()) {
    const int built = buildSubsets(searchCriteria().source);
    if (built == kSubsetNotCreated) {
      reportLines(kSubsetNotCreatedLines);
      return kExitUsage;
    }
    if (built != kSubsetsReady) {
      report("the dictionary subsets could not be built");
      return kExitUsage;
    }
    searchCriteria().subsetsBuilt = true;
  }
  PrintingPhraseSink sink(countOnly);
  runPhraseSearch(remaining, sink);
  if (countOnly) standardOutput().line(std::to_string(sink.count));
  return sink.count == 0 ? kExitNothing : kExitSuccess;
}

}  // namespace

int runComplex(Arguments arguments) {
  const Command& self = commandNamed("complex");
  ComplexRequest request;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const char* argument = arguments[i];
    const std::string_view text(argument);
    if (!optionsEnded && text == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && isHelpOption(text)) {
      return showCommandHelp(self);
    } else if (!optionsEnded && (text == "-s" || text == "-i" || text == "-e")) {
      if (i + 1 >= arguments.size()) return usageError(self, "missing letters after %s", argument);
      std::string& letters = text == "-s" ? request.source : text == "-i" ? request.include : request.exclude;
      letters = arguments[++i];
    } else if (!optionsEnded && text == "--use-all") {
      request.useAll = true;
    } else if (!optionsEnded && text == "--no-permutations") {
      request.noPermutations = true;
    } else if (!optionsEnded && text == "--count") {
      request.countOnly = true;
    } else if (!optionsEnded && text.size() > 1 && text[0] == '-') {
      return usageError(self, "unknown option '%s'", argument);
    } else if (request.pattern != nullptr) {
      return usageError(self, "only one pattern may be given (quote a multi-word pattern)");
    } else {
      request.pattern = argument;
    }
  }
  if (request.pattern == nullptr) return usageError(self, "no pattern given");
  if (const int refused = fillCriteria(self, request); refused != kExitSuccess) return refused;
  return searchCriteria().multiWord ? listPhrases(request.countOnly) : listWords(request.countOnly);
}

}  // namespace quandry::cli

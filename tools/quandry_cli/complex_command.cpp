/*
 * Finds the words or phrases that fit one pattern and prints them, or only their number. The
 * command line is gathered into a ComplexRequest, turned into a SearchCriteria under the rules of
 * the form, and checked further before a dictionary is searched. Whether the criteria hold several
 * words then picks the word search or the phrase search, and a ranking, when asked for, sits
 * between the search and the printer. A phrase search has to be prepared, and its subsets built if
 * it needs them, before it runs.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_command.h"
#include "cli_engine_host.h"
#include "cli_output.h"
#include "dictionary/dictionary_reader.h"
#include "dictionary/subsets.h"
#include "platform/ascii_case.h"
#include "platform/data_folder.h"
#include "platform/dos_files.h"
#include "platform/pattern_characters.h"
#include "platform/subset_folder.h"
#include "ranking_options.h"
#include "search/complex_filters.h"
#include "search/complex_search.h"
#include "search/criteria_entries.h"
#include "search/phrase_ranking.h"
#include "search/search_criteria.h"
#include "search/word_list_scores.h"
#include "search/word_ranking.h"

namespace quandry::cli {
namespace {

/// The most words a phrase can have: one a letter of the longest Source.
constexpr long long kMostPhraseWords = kMaxSourceLength;

/// How many different words the list holds.
std::size_t distinctWords(std::vector<std::string> words) {
  // unique drops only equal neighbours, hence the sort, done on the function's own copy. The words
  // tea, ox, tea give 2.
  std::sort(words.begin(), words.end());
  return static_cast<std::size_t>(std::unique(words.begin(), words.end()) - words.begin());
}

/// Prints each phrase without the blank after its last word, or only counts.
class PrintingPhraseSink final : public PhraseSink {
 public:
  explicit PrintingPhraseSink(bool countOnly) : countOnly_(countOnly) {}
  bool listPhrase(const std::string& text) override {
    ++count;
    if (!countOnly_) {
      // Only the view is shortened, by one blank at most: "stone on " is printed as "stone on",
      // and the blank between the words stays.
      std::string_view line(text);
      if (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      standardOutput().line(line);
    }
    return true;
  }
  bool takesLines() const override { return true; }
  bool listLines(std::string_view lines) override {
    if (countOnly_) {
      // Each phrase must end in a newline to be counted: "stone on\nno\n" adds 2.
      count += static_cast<std::uint64_t>(std::count(lines.begin(), lines.end(), '\n'));
    } else {
      // Only whether any was listed matters here: the lines are not counted one by one.
      count += lines.empty() ? 0 : 1;
      standardOutput().write(lines);
    }
    return true;
  }
  void showProgress(const std::string&) override {}

  std::uint64_t count = 0;  // the phrases listed; without countOnly, 0 only when none was

 private:
  bool countOnly_;
};

/// What was given on the command line.
struct ComplexRequest {
  // Points at the operand itself, not at a copy; null until runComplex has found exactly one
  // operand.
  const char* pattern = nullptr;
  std::string source;
  std::string include;
  std::string exclude;
  bool useAll = false;
  bool noPermutations = false;
  bool countOnly = false;
  Ranking ranking;
  PhraseControls controls;
};

/// The letters both Include and Exclude name, for the message that refuses them.
std::string sharedLetters(const ComplexRequest& request) {
  // Letters come in the order of Include, in lower case and once each: Include "ab" with Exclude
  // "Ba" gives 'ab'. It is called only after an overlap was found, so there is at least one.
  std::string shared;
  for (char c : request.include) {
    const char letter = lowerAscii(c);
    if (shared.find(letter) != std::string::npos) continue;
    if (std::any_of(request.exclude.begin(), request.exclude.end(),
                    [letter](char other) { return lowerAscii(other) == letter; })) {
      shared.push_back(letter);
    }
  }
  if (shared.size() == 1) return "the letter '" + shared + "'";
  return "the letters '" + shared + "'";
}

/// Takes one of the phrase controls (kPhraseOptions); the exit status of a
/// usage error when its value is wrong.
std::optional<int> takePhraseOption(const Command& self, std::size_t index, const char* value,
                                    PhraseControls& controls) {
  // The order must be that of kPhraseOptions in runComplex, because index is a position in both.
  // Positions 0 to 2 take numbers, 3 and 4 take words.
  static constexpr const char* kNames[] = {"--min-word", "--max-word", "--max-words", "--with", "--without"};
  if (index < 3) {
    const long long most = index == 2 ? kMostPhraseWords : kMaxWordLength;
    // Starting at 1 leaves 0 free: runComplex reads a 0 in the two length fields as an option that
    // was not given.
    const std::optional<long long> number = wholeNumber(value, 1, most);
    if (!number) return usageError(self, "%s takes a number from 1 to %lld, not '%s'", kNames[index], most, value);
    int* const fields[] = {&controls.minWordLetters, &controls.maxWordLetters, &controls.maxWords};
    *fields[index] = static_cast<int>(*number);
    return std::nullopt;
  }
  std::string word = value;
  // The test for empty is needed because all_of is true of an empty word. An option given again
  // adds a word rather than replacing the last.
  const bool letters = !word.empty() && word.size() <= static_cast<std::size_t>(kWordFieldLength) &&
                       std::all_of(word.begin(), word.end(), isAsciiLetter);
  if (!letters) return usageError(self, "%s takes a word of letters, not '%s'", kNames[index], value);
  // In one case, "Tea" and "tea" count as the same word in distinctWords.
  lowerAsciiInPlace(word);
  (index == 3 ? controls.with : controls.without).push_back(word);
  return std::nullopt;
}

/// Makes the criteria as the form's entries would: kExitSuccess, or kExitUsage
/// with the reason on standard error when the form would refuse them.
int makeCriteria(const Command& self, const ComplexRequest& request, SearchCriteria& criteria) {
  std::string typed = patternAsTyped(request.pattern);
  if (const std::size_t refused = firstRefusedCharacter(typed, isSearchPatternCharacter);
      refused != std::string::npos) {
    // The string made by wholeCharacter lives until the end of this statement, long enough for the
    // message to use its characters.
    return usageError(self,
                      "a pattern holds only letters, digits, blanks, '?', '*' and @ # [ ] ! ^ - < > & :, not '%s'",
                      wholeCharacter(typed, refused).c_str());
  }
  const EntriesOutcome outcome = criteriaFromEntries(
      RawEntries{typed, request.source, request.include, request.exclude, request.useAll, request.noPermutations});
  // Copied before the outcome is looked at, since the messages for a malformed or too long pattern
  // quote criteria.typedPattern. The caller's criteria are therefore overwritten even when the
  // entries are refused.
  criteria = outcome.criteria;
  // Problems in how the options were used go through usageError, which adds the usage. Criteria
  // that are well formed but cannot be met, such as an Include and Exclude that overlap, get a
  // message alone. Without a default case, a compiler can warn of a new problem that has no
  // message.
  switch (outcome.problem) {
    case EntryProblem::None:
      return kExitSuccess;
    case EntryProblem::PatternMalformed:
      return reportPatternProblem(criteria.typedPattern, outcome.patternProblem);
    case EntryProblem::SourceNotLetters:
      return usageError(self, "a Source is at most %d letters a-z or A-Z", kMaxSourceLength);
    case EntryProblem::LettersNotLetters:
      return usageError(self, "Include and Exclude are at most %d letters each", kMaxLetterListLength);
    case EntryProblem::LettersInPhrase:
      return usageError(self, "Include and Exclude letters are for one-word patterns only");
    case EntryProblem::UseAllInSingleWord:
      return usageError(self, "--use-all is for multi-word patterns only");
    case EntryProblem::NoPermutationsNotShown:
      report("--no-permutations is only for a multi-word pattern made of '*', blanks and '!'");
      return kExitUsage;
    case EntryProblem::PatternTooLong:
      return reportPatternTooLong(criteria.typedPattern);
    case EntryProblem::PatternMandatory:
      report("the pattern is empty: give '*' for every word");
      return kExitUsage;
    case EntryProblem::IncludeExcludeOverlap:
      report("Include and Exclude share %s: no word can hold and lack a letter", sharedLetters(request).c_str());
      return kExitUsage;
    case EntryProblem::LetterNotInSource:
      report("the pattern names letters the Source '%s' does not hold: no word can match", request.source.c_str());
      return kExitUsage;
    case EntryProblem::PatternLongerThanSource:
      report("the pattern needs more letters than the Source '%s' holds: no word can match", request.source.c_str());
      return kExitUsage;
  }
  return kExitUsage;
}

// The result of printer.take is handed back to the search for every word, ranked or not, so the
// printer has its say in whether the search goes on.
int listWords(SearchContext& context, const SearchCriteria& criteria, const Ranking& ranking, bool countOnly) {
  WordPrinter printer(countOnly);
  const auto list = [&printer](std::string_view word) { return printer.take(word); };
  if (ranking.active()) {
    // The lists are found once and given to searchRanked, which passes lists on to the inner
    // search itself, so that search must use its argument `one` and not find them again.
    const WordLists lists = findWordLists(diskFolder(), context.host);
    searchRanked(
        diskFolder(), context, lists, ranking,
        [&](const WordLists& one, const PlacedMatchHandler& take) {
          return searchComplexWords(diskFolder(), one, context, criteria, SearchMode::PatternSearch, take);
        },
        list);
  } else {
    searchComplexWords(diskFolder(), context, criteria, SearchMode::PatternSearch,
                       [&](const char* word) { return list(word); });
  }
  printer.finish();
  // The count only chooses between found and nothing; reportDamage makes the final status, since a
  // damaged dictionary matters even when words were printed.
  return reportDamage(context.damaged, printer.count() == 0 ? kExitNothing : kExitSuccess);
}

// The criteria are not const here: preparing the search may change them, and subsetsBuilt is set
// on the way.
int listPhrases(SearchContext& context, SearchCriteria& criteria, const Ranking& ranking,
                const PhraseControls& controls, bool countOnly) {
  // preparePhraseSearch and runPhraseSearch must be given this same buffer, which carries the
  // letters from the one to the other.
  char remaining[kRemainingLettersRoom] = {};
  preparePhraseSearch(criteria, remaining);
  if (phraseSearchNeedsSubsets(criteria)) {
    SubsetRecord built;  // the command's own subsets: none before it
    const SubsetBuild build = buildSubsets(diskFolder(), context, criteria.source, built);
    if (build == SubsetBuild::NoFolder) {
      const PrivateFolderProblem problem = privateFolderProblem();
      report("cannot make a folder for the dictionary subsets in %s: %s", problem.base.c_str(),
             std::strerror(problem.error));
      return kExitUsage;
    }
    if (build != SubsetBuild::Ready) {
      // Kept in a variable so that the characters passed to the message outlive the call that made
      // them. Without a prefix the message falls back on general words.
      const std::optional<std::string> folder = diskFolder().subsetPrefix();
      report("cannot write the dictionary subsets of the phrase search in %s",
             folder ? folder->c_str() : "their private folder");
      return kExitUsage;
    }
    // Set only after a build that is Ready, and before the criteria reach runPhraseSearch.
    criteria.subsetsBuilt = true;
  }
  PrintingPhraseSink sink(countOnly);
  // The controls alone are enough to bring in PhraseRanking, even when no ranking was asked for;
  // the plain path below knows nothing of them.
  if (ranking.active() || controls.active()) {
    WordListScores scores(diskFolder(), context, findWordLists(diskFolder(), context.host));
    // scores and sink are declared first, so they are destroyed after the ranking that uses them.
    PhraseRanking ranked(ranking, controls, scores, sink);
    runPhraseSearch(diskFolder(), context, criteria, remaining, ranked);
    // Has to come before sink.count is read, as phrases may still be held back for ordering until
    // now.
    ranked.finish();
  } else {
    runPhraseSearch(diskFolder(), context, criteria, remaining, sink);
  }
  // A count of 0 is printed too, although the exit status then says that nothing was found.
  if (countOnly) standardOutput().line(std::to_string(sink.count));
  return reportDamage(context.damaged, sink.count == 0 ? kExitNothing : kExitSuccess);
}

// A Source typed with Caps Lock on: every letter a capital, so each may be
// used again. The search runs as asked; this only says what it means.
void warnOfCapitalSource(const SearchCriteria& criteria) {
  const std::string_view source = criteria.source;
  // The empty Source has to be left out here, because all_of below would be true of it.
  if (criteria.multiWord || source.empty()) return;  // phrases use each letter once in any case
  // One small letter is enough to stay silent: "TEASR" is reported, "teasLR" is not.
  if (!std::all_of(source.begin(), source.end(), isUpperAscii)) return;
  const std::string lower = loweredAscii(source);
  report(
      "every letter of the Source %s is a capital, and a capital may be used any number of times; "
      "in lower case (%s) each letter is used once",
      criteria.source, lower.c_str());
}

}  // namespace

int runComplex(const Command& self, Arguments arguments) {
  ComplexRequest request;
  // The three options with letters come first and the three switches after them, in the order of
  // the arrays `letters` and `switches` below. An option added or moved here must be added or
  // moved there.
  static constexpr Option kOwnOptions[] = {{"source", 's', true}, {"include", 'i', true},        {"exclude", 'e', true},
                                           {"use-all", 0, false}, {"no-permutations", 0, false}, {"count", 'c', false}};
  static constexpr Option kPhraseOptions[] = {
      {"min-word", 0, true}, {"max-word", 0, true}, {"max-words", 0, true}, {"with", 0, true}, {"without", 0, true}};
  std::vector<Option> options(std::begin(kOwnOptions), std::end(kOwnOptions));
  options.insert(options.end(), std::begin(kPhraseOptions), std::end(kPhraseOptions));
  options = withRankingOptions(options);
  std::string* const letters[] = {&request.source, &request.include, &request.exclude};
  bool* const switches[] = {&request.useAll, &request.noPermutations, &request.countOnly};
  // The index runs through the own options, the phrase options and then the ranking options, so it
  // relies on withRankingOptions adding its options at the end. With 6 own and 5 phrase options, 1
  // is Include, 4 is switch 1 (no permutations), 8 is phrase option 2 (--max-words) and 11 is
  // ranking option 0.
  const auto take = [&](std::size_t index, const char* value) -> std::optional<int> {
    if (index < std::size(letters)) {
      *letters[index] = value;
    } else if (index < std::size(kOwnOptions)) {
      *switches[index - std::size(letters)] = true;
    } else if (index < std::size(kOwnOptions) + std::size(kPhraseOptions)) {
      return takePhraseOption(self, index - std::size(kOwnOptions), value, request.controls);
    } else {
      return takeRankingOption(self, index - std::size(kOwnOptions) - std::size(kPhraseOptions), value,
                               request.ranking);
    }
    return std::nullopt;
  };
  std::vector<const char*> operands;
  if (std::optional<int> status = parseArguments(self, arguments, options, take, operands)) return *status;
  if (operands.empty()) return usageError(self, "no pattern given");
  // A shell passes an unquoted pattern of two words as two operands, hence the hint.
  if (operands.size() > 1) return usageError(self, "only one pattern may be given (quote a multi-word pattern)");
  request.pattern = operands.front();
  SearchCriteria criteria;
  // Everything below that asks for multiWord needs the criteria made here.
  if (const int refused = makeCriteria(self, request, criteria); refused != kExitSuccess) return refused;
  warnOfCapitalSource(criteria);
  if (!criteria.multiWord && request.controls.active()) {
    return usageError(self, "--min-word, --max-word, --max-words, --with and --without are for multi-word patterns");
  }
  // A 0 means not given, so one bound alone never conflicts, and equal bounds are allowed: 3 and 3
  // asks for words of three letters.
  if (request.controls.minWordLetters != 0 && request.controls.maxWordLetters != 0 &&
      request.controls.minWordLetters > request.controls.maxWordLetters) {
    return usageError(self, "--min-word %d is more than --max-word %d", request.controls.minWordLetters,
                      request.controls.maxWordLetters);
  }
  // Different words are counted, so naming the same word twice does not use up the limit.
  if (distinctWords(request.controls.with) > kMostWithWords) {
    return usageError(self, "--with names at most %zu different words", kMostWithWords);
  }
  const WordListReport wordLists = reportWordListProblems();
  if (wordLists.nothingToSearch) return kExitUsage;
  SearchContext context = commandContext();
  const int status = criteria.multiWord
                         ? listPhrases(context, criteria, request.ranking, request.controls, request.countOnly)
                         : listWords(context, criteria, request.ranking, request.countOnly);
  // With a list that could not be read the search still runs and prints what it finds, but the
  // status tells a script that the answer may be incomplete.
  return wordLists.unreadable ? kExitUsage : status;
}

}  // namespace quandry::cli

// The dictionary engine's inner loops on the default dictionary: decoding,
// pattern matching, the Source-letter test, whole pattern searches (by one
// reader and in parts), and whole phrase searches.
//
// Usage: quandry_bench [--benchmark_filter=REGEX]   (works in a temporary folder)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/pattern_match.h"
#include "dictionary/subsets.h"
#include "dictionary/word_search.h"
#include "platform/data_folder.h"
#include "search/phrase_search.h"
#include "search/word_list_parts.h"

namespace {

using namespace quandry;

// The path comes from the build as a macro.
constexpr const char* kMaster = QUANDRY_BENCH_MASTER_LEX;

/// Every search of the benchmark runs with this host: nothing ever stops one.
class QuietHost final : public KeyboardlessHost {
 public:
  [[noreturn]] void noFileHandles() override { std::abort(); }
};
QuietHost host;

/// The words of the default dictionary as word fields (word, end marker).
const std::vector<std::string>& wordFields() {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> out;
    SearchContext context(host);
    DictionaryReader reader(context, kMaster, kSearchBufferSize);
    reader.startAt(1, 'a');
    while (reader.readNext()) out.push_back(std::string(reader.currentWord()) + kEndMarker);
    return out;
  }();
  return fields;
}

void decodeEveryWord(benchmark::State& state) {
  std::size_t words = 0;
  for (auto _ : state) {
    SearchContext context(host);
    DictionaryReader reader(context, kMaster, kSearchBufferSize);
    reader.startAt(1, 'a');
    while (reader.readNext()) ++words;
    benchmark::DoNotOptimize(words);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(words));
}
BENCHMARK(decodeEveryWord);

// The pattern is split into pieces and the word list fetched before the loop, so only the matching
// itself is timed.
void matchPatternOverEveryWord(benchmark::State& state, const char* pattern) {
  std::string field = std::string(pattern) + kEndMarker;
  PieceList pieces;
  splitPieces(field, pieces);
  const std::vector<std::string>& words = wordFields();
  std::size_t matched = 0;
  for (auto _ : state) {
    for (const std::string& word : words) matched += matchPattern(word.c_str(), field.c_str(), pieces) ? 1 : 0;
    benchmark::DoNotOptimize(matched);
  }
  // Here the total is computed: 10 iterations over 1000 words count as 10000 items.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
// The three patterns differ in shape: a fixed ending, five letters with gaps of any length between
// them, and a fixed length of four letters.
BENCHMARK_CAPTURE(matchPatternOverEveryWord, ing, "*ing");
BENCHMARK_CAPTURE(matchPatternOverEveryWord, vowels, "a*e*i*o*u*");
BENCHMARK_CAPTURE(matchPatternOverEveryWord, questionMarks, "s?o?");

/// A whole search with Source letters: the fitsSource test and its section skips.
void sourceSearch(benchmark::State& state, const char* source) {
  std::size_t found = 0;
  for (auto _ : state) {
    SearchContext context(host);
    DictionaryReader reader(context, kMaster, kSearchBufferSize);
    char word[kWordBufferSize];
    WordSearch search(reader, WordQuery{SearchMode::PatternSearch, "*", source, 0, 0});
    for (SearchStatus status = search.next(word); status == SearchStatus::Found; status = search.next(word)) ++found;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK_CAPTURE(sourceSearch, nineLetters, "stranglie");
BENCHMARK_CAPTURE(sourceSearch, fourteenLetters, "wordgamesolver");

/// Every match of one search over the dictionary (QUANDRY_BENCH_LEX, if set,
/// names another one).
void wholeSearch(benchmark::State& state, SearchMode mode, const char* pattern) {
  const char* other = std::getenv("QUANDRY_BENCH_LEX");
  const char* dictionary = other != nullptr && *other != '\0' ? other : kMaster;
  std::size_t found = 0;
  for (auto _ : state) {
    SearchContext context(host);
    DictionaryReader reader(context, dictionary, kSearchBufferSize);
    char word[kWordBufferSize];
    WordSearch search(reader, WordQuery{mode, pattern, "", 0, 0});
    for (SearchStatus status = search.next(word); status == SearchStatus::Found; status = search.next(word)) ++found;
    benchmark::DoNotOptimize(found);
  }
}

void anagramSearch(benchmark::State& state, const char* pattern) {
  wholeSearch(state, SearchMode::AnagramSearch, pattern);
}
BENCHMARK_CAPTURE(anagramSearch, painters, "painters");

/// Patterns with no letter to anchor them read every section.
void patternSearch(benchmark::State& state, const char* pattern) {
  wholeSearch(state, SearchMode::PatternSearch, pattern);
}
BENCHMARK_CAPTURE(patternSearch, q, "*q*");
BENCHMARK_CAPTURE(patternSearch, vowels, "*a*e*i*o*u*");
BENCHMARK_CAPTURE(patternSearch, ing, "*ing");
BENCHMARK_CAPTURE(patternSearch, everyWord, "*");

/// The same searches as a solver makes them: a large file in parts, one
/// thread for each, the matches handed on in order.
void patternSearchInParts(benchmark::State& state, const char* pattern) {
  const char* other = std::getenv("QUANDRY_BENCH_LEX");
  const char* dictionary = other != nullptr && *other != '\0' ? other : kMaster;
  std::size_t found = 0;
  const MatchHandler count = [&](std::string_view) {
    ++found;
    return MatchAction::Continue;
  };
  for (auto _ : state) {
    SearchContext context(host);
    DictionaryReader reader(context, dictionary, kSearchBufferSize);
    if (!searchFileInParts(reader, context, SearchMode::PatternSearch, pattern, 0, count)) {
      state.SkipWithError("the file is not searched in parts");
      break;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK_CAPTURE(patternSearchInParts, q, "*q*");
BENCHMARK_CAPTURE(patternSearchInParts, vowels, "*a*e*i*o*u*");
BENCHMARK_CAPTURE(patternSearchInParts, ing, "*ing");
BENCHMARK_CAPTURE(patternSearchInParts, everyWord, "*");

/// Counts the phrases and the progress entries.
class CountingSink : public PhraseSink {
 public:
  bool listPhrase(const std::string&) override {
    ++phrases;
    return true;
  }
  void showProgress(const std::string&) override { ++tried; }
  std::size_t phrases = 0;
  std::size_t tried = 0;
};

/// "!" over the subsets of the Source, as the Complex Search runs it.
void phraseSearch(benchmark::State& state, const char* source, bool noPermutations) {
  const std::filesystem::path home = std::filesystem::current_path();
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("quandry_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  std::filesystem::copy_file(kMaster, work / "master.lex", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::current_path(work);
  SearchContext context(host);
  SubsetRecord built;
  if (buildSubsets(diskFolder(), context, source, built) != SubsetBuild::Ready) {
    state.SkipWithError("the subsets could not be built");
  }
  PhraseOptions options;
  options.sourceGiven = true;
  options.noPermutations = noPermutations;
  options.subsetsBuilt = true;
  CountingSink sink;
  for (auto _ : state) {
    benchmark::DoNotOptimize(searchPhrases(diskFolder(), context, PhraseRequest{"!", source, options}, sink));
  }
  state.counters["phrases"] = benchmark::Counter(static_cast<double>(sink.phrases), benchmark::Counter::kAvgIterations);
  state.counters["tried"] = benchmark::Counter(static_cast<double>(sink.tried), benchmark::Counter::kAvgIterations);
  std::filesystem::current_path(home);
  std::filesystem::remove_all(work);
}
BENCHMARK_CAPTURE(phraseSearch, dangerous, "dangerous", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(phraseSearch, lettersgames, "lettersgames", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(phraseSearch, wordgamesolver, "wordgamesolver", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(phraseSearch, strangerEveryOrder, "stranger", false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

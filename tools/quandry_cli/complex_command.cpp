#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_command.h"
#include "cli_output.h"
#include "dictionary/subsets.h"
#include "platform/data_folder.h"
#include "platform/dos_files.h"
#include "platform/process.h"
#include "search/complex_filters.h"
#include "search/complex_search.h"
#include "search/criteria_entries.h"
#include "search/pattern_characters.h"
#include "search/search_criteria.h"

namespace quandry::cli {
namespace {

/// Puts the subset files of the current directory back as they were found:
/// those the build creates are removed, those it replaces get their bytes
/// back. It also does so when the program is ended early (a closed pipe, no
/// file handle, Ctrl-C), so its restore only makes calls a signal handler may.
class SubsetRestorer {
 public:
  SubsetRestorer() {
    for (const std::string& dictionary : diskFolder().dictionaries()) {
      Entry entry{subsetFileName(dictionary), Undo::Remove, {}};
      if (fileExists(entry.name)) {
        // A read-only subset cannot be replaced: the build stops at it untouched.
        const bool saved = canOpenReadWrite(entry.name) && readWhole(entry.name, entry.bytes);
        entry.undo = saved ? Undo::Rewrite : Undo::Leave;
      }
      entries_.push_back(std::move(entry));
    }
    active_ = this;
    setProgramEnder([](int) { restoreActive(); });
    for (int signal : kSignals) std::signal(signal, onSignal);
  }
  ~SubsetRestorer() {
    restore();
    for (int signal : kSignals) std::signal(signal, SIG_DFL);
    setProgramEnder(nullptr);
    active_ = nullptr;
  }
  SubsetRestorer(const SubsetRestorer&) = delete;
  SubsetRestorer& operator=(const SubsetRestorer&) = delete;

 private:
  enum class Undo { Remove, Rewrite, Leave };
  struct Entry {
    std::string name;
    Undo undo;
    std::string bytes;  // what a file to rewrite held
  };
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

  static bool fileExists(const std::string& name) {
    struct stat status;
    return ::lstat(name.c_str(), &status) == 0;
  }
  static bool readWhole(const std::string& name, std::string& bytes) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) return false;
    char chunk[8192];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
  }

  void restore() const noexcept {
    if (restored_ != 0) return;
    restored_ = 1;
    for (const Entry& entry : entries_) {
      if (entry.undo == Undo::Leave) continue;
      if (entry.undo == Undo::Remove) {
        ::unlink(entry.name.c_str());
        continue;
      }
      const int fd = ::open(entry.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) continue;
      std::size_t done = 0;
      while (done < entry.bytes.size()) {
        const ssize_t written = ::write(fd, entry.bytes.data() + done, entry.bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
      }
      ::close(fd);
    }
  }

  static void restoreActive() {
    if (active_ != nullptr) active_->restore();
  }
  static void onSignal(int signal) {
    restoreActive();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }

  std::vector<Entry> entries_;
  mutable volatile std::sig_atomic_t restored_ = 0;
  static inline SubsetRestorer* active_ = nullptr;
};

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

/// Makes the criteria as the form's entries would: kExitSuccess, or kExitUsage
/// with the reason on standard error when the form would refuse them.
int makeCriteria(const Command& self, const ComplexRequest& request, SearchCriteria& criteria) {
  std::string typed(request.pattern);
  for (char& c : typed) {
    if (c == '/') c = '?';
    if (!isSearchPatternCharacter(static_cast<unsigned char>(c))) {
      return usageError(self, "a pattern holds only letters, digits, '?', '*', blanks and '!', not '%c'", c);
    }
  }
  const EntriesOutcome outcome = criteriaFromEntries(RawEntries{typed, request.source, request.include,
                                                                request.exclude, request.useAll,
                                                                request.noPermutations});
  criteria = outcome.criteria;
  switch (outcome.problem) {
    case EntryProblem::None:
      return kExitSuccess;
    case EntryProblem::SourceNotLetters:
      return usageError(self, "a Source is at most %d letters a-z or A-Z", kSourceWidth);
    case EntryProblem::LettersNotLetters:
      return usageError(self, "Include and Exclude are at most %d letters each", kLetterFieldWidth);
    case EntryProblem::LettersInPhrase:
      return usageError(self, "Include and Exclude letters are for one-word patterns only");
    case EntryProblem::UseAllInSingleWord:
      return usageError(self, "--use-all is for multi-word patterns only");
    case EntryProblem::NoPermutationsNotShown:
      report("--no-permutations is only for a multi-word pattern made of '*', blanks and '!'");
      return kExitUsage;
    case EntryProblem::PatternTooLong:
    case EntryProblem::PatternMandatory:
    case EntryProblem::IncludeExcludeOverlap:
    case EntryProblem::LetterNotInSource:
    case EntryProblem::PatternLongerThanSource:
      break;
  }
  reportLines(entryProblemLines(outcome.problem));
  return kExitUsage;
}

int listWords(const SearchCriteria& criteria, bool countOnly) {
  OutputBuffer& out = standardOutput();
  std::uint64_t count = 0;
  searchComplexWords(diskFolder(), criteria, SearchMode::PatternSearch, [&](const char* word) {
    ++count;
    if (!countOnly) out.line(word);
    return true;
  });
  if (countOnly) out.line(std::to_string(count));
  return count == 0 ? kExitNothing : kExitSuccess;
}

int listPhrases(SearchCriteria& criteria, bool countOnly) {
  char remaining[kRemainingLettersRoom] = {};
  preparePhraseSearch(criteria, remaining);
  std::optional<SubsetRestorer> restorer;
  if (phraseSearchNeedsSubsets(criteria)) {
    restorer.emplace();
    const SubsetBuild built = buildSubsets(diskFolder(), criteria.source);
    if (built == SubsetBuild::NotCreated) {
      reportLines(kSubsetNotCreatedLines);
      return kExitUsage;
    }
    if (built != SubsetBuild::Ready) {
      report("the dictionary subsets could not be built");
      return kExitUsage;
    }
    criteria.subsetsBuilt = true;
  }
  PrintingPhraseSink sink(countOnly);
  runPhraseSearch(diskFolder(), criteria, remaining, sink);
  if (countOnly) standardOutput().line(std::to_string(sink.count));
  // Out before the subsets go, so that a closed pipe is met while they can still be restored.
  standardOutput().flush();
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
  SearchCriteria criteria;
  if (const int refused = makeCriteria(self, request, criteria); refused != kExitSuccess) return refused;
  return criteria.multiWord ? listPhrases(criteria, request.countOnly) : listWords(criteria, request.countOnly);
}

}  // namespace quandry::cli

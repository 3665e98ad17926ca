#include "word_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "cli_command.h"
#include "dictionary/section_index.h"
#include "line_reader.h"
#include "platform/ascii_case.h"
#include "scored_line.h"

namespace quandry::cli {

LineVerdict judgeLine(std::string_view line, const WordFilter& filter, std::string& word) {
  if (line.empty()) return LineVerdict::Blank;
  bool capitals = false;
  for (char c : line) {
    if (isUpperAscii(c)) {
      capitals = true;
    } else if (!isLowerAscii(c)) {
      return LineVerdict::OtherCharacters;
    }
  }
  if (capitals && !filter.keepCapitals) return LineVerdict::Capitals;
  if (line.size() > static_cast<std::size_t>(kMaxWordLength)) return LineVerdict::TooLong;
  word = loweredAscii(line);
  if (word.size() == 1 && filter.limitOneLetterWords && filter.oneLetterWords.find(word[0]) == std::string::npos) {
    return LineVerdict::OneLetter;
  }
  return LineVerdict::Kept;
}

namespace {

/// Opens a word list: a file or a pipe (a device such as /dev/zero is no
/// word list); -1 with errno set.
int openWordList(const char* name) {
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode)) {
    error = EINVAL;
  }
  if (error != 0) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

/// The words gathered so far are sorted and their repeats dropped each time
/// they have doubled since, so that a list that repeats its words takes no
/// more memory than its different words (a word repeated at once, as `yes`
/// repeats it, is not even kept).
constexpr std::size_t kFewestWordsToSort = 1 << 22;

std::size_t nextSortAt(std::size_t held) { return std::max(kFewestWordsToSort, 2 * held); }

/// Lines of a list reported for their scores; the rest are only counted.
constexpr std::uint64_t kMostReported = 10;

const char* listName(const char* name) { return std::string_view(name) == "-" ? "standard input" : name; }

/// Says which line of a list was left out for its score, while few have been.
void reportBadScore(const char* name, std::uint64_t line, std::string_view given, std::uint64_t reported) {
  if (reported > kMostReported) return;
  report("%s:%llu: '%.*s' is no score from 0 to 100; the line is left out", listName(name),
         static_cast<unsigned long long>(line), static_cast<int>(std::min<std::size_t>(given.size(), 20)),
         given.data());
}

}  // namespace

bool readWordList(const char* name, const WordFilter& filter, ScoredWords& words, WordTally& tally) {
  const bool standardInput = std::string_view(name) == "-";
  const int fd = standardInput ? STDIN_FILENO : openWordList(name);
  if (fd < 0) return false;
  LineReader lines(fd);
  std::string word;
  std::string_view text;
  std::size_t sortAt = nextSortAt(words.words.size());
  std::uint64_t lineNumber = 0;
  std::uint64_t badScores = 0;
  LineReader::Next next;
  while ((next = lines.next(text)) == LineReader::Next::Line || next == LineReader::Next::Overlong) {
    ++lineNumber;
    if (next == LineReader::Next::Overlong) {
      ++tally.tooLong;
      continue;
    }
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const ScoredLine scored = splitScoredLine(text);
    if (scored.refused) {
      reportBadScore(name, lineNumber, scored.given, ++badScores);
      continue;
    }
    const std::uint8_t score = scored.score < 0 ? filter.plainScore : static_cast<std::uint8_t>(scored.score);
    switch (judgeLine(scored.word, filter, word)) {
      case LineVerdict::Kept:
        if (!words.words.empty() && words.words.back() == word) {
          words.scores.back() = std::max(words.scores.back(), score);
          ++tally.duplicates;
          break;
        }
        words.words.push_back(word);
        words.scores.push_back(score);
        if (words.words.size() >= sortAt) {
          sortForDictionary(words, tally);
          sortAt = nextSortAt(words.words.size());
        }
        break;
      case LineVerdict::Blank:
        break;
      case LineVerdict::Capitals:
        ++tally.capitals;
        break;
      case LineVerdict::OtherCharacters:
        ++tally.otherCharacters;
        break;
      case LineVerdict::TooLong:
        ++tally.tooLong;
        break;
      case LineVerdict::OneLetter:
        ++tally.oneLetter;
        break;
    }
  }
  const int error = errno;
  if (badScores > kMostReported) {
    report("%s: %llu more lines left out for their scores", listName(name),
           static_cast<unsigned long long>(badScores - kMostReported));
  }
  tally.badScores += badScores;
  if (!standardInput) ::close(fd);
  errno = next == LineReader::Next::Stopped ? EINTR : error;
  return next == LineReader::Next::End;
}

void sortForDictionary(ScoredWords& words, WordTally& tally) {
  std::vector<std::string>& w = words.words;
  std::vector<std::uint8_t>& s = words.scores;
  std::vector<std::uint32_t> order(w.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
  // A repeated word's highest score first, so that it is the one kept.
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    if (w[a].size() != w[b].size()) return w[a].size() < w[b].size();
    if (const int c = w[a].compare(w[b]); c != 0) return c < 0;
    return s[a] > s[b];
  });
  // Into that order in place, one cycle of the order at a time, so that no
  // second copy of the words is ever held.
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    std::string word = std::move(w[start]);
    const std::uint8_t score = s[start];
    std::size_t at = start;
    for (;;) {
      const std::size_t from = order[at];
      order[at] = static_cast<std::uint32_t>(at);
      if (from == start) {
        w[at] = std::move(word);
        s[at] = score;
        break;
      }
      w[at] = std::move(w[from]);
      s[at] = s[from];
      at = from;
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (kept != 0 && w[kept - 1] == w[i]) continue;
    if (kept != i) {
      w[kept] = std::move(w[i]);
      s[kept] = s[i];
    }
    ++kept;
  }
  tally.duplicates += w.size() - kept;
  w.resize(kept);
  s.resize(kept);
  tally.kept = kept;
}

}  // namespace quandry::cli

#include "word_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "dictionary/section_index.h"
#include "line_reader.h"

namespace quandry::cli {

LineVerdict judgeLine(std::string_view line, const WordFilter& filter, std::string& word) {
  if (line.empty()) return LineVerdict::Blank;
  bool capitals = false;
  for (char c : line) {
    if (c >= 'A' && c <= 'Z') {
      capitals = true;
    } else if (c < 'a' || c > 'z') {
      return LineVerdict::OtherCharacters;
    }
  }
  if (capitals && !filter.keepCapitals) return LineVerdict::Capitals;
  if (line.size() > static_cast<std::size_t>(kMaxWordLength)) return LineVerdict::TooLong;
  word.assign(line);
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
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

}  // namespace

bool readWordList(const char* name, const WordFilter& filter, std::vector<std::string>& words, WordTally& tally) {
  const bool standardInput = std::string_view(name) == "-";
  const int fd = standardInput ? STDIN_FILENO : openWordList(name);
  if (fd < 0) return false;
  LineReader lines(fd);
  std::string word;
  std::string_view text;
  std::size_t sortAt = nextSortAt(words.size());
  LineReader::Next next;
  while ((next = lines.next(text)) == LineReader::Next::Line || next == LineReader::Next::Overlong) {
    if (next == LineReader::Next::Overlong) {
      ++tally.tooLong;
      continue;
    }
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    switch (judgeLine(text, filter, word)) {
      case LineVerdict::Kept:
        if (!words.empty() && words.back() == word) {
          ++tally.duplicates;
          break;
        }
        words.push_back(word);
        if (words.size() >= sortAt) {
          sortForDictionary(words, tally);
          sortAt = nextSortAt(words.size());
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
  if (!standardInput) ::close(fd);
  errno = next == LineReader::Next::Stopped ? EINTR : error;
  return next == LineReader::Next::End;
}

void sortForDictionary(std::vector<std::string>& words, WordTally& tally) {
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  const std::size_t before = words.size();
  words.erase(std::unique(words.begin(), words.end()), words.end());
  tally.duplicates += before - words.size();
  tally.kept = words.size();
}

}  // namespace quandry::cli

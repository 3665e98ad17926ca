#include "word_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "dictionary/section_index.h"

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

bool readWordList(const char* name, const WordFilter& filter, std::vector<std::string>& words, WordTally& tally) {
  const bool standardInput = std::string_view(name) == "-";
  std::FILE* file = standardInput ? stdin : std::fopen(name, "rb");
  if (file == nullptr) return false;
  char* line = nullptr;
  std::size_t capacity = 0;
  std::string word;
  ssize_t length;
  errno = 0;
  while ((length = ::getline(&line, &capacity, file)) >= 0) {
    std::string_view text(line, static_cast<std::size_t>(length));
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    switch (judgeLine(text, filter, word)) {
      case LineVerdict::Kept:
        words.push_back(word);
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
  const bool failed = std::ferror(file) != 0;
  std::free(line);
  if (!standardInput) std::fclose(file);
  errno = error;
  return !failed;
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

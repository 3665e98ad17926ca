#include "userdict/user_dictionary_lines.h"

#include <algorithm>

#include "dictionary/dictionary_reader.h"
#include "platform/dos_files.h"

namespace quandry {

std::vector<std::string> splitUserLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

std::string lineWord(std::string_view line) {
  line = line.substr(0, static_cast<std::size_t>(kWordFieldLength));
  std::string word(line.substr(0, std::min(line.find('\r'), line.find('\0'))));
  std::transform(word.begin(), word.end(), word.begin(), lowerAscii);
  return word;
}

bool belongsBefore(std::string_view word, std::string_view existing) {
  if (existing.size() != word.size()) return existing.size() > word.size();
  return word < existing;
}

std::vector<std::string> linesWithWord(const std::vector<std::string>& lines, std::string_view word) {
  const auto hasWord = [](const std::string& line) { return !isBlankWord(lineWord(line)); };
  // After the last word that comes before the new one ...
  std::size_t place = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (hasWord(lines[i]) && !belongsBefore(word, lineWord(lines[i]))) place = i + 1;
  }
  // ... lines without a word stay where they are, before it.
  while (place < lines.size() && !hasWord(lines[place])) ++place;
  std::vector<std::string> result(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(place));
  result.emplace_back(word);
  result.insert(result.end(), lines.begin() + static_cast<std::ptrdiff_t>(place), lines.end());
  return result;
}

}  // namespace quandry

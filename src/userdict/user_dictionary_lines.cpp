/*
 * Turns the bytes of a user dictionary into lines and copies those lines with one new word added.
 * The place is chosen from each line's leading word alone, and the lines themselves are carried
 * over whole, in their old order.
 */
#include "userdict/user_dictionary_lines.h"

#include <algorithm>

#include "dictionary/dictionary_reader.h"

namespace quandry {

std::vector<std::string> splitUserLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // npos + 1 would wrap to 0 and give back the same bytes for ever, so a last line without an
    // end empties the view instead.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

std::string_view lineWord(std::string_view line) {
  line = line.substr(0, static_cast<std::size_t>(kWordFieldLength));
  // When neither byte is found both searches give npos, and substr then keeps the whole line.
  return line.substr(0, std::min(line.find('\r'), line.find('\0')));
}

bool belongsBefore(std::string_view word, std::string_view existing) {
  if (existing.size() != word.size()) return existing.size() > word.size();
  return word < existing;
}

std::vector<std::string> linesWithWord(const std::vector<std::string>& lines, std::string_view word) {
  std::vector<std::string> result;
  result.reserve(lines.size() + 1);
  bool placed = false;
  for (const std::string& line : lines) {
    // A line without a word stays where it is and places nothing.
    if (!placed && !isBlankWord(lineWord(line)) && belongsBefore(word, lineWord(line))) {
      result.emplace_back(word);
      placed = true;
    }
    result.push_back(line);
  }
  if (!placed) result.emplace_back(word);
  return result;
}

}  // namespace quandry

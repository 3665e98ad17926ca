#include "userdict/user_dictionary_check.h"

#include <map>

#include "dictionary/dictionary_reader.h"
#include "dictionary/user_word_order.h"
#include "userdict/user_dictionary_lines.h"

namespace quandry {
namespace {

void note(UserLineFinding& finding, std::size_t line, std::string_view word, std::string_view other = {}) {
  if (finding.lines++ == 0) {
    finding.firstLine = line;
    finding.word = word;
    finding.other = other;
  }
}

bool holdsCapitals(std::string_view text) {
  return text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos;
}

}  // namespace

UserDictionaryCheck checkUserDictionary(std::string_view bytes) {
  UserDictionaryCheck check;
  const std::string ordered = orderedUserWords(bytes);
  for (char c : ordered) check.words += c == '\n' ? 1 : 0;
  std::map<std::string, std::size_t> seen;  // each word and the line it was first on
  std::string previous;
  std::size_t number = 0;
  for (const std::string& line : splitUserLines(bytes)) {
    ++number;
    const std::string_view raw = std::string_view(line).substr(0, line.find_first_of(std::string_view("\r\0", 2)));
    const std::string word = lineWord(line);
    if (isBlankWord(word)) {
      note(check.blank, number, "");
      continue;
    }
    if (raw.size() > static_cast<std::size_t>(kWordFieldLength)) note(check.tooLong, number, word);
    if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
      note(check.otherCharacters, number, word);
    }
    if (holdsCapitals(raw)) note(check.capitals, number, std::string(raw));
    if (const auto [first, isNew] = seen.emplace(word, number); !isNew) {
      note(check.repeated, number, word, std::to_string(first->second));
    } else if (!previous.empty() && belongsBefore(word, previous)) {
      note(check.outOfOrder, number, word, previous);
    }
    previous = word;
  }
  // Which lines ended with a line feed alone.
  number = 1;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != '\n') continue;
    if (at == 0 || bytes[at - 1] != '\r') note(check.lineFeedOnly, number, "");
    ++number;
  }
  return check;
}

}  // namespace quandry

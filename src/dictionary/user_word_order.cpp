#include "dictionary/user_word_order.h"

#include <algorithm>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "platform/dos_files.h"

namespace quandry {
std::string orderedUserWords(std::string_view bytes) {
  std::vector<std::string> words;
  const auto fieldLength = static_cast<std::size_t>(kWordFieldLength);
  while (!bytes.empty()) {
    // A read takes up to 19 characters, or up to and including a line feed.
    std::size_t count = std::min(bytes.size(), fieldLength);
    if (const std::size_t feed = bytes.substr(0, count).find('\n'); feed != std::string_view::npos) count = feed + 1;
    const std::string_view read = bytes.substr(0, count);
    bytes.remove_prefix(count);
    const std::string_view word = read.substr(0, read.find_first_of(std::string_view("\r\n\0", 3)));
    if (isBlankWord(word)) continue;
    std::string& kept = words.emplace_back(word);
    std::transform(kept.begin(), kept.end(), kept.begin(), lowerAscii);
  }
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  words.erase(std::unique(words.begin(), words.end()), words.end());
  std::string ordered;
  for (const std::string& word : words) ordered.append(word).push_back('\n');
  return ordered;
}

}  // namespace quandry

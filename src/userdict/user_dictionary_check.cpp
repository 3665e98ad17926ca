/*
 * Goes over the bytes of a user dictionary several times and gathers its findings, each a count of
 * lines with the details of the first. The different words are counted, then RepeatFinder sorts
 * every word with its line number to find the repeats. The pass over the lines must follow,
 * because a line that repeats another is not also reported as out of order. The line ends are
 * checked last on the raw bytes, with a line count of their own.
 */
#include "userdict/user_dictionary_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/record_sort.h"
#include "dictionary/user_word_order.h"
#include "platform/ascii_case.h"
#include "userdict/user_dictionary_lines.h"

namespace quandry {
namespace {

// Arrays of kLongest + 1 entries are indexed by a word's length, so lineWord must give no longer
// word.
constexpr std::size_t kLongest = kWordFieldLength;

// Calls for one finding must come in line order, as only the first call sets the details.
void note(UserLineFinding& finding, std::size_t line, std::string_view word, std::string_view other = {}) {
  if (finding.lines++ == 0) {
    finding.firstLine = line;
    finding.word = word;
    finding.other = other;
  }
}

bool holdsCapitals(std::string_view text) { return std::any_of(text.begin(), text.end(), isUpperAscii); }

// Hands each line (from 1, without its line end) with its word (lineWord) to `take`.
template <typename Take>
void forEachLine(std::string_view bytes, const Take& take) {
  std::size_t number = 0;
  forEachUserLine(bytes, [&](std::string_view line) { take(++number, line, lineWord(line)); });
}

// The lines that repeat a word of a line above them. Each line's word is a
// record of its length with the line's number after it (high byte first),
// so that sorting the records of one length puts each word's lines
// together, the first first: the memory is about that of the words.
class RepeatFinder {
 public:
  explicit RepeatFinder(std::string_view bytes) {
    std::array<std::size_t, kLongest + 1> counts{};
    std::size_t lines = 0;
    forEachLine(bytes, [&](std::size_t number, std::string_view, const std::string& word) {
      lines = number;
      if (!isBlankWord(word)) ++counts[word.size()];
    });
    numberBytes_ = lines <= UINT32_MAX ? 4 : 8;
    repeated_.assign(lines + 1, false);
    // Sized exactly from the counts of the first pass, so the second pass only fills in.
    for (std::size_t length = 1; length <= kLongest; ++length) records_[length].resize(counts[length] * width(length));
    std::array<std::size_t, kLongest + 1> placed{};
    forEachLine(bytes, [&](std::size_t number, std::string_view, const std::string& word) {
      if (isBlankWord(word)) return;
      char* const record = records_[word.size()].data() + placed[word.size()]++ * width(word.size());
      std::memcpy(record, word.data(), word.size());
      for (std::size_t i = 0; i < numberBytes_; ++i) {
        record[word.size() + i] = static_cast<char>(number >> (8 * (numberBytes_ - 1 - i)));
      }
    });
    for (std::size_t length = 1; length <= kLongest; ++length) findRepeats(length);
  }

  bool repeats(std::size_t line) const { return repeated_[line]; }
  /// The repeating lines, the first of them and the line it repeats.
  const UserLineFinding& finding() const { return finding_; }

 private:
  std::size_t width(std::size_t length) const { return length + numberBytes_; }
  std::size_t numberOf(const char* record, std::size_t length) const {
    std::size_t number = 0;
    for (std::size_t i = 0; i < numberBytes_; ++i)
      number = number << 8 | static_cast<unsigned char>(record[length + i]);
    return number;
  }

  void findRepeats(std::size_t length) {
    std::vector<char>& records = records_[length];
    const std::size_t count = records.size() / width(length);
    sortRecords(records.data(), count, width(length));
    for (std::size_t i = 1, first = 0; i < count; ++i) {
      const char* const record = records.data() + i * width(length);
      if (std::memcmp(records.data() + first * width(length), record, length) != 0) {
        first = i;
        continue;
      }
      const std::size_t number = numberOf(record, length);
      repeated_[number] = true;
      ++finding_.lines;
      // Records come by length and word, not by line, so the lowest line number has to be searched
      // for; 0 means none yet.
      if (finding_.firstLine == 0 || number < finding_.firstLine) {
        finding_.firstLine = number;
        finding_.word.assign(record, length);
        finding_.other = std::to_string(numberOf(records.data() + first * width(length), length));
      }
    }
    // The swap gives the memory back before the next length is sorted; clear() would keep the
    // capacity.
    std::vector<char>().swap(records);
  }

  std::size_t numberBytes_ = 4;
  std::array<std::vector<char>, kLongest + 1> records_;
  std::vector<bool> repeated_;
  UserLineFinding finding_;
};

}  // namespace

UserDictionaryCheck checkUserDictionary(std::string_view bytes) {
  UserDictionaryCheck check;
  {
    // The block frees this copy of the words before RepeatFinder allocates its records.
    const std::string ordered = orderedUserWords(bytes);
    for (char c : ordered) check.words += c == '\n' ? 1 : 0;
  }
  const RepeatFinder repeats(bytes);
  check.repeated = repeats.finding();
  std::string previous;
  forEachLine(bytes, [&](std::size_t number, std::string_view line, const std::string& word) {
    // The length 2 is needed: without it the set of characters would end at the NUL.
    const std::string_view raw = line.substr(0, line.find_first_of(std::string_view("\r\0", 2)));
    if (isBlankWord(word)) {
      // Returns before `previous` is set, so the next word is compared with the one above the
      // blank line.
      note(check.blank, number, "");
      return;
    }
    if (raw.size() > kLongest) note(check.tooLong, number, word);
    if (!std::all_of(word.begin(), word.end(), isLowerAscii)) note(check.otherCharacters, number, word);
    if (holdsCapitals(raw)) note(check.capitals, number, std::string(raw));
    // In cat, dog, cat, cow the third line counts only as repeated, and cow is then compared with
    // that cat.
    if (!repeats.repeats(number) && !previous.empty() && belongsBefore(word, previous)) {
      note(check.outOfOrder, number, word, previous);
    }
    previous = word;
  });
  // Which lines ended with a line feed alone.
  std::size_t number = 1;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != '\n') continue;
    // Testing for 0 first keeps a line feed at the very start from reading before the bytes.
    if (at == 0 || bytes[at - 1] != '\r') note(check.lineFeedOnly, number, "");
    ++number;
  }
  return check;
}

}  // namespace quandry

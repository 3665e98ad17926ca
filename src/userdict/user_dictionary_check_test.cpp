/*
 * Compares checkUserDictionary with a simpler check of the same random bytes. referenceCheck
 * splits the bytes into lines and looks each word up in a map, where the real check sorts records,
 * so the two find repeats by different means. Both share lineWord and belongsBefore, so a mistake
 * in those would not show here.
 */
#include "userdict/user_dictionary_check.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>

#include "userdict/user_dictionary_lines.h"

namespace quandry {
namespace {

// What the check must find, the plain way: every line held, and a map of
// the words seen. (The word count and the line ends are left out: they are
// counted the same way in both.)
struct Reference {
  UserLineFinding outOfOrder, capitals, repeated, blank, tooLong, otherCharacters;
};

void note(UserLineFinding& finding, std::size_t line, const std::string& word, const std::string& other = {}) {
  if (finding.lines++ == 0) {
    finding.firstLine = line;
    finding.word = word;
    finding.other = other;
  }
}

Reference referenceCheck(const std::string& bytes) {
  Reference check;
  std::map<std::string, std::size_t> seen;
  std::string previous;
  std::size_t number = 0;
  for (const std::string& line : splitUserLines(bytes)) {
    ++number;
    // The string is built with its length, so that the NUL belongs to the set.
    const std::string raw = line.substr(0, line.find_first_of(std::string("\r\0", 2)));
    const std::string word = lineWord(line);
    if (word.find_first_not_of(" \t") == std::string::npos) {
      note(check.blank, number, "");
      continue;
    }
    // The 19 is written out, so a change of kWordFieldLength needs a change here too.
    if (raw.size() > 19) note(check.tooLong, number, word);
    if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
      note(check.otherCharacters, number, word);
    if (raw.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) note(check.capitals, number, raw);
    // emplace leaves an existing entry alone, so first->second stays the line where the word first
    // stood, even at its third occurrence.
    if (const auto [first, isNew] = seen.emplace(word, number); !isNew) {
      note(check.repeated, number, word, std::to_string(first->second));
    } else if (!previous.empty() && belongsBefore(word, previous)) {
      note(check.outOfOrder, number, word, previous);
    }
    previous = word;
  }
  return check;
}

auto fields(const UserLineFinding& f) { return std::make_tuple(f.lines, f.firstLine, f.word, f.other); }

TEST(UserDictionaryCheckTest, FindsWhatHoldingEveryLineFinds) {
  // The fixed seed repeats the same dictionaries on each run with the same standard library.
  std::mt19937 random(20270102);
  // Few letters, so that words repeat; capitals, blanks, long lines, both line ends.
  static const std::string kLetters("abbcAB \t\r\0-", 11);
  // Up to 22, so that some lines pass the limit of 19 characters.
  std::uniform_int_distribution<int> lengthOf(0, 22);
  std::uniform_int_distribution<std::size_t> letterOf(0, kLetters.size() - 1);
  std::uniform_int_distribution<int> kindOf(0, 9);
  for (std::size_t lines : {0u, 1u, 2u, 40u, 3000u, 50000u}) {
    std::string bytes;
    for (std::size_t line = 0; line < lines; ++line) {
      const int kind = kindOf(random);
      // Kinds 0 to 5 are cut to at most 22 / 4 = 5 characters, and kinds 0 to 2 take the start of
      // "abcab", so the same few words keep coming back.
      const int length = lengthOf(random) / (kind < 6 ? 4 : 1);
      for (int i = 0; i < length; ++i) bytes.push_back(kind < 3 ? "abc"[i % 3] : kLetters[letterOf(random)]);
      bytes.append(kind % 2 == 0 ? "\r\n" : "\n");
    }
    const UserDictionaryCheck check = checkUserDictionary(bytes);
    const Reference expected = referenceCheck(bytes);
    EXPECT_EQ(fields(check.repeated), fields(expected.repeated)) << lines << " lines";
    EXPECT_EQ(fields(check.outOfOrder), fields(expected.outOfOrder)) << lines << " lines";
    EXPECT_EQ(fields(check.capitals), fields(expected.capitals)) << lines << " lines";
    EXPECT_EQ(fields(check.blank), fields(expected.blank)) << lines << " lines";
    EXPECT_EQ(fields(check.tooLong), fields(expected.tooLong)) << lines << " lines";
    EXPECT_EQ(fields(check.otherCharacters), fields(expected.otherCharacters)) << lines << " lines";
    // Makes sure that the large inputs really hold repeats and misplaced words; the small ones may
    // have none.
    if (lines >= 3000) {
      EXPECT_GT(check.repeated.lines, 0u);
      EXPECT_GT(check.outOfOrder.lines, 0u);
    }
  }
}

}  // namespace
}  // namespace quandry

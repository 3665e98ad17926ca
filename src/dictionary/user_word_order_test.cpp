/*
 * The ordering of user dictionary words is checked in three ways: against small files written out
 * by hand, against a plain sort of strings over made-up files, and against a large set of words of
 * one length. The made-up files go through orderedUserWords from memory and from disk with a small
 * and a larger buffer, and all must agree with referenceOrder. userWordsInOrder is held to the
 * same result: it must say yes exactly when the words as they lie already equal the ordered text.
 */
#include "dictionary/user_word_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "dictionary/byte_stream.h"
#include "temp_dir.h"

namespace quandry {
namespace {

// The bytes are a std::string, not a pointer, so that a case can hold a zero byte.
struct OrderCase {
  const char* name;
  std::string bytes;
  std::string words;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class OrderedUserWordsTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderedUserWordsTest, GivesEveryWordOnceInDictionaryOrder) {
  EXPECT_EQ(orderedUserWords(GetParam().bytes), GetParam().words);
}

// The case with a zero byte gives its length, 11, since a plain literal would end at the zero. In
// the last case space (32) comes before hyphen (45) and hyphen before the letters (97 on).
INSTANTIATE_TEST_SUITE_P(
    Files, OrderedUserWordsTest,
    ::testing::Values(OrderCase{"Empty", "", ""}, OrderCase{"AsWritten", "ab\r\nabc\r\ncat\r\n", "ab\nabc\ncat\n"},
                      OrderCase{"OutOfOrderWithLineFeeds", "zebrafish\nqat\nxu\n", "xu\nqat\nzebrafish\n"},
                      OrderCase{"OutOfOrderWithCrLf", "zebrafish\r\nqat\r\nxu\r\n", "xu\nqat\nzebrafish\n"},
                      OrderCase{"CapitalsLowered", "Qat\r\nZEBRA\r\n", "qat\nzebra\n"},
                      OrderCase{"BlankLinesDropped", "\r\n\n   \ncat\n\t\n\r\n", "cat\n"},
                      OrderCase{"RepeatsOnce", "cat\nCat\ncat\r\n", "cat\n"},
                      OrderCase{"LastLineWithoutEnd", "dog\ncat", "cat\ndog\n"},
                      OrderCase{"CutAtCarriageReturnOrZeroByte", std::string("ab\rzz\nxy\0q\n", 11), "ab\nxy\n"},
                      OrderCase{"ALongLineIsReadInPartsOfNineteen", "abcdefghijklmnopqrstuvwxyz\n",
                                "tuvwxyz\nabcdefghijklmnopqrs\n"},
                      OrderCase{"CharacterCodeOrderWithinALength", "b-c\nbac\nb c\n", "b c\nb-c\nbac\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the words must come to, the plain way: every read as a string, sorted
// by length and then by character code, each once.
std::string referenceOrder(const std::string& bytes) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t count = std::min<std::size_t>(bytes.size() - at, 19);
    // The line feed belongs to the read. Without one, find gives npos, which is never below the
    // end of the read, so the count stays: "ab\ncd" is read as 3 bytes and then 2.
    if (const std::size_t feed = bytes.find('\n', at); feed < at + count) count = feed - at + 1;
    std::string word = bytes.substr(at, count);
    at += count;
    // The length 3 brings the zero byte into the set. When none of the three occurs, npos keeps
    // the whole word.
    word = word.substr(0, word.find_first_of(std::string("\r\n\0", 3)));
    // True for an empty word as well as for one of blanks and tabs.
    if (word.find_first_not_of(" \t") == std::string::npos) continue;
    for (char& c : word) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    words.push_back(word);
  }
  // std::string compares characters as unsigned, as memcmp does, so bytes above 127 come after the
  // letters.
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  // unique drops only neighbours, so it has to follow the sort.
  words.erase(std::unique(words.begin(), words.end()), words.end());
  std::string ordered;
  for (const std::string& word : words) ordered.append(word).push_back('\n');
  return ordered;
}

// The words read as they lie, one a line ended by a line feed.
std::string asTheyLie(const std::string& bytes) {
  ByteStream stream;
  stream.attach(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::string words;
  // A word may fill all 19 places and has no zero after it, so it is appended by its length.
  char word[19];
  for (int length; (length = readUserWord(stream, word)) >= 0;) words.append(word, length).push_back('\n');
  return words;
}

// Files of every kind of line: few letters (so that words share long
// beginnings and repeat), bytes above 127, capitals, blanks, long lines,
// both line ends.
std::string madeUpFile(std::mt19937& random, std::size_t lines) {
  // The length 15 takes in the zero byte at the end. The repeated a and e come up more often,
  // which makes for more equal words.
  static const std::string kLetters("aabcdeeeZ\xe9\xff \t\r\0", 15);
  std::string bytes;
  std::uniform_int_distribution<int> lengthOf(0, 24);
  std::uniform_int_distribution<std::size_t> letterOf(0, kLetters.size() - 1);
  std::uniform_int_distribution<int> kindOf(0, 9);
  for (std::size_t line = 0; line < lines; ++line) {
    // One line in ten is up to 72 characters long and so is read in several parts. Kinds below 5
    // repeat "abc", so lines of the same length are the same word; even kinds end in CR LF.
    const int kind = kindOf(random);
    const int length = kind == 0 ? lengthOf(random) * 3 : lengthOf(random);
    for (int i = 0; i < length; ++i)
      bytes.push_back(kind < 5 ? static_cast<char>('a' + i % 3) : kLetters[letterOf(random)]);
    bytes.append(kind % 2 == 0 ? "\r\n" : "\n");
  }
  return bytes;
}

TEST(OrderedUserWordsTest, GiveWhatSortingEveryWordGivesThroughAnyBuffer) {
  test_support::ScopedTempDir dir;
  std::mt19937 random(20270102);
  for (std::size_t lines : {0u, 1u, 5u, 31u, 33u, 200u, 5000u, 60000u}) {
    const std::string bytes = madeUpFile(random, lines);
    const std::string expected = referenceOrder(bytes);
    EXPECT_EQ(orderedUserWords(bytes), expected) << lines << " lines, in memory";
    ByteStream inMemory;
    inMemory.attach(reinterpret_cast<const std::uint8_t*>(expected.data()), expected.size());
    // A word of 19 letters is read without its line feed, which then makes a blank read of its own
    // and is passed over, so the ordered text reads back as the same words.
    EXPECT_TRUE(userWordsInOrder(inMemory)) << lines << " lines, put in order";
    inMemory.attach(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Words that strictly ascend are already sorted and without repeats, so both texts are equal
    // just when the file is in order.
    EXPECT_EQ(userWordsInOrder(inMemory), asTheyLie(bytes) == expected) << lines << " lines, as made up";
    test_support::writeFile("quandry.usr", bytes);
    // With 64 bytes the buffer often holds less than a whole read, which sends readUserWord down
    // its byte-by-byte path as well.
    for (std::size_t buffer : {64u, 2048u}) {
      ByteStream stream;
      ASSERT_EQ(stream.open("quandry.usr", buffer), OpenResult::Opened);
      EXPECT_EQ(orderedUserWords(stream), expected) << lines << " lines, through a buffer of " << buffer;
    }
  }
}

TEST(OrderedUserWordsTest, AFileIsInOrderWhenEachWordComesAfterTheOneBefore) {
  const struct {
    const char* bytes;
    bool inOrder;
  } cases[] = {{"", true},
               {"a\r\nb\r\nab\r\nabc\r\n", true},
               {"a\nAb\n\r\n  \nabc", true},  // capitals, blank lines, line ends and a last line of any kind
               {"ab\nb\na\n", false},
               {"abc\nab\n", false},
               {"ab\nAB\n", false},                       // a word twice
               {"abcdefghijklmnopqrstuvwxyz\n", false}};  // read as "abcdefghijklmnopqrs", then "tuvwxyz"
  for (const auto& c : cases) {
    // Declared before the stream, so that the bytes outlive the stream attached to them.
    const std::string bytes = c.bytes;
    ByteStream stream;
    stream.attach(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(userWordsInOrder(stream), c.inOrder) << c.bytes;
  }
}

TEST(OrderedUserWordsTest, ManyWordsOfOneLengthSortByEveryCharacter) {
  // Enough records for every radix pass, alike up to their last character.
  std::string bytes;
  std::string expected;
  for (int i = 0; i < 70000; ++i) {
    // 7919 shares no factor with 70000, so each number from 100000 to 169999 comes up once, out of
    // order: qq100000, qq107919, qq115838 and so on. The largest product, about 554 million, fits
    // an int.
    std::string word = "qq" + std::to_string(100000 + (i * 7919) % 70000);
    bytes.append(word).append("\r\n");
  }
  for (int i = 0; i < 70000; ++i) expected.append("qq" + std::to_string(100000 + i)).push_back('\n');
  EXPECT_EQ(orderedUserWords(bytes), expected);
}

}  // namespace
}  // namespace quandry

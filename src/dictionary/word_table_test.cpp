/*
 * Builds dictionary files as byte strings, decodes them into word tables and checks the tables
 * against the words written or against what a DictionaryReader reads from the same file. Start
 * positions are compared for chosen lengths and letters, where a position equal to the table's
 * size means that nothing is left to read. The last test changes the bytes while keeping the
 * words, since a table is given only for the writer's exact bytes.
 */
#include "dictionary/word_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/section_index.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using Words = std::vector<std::string>;

std::shared_ptr<const WordTable> tableOf(const std::string& bytes) {
  return decodeWordTable(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

/// The same words with the pair code at `position` written as two single
/// letters, every offset after it moved on by one: a file the reader reads
/// alike, but not the writer's bytes.
std::string withPairSplit(std::string bytes, std::size_t position, char first, char second) {
  // Each single-letter code is the letter plus 128, so 'a' and 't' become 225 and 244. Two bytes
  // take the place of one, and the file grows by one byte.
  bytes.replace(position, 1, std::string{static_cast<char>(first + 128), static_cast<char>(second + 128)});
  SectionIndex index;
  index.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()));
  // Slots hold offsets from the start of the file, like `position`. A slot equal to `position`
  // stays, because the split pair still begins there; only later ones have moved.
  for (std::uint32_t& slot : index.slots) {
    if (slot > position) ++slot;
  }
  std::uint8_t encoded[kIndexBytes];
  index.encode(encoded);
  // The new index is as long as the old one, so this moves no word data.
  bytes.replace(0, kIndexBytes, reinterpret_cast<const char*>(encoded), kIndexBytes);
  return bytes;
}

TEST(WordTableTest, HoldsTheWordsInFileOrderAndWhereEachSlotLeads) {
  const Words words{"an", "as", "at", "ten"};
  const auto table = tableOf(test_support::lexFileBytes(words));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->size(), 4u);
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(table->word(i), words[i]);
  EXPECT_EQ(table->startWord(1, 'a'), 0u) << "no one-letter words: reading goes on to an";
  EXPECT_EQ(table->startWord(2, 'a'), 0u);
  EXPECT_EQ(table->startWord(2, 'b'), 3u) << "past the a's: ten";
  EXPECT_EQ(table->startWord(3, 't'), 3u);
  EXPECT_EQ(table->startWord(3, 'u'), 4u) << "nothing after ten";
  EXPECT_EQ(table->startWord(2, '?'), 0u) << "a wildcard reads from the a's";
  EXPECT_EQ(table->startWord(16, 'a'), 4u) << "longer than any word";
}

TEST(WordTableTest, StartWordAgreesWithTheReaderOnARealList) {
  const Words words = test_support::dumpWords(QUANDRY_TEST_MASTER_LEX);
  std::FILE* file = std::fopen(QUANDRY_TEST_MASTER_LEX, "rb");
  ASSERT_NE(file, nullptr);
  std::string bytes;
  char chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
  std::fclose(file);
  const auto table = tableOf(bytes);
  ASSERT_NE(table, nullptr) << "the default dictionary is the writer's";
  ASSERT_EQ(table->size(), words.size());
  for (int length : {1, 4, 9, 15}) {
    for (char letter : {'a', 'm', 'q', 'z'}) {
      test_support::TestContext test;
      DictionaryReader reader(test.context, QUANDRY_TEST_MASTER_LEX, kSmallBufferSize);
      reader.startAt(length, letter);
      const std::uint32_t start = table->startWord(length, letter);
      // The reader is the reference here: its first word must be the one the table starts at. When
      // it has none left, the table must answer with its size, one past the last word.
      if (reader.readNext()) {
        ASSERT_LT(start, table->size());
        EXPECT_EQ(table->word(start), reader.currentWord()) << length << letter;
      } else {
        EXPECT_EQ(start, table->size());
      }
    }
  }
}

TEST(WordTableTest, BytesTheWriterWouldNotWriteGiveNoTable) {
  const std::string bytes = test_support::lexFileBytes({"at", "eat", "tea"});
  // The untouched bytes must give a table first, so that each nullptr below comes from the change
  // made to them.
  ASSERT_NE(tableOf(bytes), nullptr);
  // Stream: mark, 0, "at" as one pair code.
  const std::string split = withPairSplit(bytes, kIndexBytes + 2, 'a', 't');
  test_support::ScopedTempDir dir;
  test_support::writeFile("split.lex", split);
  // Shows that the split file still decodes to the same words, so the refusal below is about its
  // bytes and not its words.
  ASSERT_EQ(test_support::dumpWords("split.lex"), (Words{"at", "eat", "tea"})) << "the reader reads the same words";
  EXPECT_EQ(tableOf(split), nullptr);
  EXPECT_EQ(tableOf(bytes.substr(0, 100)), nullptr) << "no whole index";
  EXPECT_EQ(tableOf(bytes + std::string(1, static_cast<char>(200))), nullptr) << "a code past the words";
  EXPECT_NE(tableOf(test_support::lexFileBytes({})), nullptr) << "an empty dictionary";
}

}  // namespace
}  // namespace quandry

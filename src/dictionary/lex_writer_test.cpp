/*
 * Builds small dictionaries from word lists and checks the writer's bytes, index slots and
 * refusals against values worked out by hand, then the letter codes beneath them. Several cases
 * take a whole file as a string from lexFileBytes and split it: streamOf keeps the entries after
 * the index, indexOf decodes the slots before them. The refusal and file cases drive a writer
 * directly. Slots are offsets from the file's start, so the first stream byte is at 1560, the size
 * of the index.
 */
#include "dictionary/lex_writer.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/lex_codes.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::PrintTo;

using test_support::bytesOf;
using test_support::lexFileBytes;

SectionIndex indexOf(const std::string& file) {
  SectionIndex index;
  index.decode(reinterpret_cast<const std::uint8_t*>(file.data()));
  return index;
}

// A file shorter than the index makes substr throw; one of just the index gives an empty stream.
std::string streamOf(const std::string& file) { return file.substr(kIndexBytes); }

// The first 255 leads from length 1 to 2. "an" is 0 (nothing shared) and 19; "as" is 1 (the shared
// 'a') and 243, which is 's' + 128. "at" shares one letter again, so only its 244 follows. After
// the next 255, "ten" is 0, 163 for "te" and 238 for 'n'.
TEST(LexWriter, WorkedExampleGivesTheTenStreamBytes) {
  const std::string file = lexFileBytes({"an", "as", "at", "ten"});
  ASSERT_EQ(file.size(), kIndexBytes + 10);
  EXPECT_EQ(streamOf(file), bytesOf({255, 0, 19, 1, 243, 244, 255, 0, 163, 238}));
}

TEST(LexWriter, WorkedExampleSetsEverySlot) {
  const SectionIndex index = indexOf(lexFileBytes({"an", "as", "at", "ten"}));
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    SCOPED_TRACE(letter);
    EXPECT_EQ(index.at(1, letter), 1560u);
    // The three words fill 1561 to 1565, so the letters after 'a' point at the mark that ends the
    // length, at 1566.
    EXPECT_EQ(index.at(2, letter), letter == 'a' ? 1561u : 1566u);
    // Letters before 't' share the offset where "ten" starts; those after it get the end of the
    // file, 1560 + 10.
    EXPECT_EQ(index.at(3, letter), letter <= 't' ? 1567u : 1570u);
    for (int length = 4; length <= 15; ++length) EXPECT_EQ(index.at(length, letter), 1570u);
  }
}

struct StreamCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::vector<std::string> words;
  std::string stream;
};

class LexWriterStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(LexWriterStream, EncodesAndDecodesBack) {
  const StreamCase& c = GetParam();
  const std::string file = lexFileBytes(c.words);
  EXPECT_EQ(streamOf(file), c.stream);
  quandry::test_support::ScopedTempDir dir;
  quandry::test_support::writeFile("t.lex", file);
  EXPECT_EQ(quandry::test_support::dumpWords("t.lex"), c.words);
}

// A prefix byte equal to the last one is left out even across first letters ("a", "i"), but is
// written anew after a 255 mark, as "cat" after "a" shows. A word shares at most all but its last
// letter, so the second "an" still writes 1 and 238.
INSTANTIATE_TEST_SUITE_P(
    Cases, LexWriterStream,
    ::testing::Values(
        StreamCase{"NoWords", {}, ""},
        StreamCase{"ShortestWordsOfThreeLettersStartWithTwoMarks", {"cat"}, bytesOf({255, 255, 0, 204, 244})},
        StreamCase{"EmptyLengthShowsAsTwoMarks", {"a", "cat"}, bytesOf({0, 225, 255, 255, 0, 204, 244})},
        StreamCase{"SecondOneLetterWordAfterAHasNoPrefixByte", {"a", "i"}, bytesOf({0, 225, 233})},
        StreamCase{"FifteenLetterNeighboursShareFourteen",
                   {"abcdefghijklmno", "abcdefghijklmnp"},
                   bytesOf({255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                            0,   25,  215, 48,  231, 232, 233, 234, 235, 94,  104, 14,  240})},
        StreamCase{"UnpairableLettersAreSingles", {"buzz"}, bytesOf({255, 255, 255, 0, 226, 245, 250, 250})},
        StreamCase{"PairedLettersHalveTheCodes", {"late"}, bytesOf({255, 255, 255, 0, 78, 163})},
        StreamCase{"PairingIsGreedyFromTheLeft", {"ate"}, bytesOf({255, 255, 0, 22, 229})},
        StreamCase{
            "SameCountAsLastPrefixIsLeftOut", {"bad", "bag", "bat"}, bytesOf({255, 255, 0, 226, 26, 2, 231, 244})},
        StreamCase{"NewLetterSectionRepeatsThePrefixByte",
                   {"ab", "ac", "ba", "bb"},
                   bytesOf({255, 0, 25, 1, 227, 0, 226, 225, 1, 226})},
        StreamCase{"RepeatedWordKeepsOneCode", {"an", "an"}, bytesOf({255, 0, 19, 1, 238})}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(LexWriter, FileWithoutWordsIsTheBareIndex) {
  const std::string file = lexFileBytes({});
  ASSERT_EQ(file.size(), kIndexBytes);
  const SectionIndex index = indexOf(file);
  for (std::uint32_t slot : index.slots) EXPECT_EQ(slot, kIndexBytes);
}

// "a" fills 1560 and 1561, and the marks ending lengths 1 and 2 lie at 1562 and 1563.
TEST(LexWriter, EmptyLengthSlotsPointAtTheSecondMark) {
  const SectionIndex index = indexOf(lexFileBytes({"a", "cat"}));
  for (char letter = 'a'; letter <= 'z'; ++letter) EXPECT_EQ(index.at(2, letter), 1563u) << letter;
  EXPECT_EQ(index.at(1, 'b'), 1562u);
  EXPECT_EQ(index.at(3, 'c'), 1564u);
  EXPECT_EQ(index.at(3, 'd'), 1567u);
}

struct RefusalCase {
  std::vector<std::string> before;
  std::string word;
  WriteResult result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << '"' << c.word << '"'; }

class LexWriterRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LexWriterRefuses, WordsTheFormatCannotHoldInPlace) {
  LexWriter writer;
  for (const std::string& word : GetParam().before) ASSERT_EQ(writer.addWord(word), WriteResult::Written);
  // Taken before the refused word, to show that a refusal writes neither an entry nor section
  // marks.
  const std::uint32_t offset = writer.offset();
  EXPECT_EQ(writer.addWord(GetParam().word), GetParam().result);
  EXPECT_EQ(writer.offset(), offset);
}

INSTANTIATE_TEST_SUITE_P(Cases, LexWriterRefuses,
                         ::testing::Values(RefusalCase{{}, "", WriteResult::NotAWord},
                                           RefusalCase{{}, "abcdefghijklmnop", WriteResult::NotAWord},
                                           RefusalCase{{}, "Cat", WriteResult::NotAWord},
                                           RefusalCase{{}, "it's", WriteResult::NotAWord},
                                           RefusalCase{{"cat"}, "at", WriteResult::OutOfOrder},
                                           RefusalCase{{"dog"}, "cat", WriteResult::OutOfOrder}));

TEST(LexWriter, WritesToAFileWithTheIndexAtTheStart) {
  quandry::test_support::ScopedTempDir dir;
  std::FILE* file = std::fopen("w.lex", "wb");
  ASSERT_NE(file, nullptr);
  LexWriter writer(file);
  for (const char* word : {"an", "as", "at", "ten"}) ASSERT_EQ(writer.addWord(word), WriteResult::Written);
  ASSERT_TRUE(writer.finish());
  // Closing flushes the stream's buffer, so it must come before the file is read back.
  std::fclose(file);
  EXPECT_EQ(quandry::test_support::readFile("w.lex"), lexFileBytes({"an", "as", "at", "ten"}));
}

TEST(LexCodes, EncodeEntryPairsOnlyLettersOfTheTables) {
  std::uint8_t out[8];
  ASSERT_EQ(encodeEntry("th", out), 1u);
  EXPECT_EQ(out[0], 176);
  // 'h' and 'a' do not pair, so 'h' stands alone and "at" becomes 22.
  ASSERT_EQ(encodeEntry("hat", out), 2u);
  EXPECT_EQ(out[0], 'h' + 128);
  EXPECT_EQ(out[1], 22);
}

// Prefixes take 0 to 14 and single letters start at 225 ('a' + 128), which leaves 15 to 224: just
// room for the 10 times 21 pairs.
TEST(LexCodes, EveryPairCodeDecodesToItsLetters) {
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 21; ++j) {
      const CodeLetters& code = codeLetters()[static_cast<std::size_t>(pairCode(i, j))];
      EXPECT_EQ(code.count, 2);
      EXPECT_EQ(code.first, pairFirstLetters[static_cast<std::size_t>(i)]);
      EXPECT_EQ(code.second, pairSecondLetters[static_cast<std::size_t>(j)]);
    }
  }
  EXPECT_EQ(codeLetters()[251].first, '{');
  EXPECT_EQ(codeLetters()[254].first, '~');
  EXPECT_EQ(codeLetters()[255].count, 0);
  EXPECT_EQ(codeLetters()[14].count, 0);
}

}  // namespace
}  // namespace quandry

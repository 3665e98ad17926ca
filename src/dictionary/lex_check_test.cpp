/*
 * Builds small dictionary files, damages them one way at a time and checks that checkLexBytes
 * reports the fault at the right offset. Index faults are mostly made by overwriting one slot of a
 * good file, stream faults by putting hand-written bytes after an index whose slots are all 1560.
 * Those slots pass the order check, and the stream is decoded before the slots are compared with
 * it, so the stream's own fault is the one reported.
 */
#include "dictionary/lex_check.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/section_index.h"

namespace quandry {
namespace {

using test_support::PrintTo;

using test_support::bytesOf;
using test_support::lexFileBytes;

LexCheck check(const std::string& file, std::vector<std::string>* words = nullptr) {
  return checkLexBytes(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), words);
}

// The file is taken by value, so the shared kExample stays as it was.
std::string withSlot(std::string file, int length, char letter, std::uint32_t value) {
  writeLittleEndian32(reinterpret_cast<std::uint8_t*>(file.data()) + 4 * SectionIndex::slotNumber(length, letter),
                      value);
  return file;
}

/// Every slot 1560 (sound for any stream as far as order goes), then the stream.
std::string anyIndexThen(const std::string& stream) { return lexFileBytes({}) + stream; }

TEST(CheckLexBytes, SoundFileGivesItsWords) {
  std::vector<std::string> words;
  const LexCheck verdict = check(lexFileBytes({"an", "as", "at", "ten"}), &words);
  EXPECT_TRUE(verdict.sound) << verdict.fault;
  EXPECT_EQ(verdict.wordCount, 4u);
  EXPECT_EQ(words, (std::vector<std::string>{"an", "as", "at", "ten"}));
  // An index with no stream after it is a dictionary of no words, and sound.
  EXPECT_TRUE(check(lexFileBytes({})).sound);
}

struct FaultCase {
  const char* name;
  std::string file;
  std::uint64_t offset;
};

class CheckFindsTheFirstFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CheckFindsTheFirstFault, AtItsOffset) {
  const LexCheck verdict = check(GetParam().file);
  EXPECT_FALSE(verdict.sound);
  EXPECT_EQ(verdict.faultOffset, GetParam().offset) << verdict.fault;
  EXPECT_FALSE(verdict.fault.empty());
}

const std::string kExample = lexFileBytes({"an", "as", "at", "ten"});

// In SixteenthLength fourteen marks lead to 15 letters, so the fifteenth, at 1560 + 14, is at
// fault. MarkAfterTheLastWord reports the first of its two marks. SectionStartsWithSharedLetters
// spells "ab" and then "ac" with prefix 1; the entry after the next mark has no prefix byte, keeps
// that 1 and so would open the three-letter words with a shared letter, at 1560 + 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFindsTheFirstFault,
    ::testing::Values(
        FaultCase{"ShorterThanTheIndex", std::string(100, '\0'), 0},
        FaultCase{"FirstSlotNot1560", withSlot(kExample, 1, 'a', 1561), 0},
        FaultCase{"SlotPastTheEnd", withSlot(kExample, 3, 'u', 1571), 4 * SectionIndex::slotNumber(3, 'u')},
        FaultCase{"SlotBeforeTheOneAhead", withSlot(kExample, 2, 'c', 1561), 4 * SectionIndex::slotNumber(2, 'c')},
        FaultCase{"SlotAwayFromItsSection", withSlot(kExample, 2, 'b', 1561), 4 * SectionIndex::slotNumber(2, 'b')},
        FaultCase{"SixteenthLength", anyIndexThen(std::string(15, '\xff') + bytesOf({0, 225})), 1560 + 14},
        FaultCase{"PrefixLeavesNoLetter", anyIndexThen(bytesOf({255, 0, 19, 2, 238})), 1560 + 3},
        FaultCase{"PrefixLongerThanTheWordBefore", anyIndexThen(bytesOf({255, 1, 225, 226})), 1560 + 1},
        FaultCase{"PairPastTheWordLength", anyIndexThen(bytesOf({0, 19})), 1560 + 1},
        FaultCase{"LengthMarkInsideAWord", anyIndexThen(bytesOf({255, 0, 225, 255})), 1560 + 3},
        FaultCase{"CodeThatIsNoLetter", anyIndexThen(bytesOf({0, 251})), 1560 + 1},
        FaultCase{"FileEndsInsideAWord", anyIndexThen(bytesOf({255, 0, 225})), 1560 + 3},
        FaultCase{"MarkAfterTheLastWord", anyIndexThen(bytesOf({0, 225, 255, 255})), 1560 + 2},
        FaultCase{"LetterOutOfOrder", anyIndexThen(bytesOf({0, 233, 0, 225})), 1560 + 2},
        FaultCase{"SectionStartsWithSharedLetters", anyIndexThen(bytesOf({255, 0, 25, 1, 227, 255, 248, 249})),
                  1560 + 6}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

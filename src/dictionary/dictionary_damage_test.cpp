/*
 * Damages a small sound dictionary in several ways and checks which of two guards notices: the
 * index check right after opening, or the reader as it goes through the words. Where either does,
 * the fault must come with a text. A second test checks the box's wording, that a name is listed
 * once, and that long lines are cut.
 */
#include "dictionary/dictionary_damage.h"

#include <gtest/gtest.h>

#include <string>

#include "dictionary/dictionary_reader.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/word_search.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::lexFileBytes;
using test_support::writeFile;

/// A sound dictionary and what damage makes of it.
struct DamageCase {
  const char* name;
  // A plain function pointer, so the lambdas given here can capture nothing. The bytes come by
  // value, and each case changes its own copy.
  std::string (*damage)(std::string bytes);
  bool index;   // the index shows it as soon as the file is open
  bool reader;  // a reader of every word meets it
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Overwrites one four-byte index slot, lowest byte first. Slot 200 begins at byte 800, and 99999
// is stored there as 9F 86 01 00 in hexadecimal.
std::string slotSet(std::string bytes, int slot, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(4 * slot + i)] = static_cast<char>(value >> (8 * i));
  return bytes;
}

class DictionaryDamageTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  test_support::ScopedTempDir dir;
};

TEST_P(DictionaryDamageTest, TheIndexOrTheReaderShowsIt) {
  const std::string sound = lexFileBytes({"an", "at", "ate", "eat", "tea", "ten", "quilt", "tenses"});
  writeFile("words.lex", GetParam().damage(sound));
  test_support::TestContext test;
  DictionaryReader reader(test.context, "words.lex", kSearchBufferSize);
  // Asked before a word is read, since the index has to show its faults from the moment the file
  // is open.
  EXPECT_EQ(indexDamage(reader).has_value(), GetParam().index);
  char word[kWordBufferSize];
  WordSearch search(reader, WordQuery{SearchMode::PatternSearch, "*", "", 0, 0});
  // The words themselves do not matter; the loop runs so that the reader meets whatever damage
  // lies on its way.
  while (search.next(word) == SearchStatus::Found) {
  }
  EXPECT_EQ(readerMetDamage(reader), GetParam().reader);
  if (GetParam().index || GetParam().reader) {
    // Takes the index's fault before the file's, the same order that damageOf keeps.
    const LexCheck fault = GetParam().index ? *indexDamage(reader) : firstFault("words.lex", reader);
    EXPECT_FALSE(fault.sound);
    EXPECT_FALSE(fault.fault.empty());
  }
}

// The two flags are separate findings. Cutting three bytes shows in both: the file no longer has
// the size its index calls for, and the last word breaks off. Changed slots show in the index
// alone. The bad byte leaves index and size as they were, so only decoding can find it.
INSTANTIATE_TEST_SUITE_P(
    Files, DictionaryDamageTest,
    ::testing::Values(
        DamageCase{"Sound", [](std::string bytes) { return bytes; }, false, false},
        DamageCase{"Truncated", [](std::string bytes) { return bytes.substr(0, bytes.size() - 3); }, true, true},
        DamageCase{"ShorterThanTheIndex", [](std::string bytes) { return bytes.substr(0, 1000); }, true, false},
        DamageCase{"NotADictionary", [](std::string bytes) { return slotSet(bytes, 0, 7); }, true, false},
        DamageCase{"SlotPastTheEnd", [](std::string bytes) { return slotSet(bytes, 200, 99999); }, true, false},
        DamageCase{"SlotsOutOfOrder", [](std::string bytes) { return slotSet(bytes, 30, 1561); }, true, false},
        DamageCase{"UndecodableByte",
                   [](std::string bytes) {
                     bytes[bytes.size() - 2] = 5;  // a prefix byte inside the last word
                     return bytes;
                   },
                   false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DictionaryDamageLinesTest, NameEachFileAndWhatIsWrongInTheBox) {
  EXPECT_TRUE(damageLines({}).empty());
  const DamagedDictionaries one = {{"dmg/master.lex", {false, 792, "slot (8, 'q') points past the end", 0}}};
  EXPECT_EQ(damageLines(one), (std::vector<std::string>{"A damaged dictionary was searched:", "    dmg/master.lex",
                                                        "    at offset 792: slot (8, 'q') points past the end", "",
                                                        "Its words may be missing from the results."}));
  DamagedDictionaries many = one;
  // The same name with another fault must not add an entry.
  noteDamage(many, "dmg/master.lex", {false, 1, "again", 0});
  EXPECT_EQ(many.size(), 1u) << "each file once";
  noteDamage(many, "x.lex", {false, 0, std::string(100, 'f'), 0});
  const std::vector<std::string> lines = damageLines(many);
  EXPECT_EQ(lines.front(), "Damaged dictionaries were searched:");
  EXPECT_EQ(lines[4].size(), 70u) << "cut to the box";
  EXPECT_EQ(lines.back(), "Their words may be missing from the results.");
}

}  // namespace
}  // namespace quandry

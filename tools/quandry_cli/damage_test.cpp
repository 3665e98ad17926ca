// Damaged dictionaries through every search command of the built program:
// each names the file on standard error, in one line with the fault that
// check finds first and that its results may be incomplete, and ends with
// status 2, whatever it printed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "named_case.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::CliResult;
using test_support::PrintTo;
using test_support::readFile;
using test_support::runQuandryCli;
using test_support::writeFile;

// Reads one entry of the index at the front of the file: 26 four-byte slots for each word length,
// lengths counted from 1. Slot (5, 't') is number 4 * 26 + 19 = 123, so its bytes start at 492.
// The loop runs from the last byte down, which makes the first byte the lowest: the value is
// little-endian on whatever machine runs the test. Nothing checks the range, so bytes must reach
// past the slot.
std::uint32_t slotOf(const std::string& bytes, int length, char letter) {
  const std::size_t at = 4 * static_cast<std::size_t>((length - 1) * 26 + (letter - 'a'));
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The reverse of slotOf, with the same address arithmetic, on its own copy of the bytes. The last
// slot, (15, 'z'), is number 14 * 26 + 25 = 389 and fills bytes 1556 to 1559, the end of a
// 1560-byte index.
std::string withSlot(std::string bytes, int length, char letter, std::uint32_t value) {
  const std::size_t at = 4 * static_cast<std::size_t>((length - 1) * 26 + (letter - 'a'));
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
  return bytes;
}

struct DamageCase {
  const char* name;
  // Takes the sound file's bytes by value and returns the damaged ones. A plain function pointer
  // is enough because the lambdas below capture nothing.
  std::string (*damage)(std::string bytes);
  bool readByEverySearch;  // false: only searches that read the 5-letter words beginning with t meet it
};

// The tests use search[0] as the command and print search[1] in failure messages, so an entry
// needs at least two strings. "nerdag" holds no t, which is why the anagram is the search that can
// pass by damage confined to the words beginning with t.
const std::vector<std::vector<std::string>> kSearches = {{"pattern", "*ing"},
                                                         {"pattern", "-c", "*"},
                                                         {"anagram", "nerdag"},
                                                         {"complex", "?????*", "-s", "tredfasia"},
                                                         {"complex", "* *", "-s", "tomriddle", "-c"},
                                                         {"complex", "t???? ??", "-c"}};

class DamagedDictionaryTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  // Files are written by bare name and expected in messages under dir.path(), so the tests count
  // on this directory being the current one.
  test_support::ScopedTempDir dir;
};

// The expected message is not spelled out per case: it is cut from what check prints about the
// same file, so searches and check must agree on offset and wording. The assertion on check's
// status comes before the cut, because without "damaged at offset " in the text find gives npos
// and substr throws.
TEST_P(DamagedDictionaryTest, EverySearchNamesItWithItsFirstFaultAndEndsWithTwo) {
  writeFile("master.lex", GetParam().damage(readFile(QUANDRY_TEST_MASTER_LEX)));
  const CliResult check = runQuandryCli({"check", "master.lex"});
  ASSERT_EQ(check.exitStatus, 1) << "the damage is real: " << check.out;
  const std::string fault = check.err.substr(check.err.find("damaged at offset "));  // "damaged at ...\n"
  const std::string named = "quandry-cli: " + dir.path() + "/master.lex is " + fault.substr(0, fault.size() - 1) +
                            "; results may be incomplete\n";
  for (const std::vector<std::string>& search : kSearches) {
    const CliResult run = runQuandryCli(search);
    // A search that does not meet the damage must print nothing on standard error; its exit status
    // is then left open.
    const bool meetsIt = GetParam().readByEverySearch || search[0] != "anagram";
    EXPECT_EQ(run.err, meetsIt ? named : "") << search[0] << " " << search[1];
    if (meetsIt) {
      EXPECT_EQ(run.exitStatus, 2) << search[0] << " " << search[1];
    }
  }
}

// add's check reads the 5-letter words beginning with t for this word.
TEST_P(DamagedDictionaryTest, AddNamesItAndAddsNothing) {
  writeFile("master.lex", GetParam().damage(readFile(QUANDRY_TEST_MASTER_LEX)));
  const CliResult check = runQuandryCli({"check", "master.lex"});
  const std::string fault = check.err.substr(check.err.find("damaged at offset "));
  const CliResult run = runQuandryCli({"add", "tzzzq"});
  EXPECT_EQ(run.err, "quandry-cli: cannot add tzzzq: the dictionary " + dir.path() + "/master.lex is " +
                         fault.substr(0, fault.size() - 1) + "; it cannot say whether it holds the word\n");
  EXPECT_EQ(run.exitStatus, 2);
  // A refused word must not even leave an empty user dictionary behind.
  EXPECT_FALSE(std::filesystem::exists("quandry.usr"));
}

// The cuts at 1000 and 1600 bytes fall on either side of the end of the 1560-byte index. Giving
// slot (5, 't') the offset of (3, 'a') makes it point back before the slots ahead of it, though
// the offset itself lies within the file.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDictionaryTest,
    ::testing::Values(
        DamageCase{"TruncatedInTheMiddle", [](std::string bytes) { return bytes.substr(0, 100000); }, true},
        DamageCase{"TruncatedNearTheEnd", [](std::string bytes) { return bytes.substr(0, bytes.size() - 1000); }, true},
        DamageCase{"TruncatedInsideTheIndex", [](std::string bytes) { return bytes.substr(0, 1000); }, true},
        DamageCase{"TruncatedJustAfterTheIndex", [](std::string bytes) { return bytes.substr(0, 1600); }, true},
        DamageCase{"SlotsOutOfOrder", [](std::string bytes) { return withSlot(bytes, 5, 't', slotOf(bytes, 3, 'a')); },
                   true},
        DamageCase{
            "SlotPastTheEnd",
            [](std::string bytes) { return withSlot(bytes, 15, 'z', static_cast<std::uint32_t>(bytes.size() + 100)); },
            true},
        DamageCase{"UndecodableBytes",
                   [](std::string bytes) {
                     bytes[slotOf(bytes, 5, 't') + 1] = 5;  // a prefix byte where a letter code belongs
                     return bytes;
                   },
                   false},
        DamageCase{"Junk",
                   [](std::string) {
                     std::string junk(5000, '\0');
                     std::uint32_t state = 12345;
                     // Unsigned arithmetic wraps by definition and the seed is fixed, so every run
                     // gets the same 5000 bytes, more than an index needs. The top byte of the
                     // state is used because the low bits of such a generator repeat after short
                     // periods.
                     for (char& c : junk) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
                     return junk;
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// The control for the tests above: the same commands on the undamaged file must be silent and
// succeed. TEST does not derive from the fixture class, hence the directory of its own.
TEST(DamagedDictionaryTest, ASoundDictionaryIsNamedByNoSearch) {
  test_support::ScopedTempDir dir;
  writeFile("master.lex", readFile(QUANDRY_TEST_MASTER_LEX));
  for (const std::vector<std::string>& search : kSearches) {
    const CliResult run = runQuandryCli(search);
    EXPECT_EQ(run.err, "") << search[0] << " " << search[1];
    EXPECT_EQ(run.exitStatus, 0) << search[0] << " " << search[1];
  }
  // Comes after the searches so that they run before any word has been added.
  const CliResult added = runQuandryCli({"add", "tzzzq"});
  EXPECT_EQ(added.err, "");
  EXPECT_EQ(added.exitStatus, 0);
}

}  // namespace
}  // namespace quandry

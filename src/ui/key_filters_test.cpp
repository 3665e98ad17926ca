/*
 * Checks each key filter against the full set of keys it should take. Every case pairs a filter
 * with its set, and the test runs through the key codes one by one, so a key wrongly let in fails
 * just as one wrongly refused does.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/line_editor.h"

namespace quandry {
namespace {

std::set<KeyCode> keysOf(const std::string& characters, std::initializer_list<KeyCode> extended) {
  std::set<KeyCode> keys(extended);
  // The cast keeps characters above 127 from becoming negative key codes where char is signed.
  for (char c : characters) keys.insert(static_cast<unsigned char>(c));
  return keys;
}

const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kDigits = "0123456789";

struct FilterCase {
  const char* name;
  KeyFilter filter;
  std::set<KeyCode> accepted;
};

// GoogleTest prints a parameter through this; without it a failure would show the struct's raw
// bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class KeyFilterTest : public ::testing::TestWithParam<FilterCase> {};

// Every key code a keyboard can give, ordinary and extended, is checked.
TEST_P(KeyFilterTest, AcceptsExactlyItsKeys) {
  const FilterCase& c = GetParam();
  // Runs from 1 to 555, the extended keys being 300 plus a scan code of up to 255; codes between
  // the two kinds must be refused.
  for (KeyCode key = 1; key < kExtendedKeyBase + 256; ++key) {
    EXPECT_EQ(c.filter(key), c.accepted.count(key) == 1) << c.name << " key " << key;
  }
}

// F1 is in every set, the blank only in SearchPattern's, and F3, F10, Up and Down only in those of
// SearchPattern and Letter.
INSTANTIATE_TEST_SUITE_P(
    Filters, KeyFilterTest,
    ::testing::Values(
        FilterCase{"Pattern", acceptPatternKey, keysOf(kLetters + kDigits + "?*@#[]!^-<>&:", {Key::F1})},
        FilterCase{"Anagram", acceptAnagramKey, keysOf(kLetters + kDigits + "?*@#[]!^-", {Key::F1})},
        FilterCase{"SearchPattern", acceptSearchPatternKey,
                   keysOf(kLetters + kDigits + "?* !@#[]^-<>&:", {Key::F1, Key::F3, Key::F10, Key::Up, Key::Down})},
        FilterCase{"Letter", acceptLetterKey, keysOf(kLetters, {Key::F1, Key::F3, Key::F10, Key::Up, Key::Down})},
        FilterCase{"Word", acceptWordKey, keysOf(kLetters, {Key::F1})},
        FilterCase{"FileName", acceptFileNameKey, keysOf(kLetters + kDigits + ":\\./-_~", {Key::F1})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyFilters, TabIsRefusedByEveryFilter) {
  for (KeyFilter filter : {acceptPatternKey, acceptAnagramKey, acceptSearchPatternKey, acceptLetterKey, acceptWordKey,
                           acceptFileNameKey}) {
    EXPECT_FALSE(filter(Key::Tab));
  }
}

}  // namespace
}  // namespace quandry

#include "search/keyed_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quandry {
namespace {

using Words = std::vector<std::string>;

Words wordsOf(const KeyedWords& kept, std::size_t key, std::size_t most = SIZE_MAX) {
  Words words;
  kept.each(key, [&](std::string_view word) {
    words.emplace_back(word);
    return words.size() < most;
  });
  return words;
}

// Each key's words come back in the order they came, over many blocks,
// whatever the other keys hold; one key let go leaves the others.
TEST(KeyedWordsTest, KeepEachKeysWordsInTheirOrder) {
  KeyedWords kept(3);
  Words expected[3];
  for (int i = 0; i < 60000; ++i) {
    const std::size_t key = static_cast<std::size_t>(i % 7 == 0 ? 2 : i % 2);
    // Lengths from 1 to 255, so that words end at and across a block's end.
    std::string word(static_cast<std::size_t>(1 + (i * 13) % 255), static_cast<char>('a' + i % 26));
    word.front() = static_cast<char>('a' + i % 17);
    kept.add(key, word);
    expected[key].push_back(word);
  }
  for (std::size_t key = 0; key < 3; ++key) EXPECT_EQ(wordsOf(kept, key), expected[key]) << key;
  kept.clear(1);
  EXPECT_TRUE(wordsOf(kept, 1).empty());
  EXPECT_EQ(wordsOf(kept, 2), expected[2]);
  kept.add(1, "again");
  EXPECT_EQ(wordsOf(kept, 1), Words{"again"});
}

TEST(KeyedWordsTest, StopWhereTheTakerSaysSo) {
  KeyedWords kept(1);
  for (const char* word : {"one", "two", "three"}) kept.add(0, word);
  EXPECT_EQ(wordsOf(kept, 0, 2), (Words{"one", "two"}));
  EXPECT_FALSE(kept.each(0, [](std::string_view) { return false; }));
  EXPECT_TRUE(KeyedWords(2).each(1, [](std::string_view) { return false; }));
}

}  // namespace
}  // namespace quandry

#include "search/ordered_phrases.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace quandry {
namespace {

std::vector<std::string> phrasesOf(const std::string& buffer) {
  std::vector<std::string> phrases;
  std::size_t at = 0;
  std::string_view phrase;
  while (nextPhrase(buffer, at, phrase)) phrases.emplace_back(phrase);
  return phrases;
}

/// Everything the reader is handed, until all is read.
std::vector<std::string> readAll(OrderedPhrases& out) {
  std::vector<std::string> phrases;
  std::string taken;
  while (out.take(taken, std::chrono::milliseconds(50)) != OrderedPhrases::Taken::AllRead) {
    for (std::string& phrase : phrasesOf(taken)) phrases.push_back(std::move(phrase));
  }
  return phrases;
}

TEST(OrderedPhrasesTest, PhrasesKeepTheirFormWhateverTheirLength) {
  const std::vector<std::string> phrases{"a ", "", std::string(300, 'x'), "one two "};
  std::string buffer;
  for (const std::string& phrase : phrases) appendPhrase(buffer, phrase);
  EXPECT_EQ(phrasesOf(buffer), phrases);
}

TEST(OrderedPhrasesTest, SegmentsAreReadInTheirOrderWhateverOrderTheyAreWritten) {
  OrderedPhrases out(3, 1 << 20);
  for (std::size_t segment : {2u, 0u, 1u}) {
    std::string batch;
    std::string phrase = "s";  // appended, not concatenated: g++ 12 warns wrongly of overlap in "s" + ...
    phrase += std::to_string(segment);
    phrase += ' ';
    appendPhrase(batch, phrase);
    ASSERT_TRUE(out.append(segment, batch));
    out.finish(segment);
  }
  EXPECT_EQ(readAll(out), (std::vector<std::string>{"s0 ", "s1 ", "s2 "}));
}

TEST(OrderedPhrasesTest, WritersAheadWaitForRoomAndLoseNothing) {
  constexpr int kSegments = 6;
  constexpr int kPerSegment = 2000;
  // Little room: the writers ahead of the reader wait time and again.
  OrderedPhrases out(kSegments, 64);
  std::vector<std::jthread> writers;
  for (int segment = kSegments - 1; segment >= 0; --segment) {
    writers.emplace_back([&out, segment] {
      for (int i = 0; i < kPerSegment; ++i) {
        std::string batch;
        appendPhrase(batch, std::to_string(segment) + ":" + std::to_string(i));
        if (!out.append(static_cast<std::size_t>(segment), batch)) return;
      }
      out.finish(static_cast<std::size_t>(segment));
    });
  }
  std::vector<std::string> expected;
  for (int segment = 0; segment < kSegments; ++segment) {
    for (int i = 0; i < kPerSegment; ++i) expected.push_back(std::to_string(segment) + ":" + std::to_string(i));
  }
  EXPECT_EQ(readAll(out), expected);
}

TEST(OrderedPhrasesTest, StopReleasesWaitingWritersAndRefusesMore) {
  OrderedPhrases out(2, 1);
  std::string batch;
  appendPhrase(batch, "ahead ");
  ASSERT_TRUE(out.append(1, batch));  // fills the room
  bool accepted = true;
  std::jthread writer([&] { accepted = out.append(1, batch); });
  out.stop();
  writer.join();
  EXPECT_FALSE(accepted);
  std::string taken;
  EXPECT_EQ(out.take(taken, std::chrono::milliseconds(0)), OrderedPhrases::Taken::AllRead);
}

}  // namespace
}  // namespace quandry

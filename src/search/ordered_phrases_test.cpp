#include "search/ordered_phrases.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace quandry {
namespace {

/// The phrases of a buffer; `phrase` is what the reader read last before it.
std::vector<std::string> phrasesOf(const std::string& buffer, std::string& phrase) {
  std::vector<std::string> phrases;
  std::size_t at = 0;
  while (nextPhrase(buffer, at, phrase)) phrases.push_back(phrase);
  return phrases;
}

/// Everything the reader is handed, until all is read.
std::vector<std::string> readAll(OrderedPhrases& out) {
  std::vector<std::string> phrases;
  std::string taken;
  // Kept across calls to take: a segment may arrive in several pieces, and the first phrase of a
  // later piece may lean on the last one of the piece before.
  std::string phrase;
  // Nothing does not end the loop: it can mean a timeout or a finished segment that was empty.
  while (out.take(taken, std::chrono::milliseconds(50)) != OrderedPhrases::Taken::AllRead) {
    for (std::string& read : phrasesOf(taken, phrase)) phrases.push_back(std::move(read));
  }
  return phrases;
}

TEST(OrderedPhrasesTest, PhrasesKeepTheirFormWhateverTheyShareAndWhateverTheirLength) {
  const std::string longWord(300, 'x');
  const std::vector<std::string> phrases{"a ",     "a b ",         "a bc ",  "a b ",     "",     "ab ", "b a ",
                                         longWord, longWord + "y", longWord, "one two ", "one ", "one "};
  std::string buffer;
  std::string previous;
  for (const std::string& phrase : phrases) appendPhrase(buffer, previous, phrase);
  std::string phrase;
  EXPECT_EQ(phrasesOf(buffer, phrase), phrases);
  // What the phrases share is stored once.
  EXPECT_LT(buffer.size(), 3 * longWord.size());
}

TEST(OrderedPhrasesTest, ASegmentsFirstPhraseOwesNothingToWhatWasReadBefore) {
  std::string segment;
  std::string previous;
  appendPhrase(segment, previous, "one two ");
  appendPhrase(segment, previous, "one three ");
  // The segment's first phrase was encoded against an empty previous, so its shared count is 0 and
  // decoding cuts this leftover to nothing before appending.
  std::string phrase = "one four five ";  // the last phrase of the segment before
  EXPECT_EQ(phrasesOf(segment, phrase), (std::vector<std::string>{"one two ", "one three "}));
}

TEST(OrderedPhrasesTest, SegmentsAreReadInTheirOrderWhateverOrderTheyAreWritten) {
  // One thread both writes and reads here, so the room must be ample: a wait on segment 2 or 1
  // would never end.
  OrderedPhrases out(3, 1 << 20);
  for (std::size_t segment : {2u, 0u, 1u}) {
    std::string batch;
    std::string phrase = "s";  // appended, not concatenated: g++ 12 warns wrongly of overlap in "s" + ...
    phrase += std::to_string(segment);
    phrase += ' ';
    std::string previous;
    appendPhrase(batch, previous, phrase);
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
      std::string previous;
      for (int i = 0; i < kPerSegment; ++i) {
        std::string batch;
        appendPhrase(batch, previous, std::to_string(segment) + ":" + std::to_string(i));
        // The last phrase comes with the segment's end, and waits for room as well.
        const auto at = static_cast<std::size_t>(segment);
        if (!(i + 1 < kPerSegment ? out.append(at, batch) : out.finish(at, batch))) return;
      }
    });
  }
  std::vector<std::string> expected;
  for (int segment = 0; segment < kSegments; ++segment) {
    for (int i = 0; i < kPerSegment; ++i) expected.push_back(std::to_string(segment) + ":" + std::to_string(i));
  }
  EXPECT_EQ(readAll(out), expected);
}

TEST(OrderedPhrasesTest, TheSegmentBeingReadWaitsForItsReaderAndLosesNothing) {
  // Far more than the segment being read may hold before its reader takes it.
  OrderedPhrases out(1, 64);
  const std::string phrase(1000, 'p');
  constexpr int kPhrases = 20000;
  std::jthread writer([&] {
    std::string previous;
    for (int i = 0; i < kPhrases; ++i) {
      std::string batch;
      appendPhrase(batch, previous, phrase + std::to_string(i) + " ");
      if (!out.append(0, batch)) return;
    }
    out.finish(0);
  });
  const std::vector<std::string> read = readAll(out);
  ASSERT_EQ(read.size(), static_cast<std::size_t>(kPhrases));
  EXPECT_EQ(read.back(), phrase + std::to_string(kPhrases - 1) + " ");
}

TEST(OrderedPhrasesTest, StopReleasesWaitingWritersAndRefusesMore) {
  OrderedPhrases out(2, 1);
  std::string batch;
  std::string previous;
  // Longer than a short string holds in place, so that it takes room.
  appendPhrase(batch, previous, std::string(100, 'a') + " ");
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

// The vector walks against the reference walk, one entry at a time, and
// the reference walk against the decoder: on made-up entry streams, sound
// and damaged, and on whole searches of made-up dictionaries.
#include "dictionary/entry_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/lex_codes.h"
#include "dictionary/walk_width_test_support.h"
#include "dictionary/word_search.h"
#include "temp_dir.h"

namespace quandry::test_support {
namespace {

/// Letters drawn mostly from those that pair; the stop letter one time in
/// `stopOneIn` (never for 0).
char randomLetter(std::mt19937& random, char stopLetter, unsigned stopOneIn) {
  static constexpr std::string_view kCommon = "aeilnortscaeilnortscbdfghkmpuvy";
  if (stopOneIn != 0 && random() % stopOneIn == 0) return stopLetter;
  if (random() % 16 == 0) {
    const auto letter = static_cast<char>('a' + random() % 26);
    return letter == stopLetter ? 'e' : letter;
  }
  return kCommon[random() % kCommon.size()];
}

/// One walk to make: a stream of entries of one length after a word of
/// that length, some of them damaged, and where and how long to walk.
struct WalkCase {
  std::vector<std::uint8_t> bytes;  // exactly the bytes the walk may read
  int length = 1;
  int prefix = 0;
  std::string field;  // the word before the first entry
  std::uint8_t stop = 0;
  std::uint32_t most = 0;

  EntryCursor cursor() const { return EntryCursor{bytes.data(), length, prefix, length}; }
};

/// Entries as a writer would make them, with prefix bytes now seldom and
/// now often (so that runs of entries without one grow past what a byte
/// counts), an odd length mark, and in some cases damaged or random bytes.
WalkCase makeWalkCase(std::mt19937& random) {
  WalkCase c;
  c.length = 1 + static_cast<int>(random() % kMaxWordLength);
  c.prefix = static_cast<int>(random() % static_cast<unsigned>(c.length));
  const char stopLetter = "qjxzw"[random() % 5];
  c.stop = static_cast<std::uint8_t>(singleCode(stopLetter));
  const unsigned stopOneIn = std::array<unsigned, 3>{0, 50, 1000}[random() % 3];
  for (int i = 0; i < c.length; ++i) c.field.push_back(randomLetter(random, stopLetter, stopOneIn));
  const unsigned prefixChance = std::array<unsigned, 4>{2, 10, 40, 90}[random() % 4];  // in 100
  const unsigned entries = random() % 80;
  int shared = c.prefix;
  for (unsigned i = 0; i < entries; ++i) {
    if (random() % 100 < prefixChance) {
      shared = static_cast<int>(random() % static_cast<unsigned>(c.length));
      c.bytes.push_back(static_cast<std::uint8_t>(shared));
    }
    std::string letters;
    for (int j = shared; j < c.length; ++j) letters.push_back(randomLetter(random, stopLetter, stopOneIn));
    std::uint8_t codes[kMaxWordLength];
    const std::size_t count = encodeEntry(letters, codes);
    c.bytes.insert(c.bytes.end(), codes, codes + count);
    if (random() % 200 == 0) c.bytes.push_back(kLengthMark);
  }
  const unsigned kind = random() % 10;
  if (kind == 0) {
    for (std::uint8_t& byte : c.bytes) byte = static_cast<std::uint8_t>(random());
  } else if (kind < 4 && !c.bytes.empty()) {
    for (unsigned n = 1 + random() % 3; n > 0; --n)
      c.bytes[random() % c.bytes.size()] = static_cast<std::uint8_t>(random());
  }
  if (random() % 4 == 0 && !c.bytes.empty()) c.bytes.resize(random() % c.bytes.size());
  // The scan never walks over no bytes: its window holds a whole entry.
  if (c.bytes.empty()) c.bytes.push_back(static_cast<std::uint8_t>(random()));
  const unsigned mostKind = random() % 4;
  c.most = mostKind == 0 ? 1 + random() % 3 : mostKind == 1 ? 1 + random() % 100 : 0xFFFFFFFFu;
  return c;
}

/// What a walk gave: the entries, the cursor after them, and the letters
/// of the field that the entry after them does not write itself.
struct WalkResult {
  std::uint32_t entries = 0;
  std::ptrdiff_t endOffset = 0;
  int length = 0;
  int prefix = 0;
  int previousLength = 0;
  std::string letters;

  bool operator==(const WalkResult&) const = default;
};
void PrintTo(const WalkResult& r, std::ostream* os) {
  *os << r.entries << " entries to offset " << r.endOffset << ", length " << r.length << ", prefix " << r.prefix
      << ", previous length " << r.previousLength << ", field \"" << r.letters << '"';
}

WalkResult resultOf(const WalkCase& c, std::uint32_t entries, const EntryCursor& after, const char* field) {
  const std::uint8_t* limit = c.bytes.data() + c.bytes.size();
  std::size_t kept = static_cast<std::size_t>(c.length);
  if (entries > 0 && after.next < limit && *after.next < kFirstPairCode)
    kept = std::min<std::size_t>(kept, *after.next);
  return {entries,      after.next - c.bytes.data(), after.length,
          after.prefix, after.previousLength,        std::string(field, kept)};
}

WalkResult walkAt(WalkWidth width, const WalkCase& c) {
  char field[kWordFieldLength + 2] = {};
  std::memcpy(field, c.field.data(), c.field.size());
  const PassedEntries passed = passEntries(width, c.cursor(), c.bytes.data() + c.bytes.size(), c.stop, c.most, field);
  return resultOf(c, passed.entries, passed.after, field);
}

/// The entries decodeEntry reads one after another, up to the end of the
/// bytes, the first stop byte or length mark, or `most`.
WalkResult decodeEntries(const WalkCase& c) {
  std::vector<std::uint8_t> padded = c.bytes;
  padded.resize(padded.size() + kLongestEntryBytes, 0);  // prefix bytes: no entry runs on into them
  const std::uint8_t* limit = padded.data() + c.bytes.size();
  char field[kWordFieldLength + 2] = {};
  std::memcpy(field, c.field.data(), c.field.size());
  EntryCursor cursor{padded.data(), c.length, c.prefix, c.length};
  std::uint32_t entries = 0;
  while (entries < c.most && cursor.next < limit && *cursor.next != kLengthMark) {
    char next[sizeof field];
    std::memcpy(next, field, sizeof field);
    EntryCursor after = cursor;
    if (!decodeEntry<false>(after, next, nullptr) || after.next > limit) break;
    if (std::memchr(cursor.next, c.stop, static_cast<std::size_t>(after.next - cursor.next)) != nullptr) break;
    cursor = after;
    std::memcpy(field, next, sizeof field);
    ++entries;
  }
  const EntryCursor after{c.bytes.data() + (cursor.next - padded.data()), cursor.length, cursor.prefix,
                          cursor.previousLength};
  return resultOf(c, entries, after, field);
}

constexpr int kWalkCases = 40000;

// Decoding entry by entry is what every walk must match: the entries, the
// cursor after them and the letters the next entry takes from the field.
TEST(ReferenceWalk, PassesOverWhatTheDecoderReads) {
  std::mt19937 random(20);
  int passedSome = 0;
  for (int i = 0; i < kWalkCases; ++i) {
    const WalkCase c = makeWalkCase(random);
    const WalkResult expected = decodeEntries(c);
    passedSome += expected.entries > 1 ? 1 : 0;
    ASSERT_EQ(walkAt(WalkWidth::OneEntry, c), expected) << "case " << i;
  }
  EXPECT_GT(passedSome, kWalkCases / 3);
}

class VectorWalk : public AtWalkWidth {};
INSTANTIATE_TEST_SUITE_P(Widths, VectorWalk, ::testing::Values(WalkWidth::Bytes16, WalkWidth::Bytes64),
                         walkWidthCaseName);

TEST_P(VectorWalk, PassesOverWhatTheReferenceWalkPassesOver) {
  std::mt19937 random(20);
  for (int i = 0; i < kWalkCases; ++i) {
    const WalkCase c = makeWalkCase(random);
    ASSERT_EQ(walkAt(GetParam(), c), walkAt(WalkWidth::OneEntry, c)) << "case " << i;
  }
}

/// Words in families that share a stem, so that long runs of entries share
/// one prefix; each word once.
std::vector<std::string> makeWords(std::mt19937& random) {
  std::vector<std::string> words;
  for (unsigned families = 1 + random() % 40; families > 0; --families) {
    const int length = 1 + static_cast<int>(random() % kMaxWordLength);
    const int stem = static_cast<int>(random() % static_cast<unsigned>(length));
    std::string word;
    const char rare = "qjxzw"[random() % 5];
    for (int i = 0; i < length; ++i) word.push_back(randomLetter(random, rare, 20));
    for (unsigned members = 1 + random() % 26; members > 0; --members) {
      for (int i = stem; i < length; ++i) word[static_cast<std::size_t>(i)] = randomLetter(random, rare, 200);
      words.push_back(word);
    }
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

/// What one search saw: its matches and how it ended, the counts the
/// keyboard was asked at, and where decoding was refused.
struct SearchSeen {
  SearchRun run;
  std::vector<std::uint16_t> polls;
  std::uint16_t count = 0;
  bool damaged = false;
  std::uint64_t faultOffset = 0;
  std::uint64_t wordsRead = 0;
};

SearchSeen searchAt(WalkWidth width, const char* file, const char* pattern, std::size_t bufferSize,
                    std::uint16_t interval) {
  SearchSeen seen;
  PollRecorder recorder;
  {
    DictionaryReader reader(recorder.context, file, bufferSize);
    reader.setWalkWidth(width);
    reader.setPollInterval(interval);
    seen.run = runSearch(reader, SearchMode::PatternSearch, pattern);
    seen.polls = recorder.counts;
    seen.damaged = reader.damaged();
    seen.faultOffset = reader.faultOffset();
    seen.wordsRead = reader.wordsRead();
  }
  seen.count = recorder.context.poll.pollCounter;
  return seen;
}

// Whole searches, with small stream buffers so that walks meet the
// window's end, find the same words, ask the keyboard at the same counts
// and stop at the same damaged byte as with the reference walk.
TEST_P(VectorWalk, SearchesFindPollAndStopAsWithTheReferenceWalk) {
  ScopedTempDir dir;
  std::mt19937 random(20);
  int refused = 0;
  for (int i = 0; i < 300; ++i) {
    writeDictionary("walk.lex", makeWords(random));
    if (std::string bytes = readFile("walk.lex"); i % 3 == 0 && bytes.size() > kIndexBytes) {
      bytes[kIndexBytes + random() % (bytes.size() - kIndexBytes)] = static_cast<char>(random());
      writeFile("walk.lex", bytes);
    }
    const char* pattern = std::array{"*q*", "*x", "?*z*", "*w*e*", "*j?", "??*q*u*"}[random() % 6];
    const std::size_t bufferSize = kLongestEntryBytes + random() % 700;
    const auto interval = static_cast<std::uint16_t>(std::array{1, 3, 7, 64, 2500}[random() % 5]);
    const SearchSeen expected = searchAt(WalkWidth::OneEntry, "walk.lex", pattern, bufferSize, interval);
    const SearchSeen seen = searchAt(GetParam(), "walk.lex", pattern, bufferSize, interval);
    const std::string where = "case " + std::to_string(i) + ", " + pattern;
    refused += expected.damaged ? 1 : 0;
    ASSERT_EQ(seen.run.words, expected.run.words) << where;
    ASSERT_EQ(seen.run.end, expected.run.end) << where;
    ASSERT_EQ(seen.polls, expected.polls) << where;
    ASSERT_EQ(seen.count, expected.count) << where;
    ASSERT_EQ(seen.damaged, expected.damaged) << where;
    ASSERT_EQ(seen.faultOffset, expected.faultOffset) << where;
    ASSERT_EQ(seen.wordsRead, expected.wordsRead) << where;
  }
  EXPECT_GT(refused, 20);
}

}  // namespace
}  // namespace quandry::test_support

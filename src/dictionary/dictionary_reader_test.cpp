/*
 * Exercises the compressed and the plain-text dictionary readers on small files written for each
 * test. Compressed input comes from lexFileBytes and is used whole, patched in one index slot, or
 * followed by a hand-made byte stream that starts at offset 1560, right after the index. Tests
 * that call startAt check decoding and section skips alone, while those that go through WordSearch
 * check the status a search ends with. The readers of a test share the fixture's context and are
 * counted in it until they are destroyed, so it has to outlive them.
 */
#include "dictionary/dictionary_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "dictionary/dictionary_test_support.h"
#include "dictionary/word_search.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::PrintTo;

using test_support::bytesOf;
using test_support::lexFileBytes;
using test_support::ScopedTempDir;
using test_support::writeDictionary;
using test_support::writeFile;

/// Reaches where the reader stands.
class ReaderPeer : public DictionaryReader {
 public:
  using DictionaryReader::DictionaryReader;
  std::uint64_t position() const { return stream_.tell(); }
  int length() const { return currentLength_; }
};

// Shows the raw word field, so that a test sees the end marker which currentWord leaves out.
class UserReaderPeer : public UserDictionaryReader {
 public:
  using UserDictionaryReader::UserDictionaryReader;
  // The zero byte after the end marker ends the string: "cat" comes back as "cat ", four
  // characters for a length of 3.
  std::string field() const { return wordField_; }
  int length() const { return currentLength_; }
};

// Decodes the index at the front of a file's bytes. Only a pointer is handed on, without a size,
// so the file must hold at least the 1560 bytes of a whole index.
SectionIndex indexOf(const std::string& file) {
  SectionIndex index;
  index.decode(reinterpret_cast<const std::uint8_t*>(file.data()));
  return index;
}

/// A file whose every slot holds 1560, followed by a hand-made stream.
std::string fileWithStream(const std::string& stream) { return lexFileBytes({}) + stream; }

// GoogleTest builds a new fixture for each test, so the count of open readers is not carried from
// one test to the next.
class DictionaryReaderTest : public ::testing::Test {
 protected:
  ScopedTempDir dir_;
  test_support::TestContext test_;
  // Has to stay below test_: members are initialized in the order of declaration, and this one
  // refers into test_.
  SearchContext& context = test_.context;
};

/// The first match of a new search on the reader.
SearchStatus firstMatch(DictionaryReader& reader, char* word, SearchMode mode, const char* pattern) {
  // The search is a temporary that ends with this call, while the reader lives on and can be
  // handed to another. `word` needs room for kWordBufferSize characters.
  return WordSearch(reader, WordQuery{mode, pattern, "", 0, 0}).next(word);
}

// A section to start at, with the words read from there to the end of the file and the length
// reported after each, so `words` and `lengths` run in step.
struct SlotCase {
  int length;
  char letter;
  std::vector<std::string> words;
  std::vector<int> lengths;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SlotCase. It names a failing case by its slot.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << "slot (" << c.length << ", '" << c.letter << "')"; }

class ReadingFromASlot : public DictionaryReaderTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ReadingFromASlot, YieldsThatSectionAndEverythingAfter) {
  writeDictionary("w.lex", {"an", "as", "at", "ten"});
  DictionaryReader reader(context, "w.lex", kSearchBufferSize);
  reader.startAt(GetParam().length, GetParam().letter);
  std::vector<std::string> words;
  std::vector<int> lengths;
  while (reader.readNext()) {
    words.emplace_back(reader.currentWord());
    lengths.push_back(reader.wordLength());
  }
  EXPECT_EQ(words, GetParam().words);
  EXPECT_EQ(lengths, GetParam().lengths);
  EXPECT_FALSE(reader.damaged());
}

// An empty section leads on to the next words in the file, and the length reported is theirs, not
// the one asked for: (1, 'q') gives "an" with length 2, and (2, 'b') gives "ten" with length 3.
// Nothing follows (3, 'u'), and length 16 is past the longest words, so both give no word. With
// '?', which is no letter, reading starts at the first word of that length.
INSTANTIATE_TEST_SUITE_P(WorkedExample, ReadingFromASlot,
                         ::testing::Values(SlotCase{1, 'a', {"an", "as", "at", "ten"}, {2, 2, 2, 3}},
                                           SlotCase{1, 'q', {"an", "as", "at", "ten"}, {2, 2, 2, 3}},
                                           SlotCase{2, 'a', {"an", "as", "at", "ten"}, {2, 2, 2, 3}},
                                           SlotCase{2, 'b', {"ten"}, {3}}, SlotCase{3, 't', {"ten"}, {3}},
                                           SlotCase{3, 'u', {}, {}}, SlotCase{15, 'z', {}, {}},
                                           SlotCase{16, 'a', {}, {}},
                                           SlotCase{2, '?', {"an", "as", "at", "ten"}, {2, 2, 2, 3}}));

// No word has one or two letters here, so the length asked for, 1, must be raised to 3 by the
// length marks that stand in the stream before "cat".
TEST_F(DictionaryReaderTest, ShortestLengthThreeReadFromTheFirstSlotGetsLengthThree) {
  writeDictionary("w.lex", {"cat", "dog"});
  DictionaryReader reader(context, "w.lex", kSearchBufferSize);
  reader.startAt(1, 'a');
  ASSERT_TRUE(reader.readNext());
  EXPECT_EQ(reader.currentWord(), "cat");
  EXPECT_EQ(reader.wordLength(), 3);
}

// A hand-made stream and what reading it must give. `faultOffset` counts from the start of the
// file and is compared only when `damaged` is set.
struct DamageCase {
  const char* name;
  std::string stream;
  std::vector<std::string> words;  // read before decoding stops
  bool damaged;
  std::uint64_t faultOffset;
};

class DamagedStream : public DictionaryReaderTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStream, StopsAtTheFirstFault) {
  const DamageCase& c = GetParam();
  // The index takes 1560 bytes, so byte n of the stream lies at file offset 1560 + n, the form in
  // which the expected offsets are written.
  writeFile("d.lex", fileWithStream(c.stream));
  DictionaryReader reader(context, "d.lex", 64);
  reader.startAt(1, 'a');
  std::vector<std::string> words;
  while (reader.readNext()) words.emplace_back(reader.currentWord());
  EXPECT_EQ(words, c.words);
  EXPECT_EQ(reader.damaged(), c.damaged);
  if (c.damaged) {
    EXPECT_EQ(reader.faultOffset(), c.faultOffset);
  }
  EXPECT_FALSE(reader.readNext()) << "a damaged reader stays stopped";
}

// Each fault is reported at the byte that breaks the rule. In SixteenthLength the length starts at
// 1, so the fifteenth mark, at stream offset 14, would make it 16 and is refused. In
// PrefixAsLongAsTheWord "an" is read first, then a prefix of 2 leaves no letter for a two-letter
// word. A file that ends inside a word is not damage: the unfinished word is dropped and reading
// just ends. The last case gives one prefix byte for four words, because the shared prefix is kept
// until another one is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStream,
    ::testing::Values(
        DamageCase{"SixteenthLength", std::string(15, '\xff') + bytesOf({0, 225}), {}, true, 1560 + 14},
        DamageCase{"PrefixAsLongAsTheWord", bytesOf({255, 0, 19, 2, 238}), {"an"}, true, 1560 + 3},
        DamageCase{"PrefixLongerThanThePreviousWord", bytesOf({255, 1, 225, 226}), {}, true, 1560 + 1},
        DamageCase{"PairPastTheWordLength", bytesOf({0, 19}), {}, true, 1560 + 1},
        DamageCase{"LengthMarkInsideAWord", bytesOf({255, 0, 225, 255, 225}), {}, true, 1560 + 3},
        DamageCase{"PrefixByteInsideAWord", bytesOf({255, 0, 225, 3}), {}, true, 1560 + 3},
        DamageCase{"EndOfFileInsideAWordIsJustTheEnd", bytesOf({255, 0, 225}), {}, false, 0},
        DamageCase{"EndOfFileAfterAPrefixByte", bytesOf({0, 225, 0}), {"a"}, false, 0},
        DamageCase{"SingleCodesAboveZStillDecode", bytesOf({0, 251, 252, 253, 254}), {"{", "|", "}", "~"}, false, 0}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(DictionaryReaderTest, SlotPastTheEndOfTheFileGivesNoWord) {
  std::string file = lexFileBytes({"an", "at"});
  const int slot = SectionIndex::slotNumber(2, 'a');
  // Slots are little-endian, so this byte counts 65536 each: the offset becomes at least 127 *
  // 65536 = 8323072, far beyond the end of this small file.
  file[4 * slot + 2] = '\x7f';
  writeFile("d.lex", file);
  DictionaryReader reader(context, "d.lex", kSearchBufferSize);
  EXPECT_EQ(test_support::runSearch(reader, SearchMode::PatternSearch, "a?").end, SearchStatus::NoMoreWords);
  // Zero words read shows that the search did not fall back to reading from some other place in
  // the file.
  EXPECT_EQ(reader.wordsRead(), 0u);
}

TEST_F(DictionaryReaderTest, SlotPointingBackDoesNotMakeTheSearchGoRound) {
  // The slot of the 3-letter 'c' words points back at the 'b' words, so the
  // skip past "bat" would read "bat" again and again.
  std::string file = lexFileBytes({"bat", "cat"});
  const SectionIndex index = indexOf(file);
  const int slot = SectionIndex::slotNumber(3, 'c');
  writeLittleEndian32(reinterpret_cast<std::uint8_t*>(file.data()) + 4 * slot, index.at(3, 'b'));
  writeFile("d.lex", file);
  DictionaryReader reader(context, "d.lex", kSearchBufferSize);
  // "bat" does not fit the source "cat", which has no 'b'. The next source letter after 'b' is
  // 'c', so the reader skips to slot (3, 'c'), whose offset now lies behind it.
  const test_support::SearchRun run = test_support::runSearch(reader, SearchMode::PatternSearch, "???", "cat");
  EXPECT_EQ(run.end, SearchStatus::NoMoreWords);
  EXPECT_TRUE(run.words.empty());
  // Within a search a skip may only go forwards, so the backward offset is refused as damage. That
  // ends the reading before "cat" is reached, hence no match at all.
  EXPECT_TRUE(reader.damaged());
}

struct NotDictionaryCase {
  const char* name;
  std::string bytes;
};

class NotADictionary : public DictionaryReaderTest, public ::testing::WithParamInterface<NotDictionaryCase> {};

// The constructor opens such a file without complaint, so hasStream is true; it is isDictionary
// that tells it apart, and a search then reports NotDictionary rather than NoFile.
TEST_P(NotADictionary, IsRefusedForEveryNewSearch) {
  writeFile("n.lex", GetParam().bytes);
  DictionaryReader reader(context, "n.lex", kSearchBufferSize);
  ASSERT_TRUE(reader.hasStream());
  EXPECT_FALSE(reader.isDictionary());
  char word[kWordBufferSize];
  EXPECT_EQ(firstMatch(reader, word, SearchMode::PatternSearch, "*"), SearchStatus::NotDictionary);
  EXPECT_EQ(firstMatch(reader, word, SearchMode::AnagramSearch, "ab"), SearchStatus::NotDictionary);
}

// The second case is one byte short of the 1560-byte index. The third is long enough but begins
// with the offset 0, and the last begins with four 'a' bytes, 0x61616161, instead of 1560.
INSTANTIATE_TEST_SUITE_P(Cases, NotADictionary,
                         ::testing::Values(NotDictionaryCase{"Empty", ""},
                                           NotDictionaryCase{"ShorterThanTheIndex", lexFileBytes({}).substr(0, 1559)},
                                           NotDictionaryCase{"FirstSlotNot1560", std::string(1600, '\0')},
                                           NotDictionaryCase{"PlainText", std::string(2000, 'a')}),
                         [](const ::testing::TestParamInfo<NotDictionaryCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(DictionaryReaderTest, MissingFileDirectoryAndUnreadableFileHaveNoStream) {
  // A directory with a dictionary's name must count as no file, even where the system lets it be
  // opened for reading.
  ASSERT_EQ(::mkdir("x.lex", 0755), 0);
  writeDictionary("locked.lex", {"an"});
  ::chmod("locked.lex", 0);
  for (const char* name : {"missing.lex", "x.lex", "locked.lex"}) {
    if (std::string(name) == "locked.lex" && ::geteuid() == 0) continue;  // root reads anything
    DictionaryReader reader(context, name, kSearchBufferSize);
    EXPECT_FALSE(reader.hasStream()) << name;
    char word[kWordBufferSize];
    WordSearch search(reader, WordQuery{SearchMode::PatternSearch, "*", "", 0, 0});
    EXPECT_EQ(search.next(word), SearchStatus::NoFile) << name;
    // The same search object is asked twice: the status has to be repeated, not turned into the
    // end of the words.
    EXPECT_EQ(search.next(word), SearchStatus::NoFile) << name << ", asked again";
    EXPECT_EQ(firstMatch(reader, word, SearchMode::PatternSearch, ""), SearchStatus::NoFile) << name;
  }
}

TEST_F(DictionaryReaderTest, SixteenthReaderHasNoFileUntilOneCloses) {
  writeDictionary("w.lex", {"an"});
  std::vector<std::unique_ptr<DictionaryReader>> readers;
  for (int i = 0; i < kMaxOpenReaders; ++i) {
    readers.push_back(std::make_unique<DictionaryReader>(context, "w.lex", 512));
    EXPECT_TRUE(readers.back()->hasStream()) << i;
  }
  // Being counted and holding a file are separate: this reader opens nothing, yet raises the count
  // to 16.
  auto sixteenth = std::make_unique<DictionaryReader>(context, "w.lex", 512);
  EXPECT_FALSE(sixteenth->hasStream());
  EXPECT_EQ(context.openReaders, 16);
  // Leaves 15 counted, 14 with a file and the sixteenth without, so the limit is still reached for
  // the next reader.
  readers.pop_back();
  auto next = std::make_unique<DictionaryReader>(context, "w.lex", 512);
  EXPECT_FALSE(next->hasStream()) << "the reader without a file is still counted";
  sixteenth.reset();
  next.reset();
  // Both readers without a file are gone, which brings the count down to 14, and this one is the
  // fifteenth.
  auto reopened = std::make_unique<DictionaryReader>(context, "w.lex", 512);
  EXPECT_TRUE(reopened->hasStream());
  EXPECT_EQ(context.openReaders, kMaxOpenReaders);
  reopened.reset();
  readers.clear();
  EXPECT_EQ(context.openReaders, 0);
}

TEST_F(DictionaryReaderTest, OwnerCanRewindAndCloseTheStream) {
  writeFile("quandry.usr", "cat\r\ndog\r\n");
  UserDictionaryReader reader(context, "quandry.usr", kSmallBufferSize);
  ASSERT_TRUE(reader.readNext());
  ASSERT_TRUE(reader.readNext());
  EXPECT_EQ(reader.currentWord(), "dog");
  // The words read here lie in an ordered copy of the file, and rewinding goes back to the first
  // of that copy.
  reader.rewindStream();
  ASSERT_TRUE(reader.readNext());
  EXPECT_EQ(reader.currentWord(), "cat");
  reader.closeStream();
  EXPECT_FALSE(reader.hasStream());
  EXPECT_FALSE(reader.readNext());
  char word[kWordBufferSize];
  EXPECT_EQ(firstMatch(reader, word, SearchMode::PatternSearch, "*"), SearchStatus::NoFile);
}

// A word to read and reject, and where that must leave the reader. A negative `expectLength` means
// that it has not moved since the word was read. `words` must be given in file order, shorter
// words first, since lexFileBytes does not sort them.
struct FitsCase {
  const char* name;
  std::vector<std::string> words;
  int startLength;
  char startLetter;
  std::string source;
  bool startsWithLetter;
  // Where the reader stands afterwards: a section, or the end of the file (0).
  int expectLength;
  char expectLetter;
};

class FitsSourceSkipping : public DictionaryReaderTest, public ::testing::WithParamInterface<FitsCase> {};

TEST_P(FitsSourceSkipping, MovesPastSectionsNoWordOfWhichCanFit) {
  const FitsCase& c = GetParam();
  const std::string file = lexFileBytes(c.words);
  writeFile("w.lex", file);
  ReaderPeer reader(context, "w.lex", kSearchBufferSize);
  reader.startAt(c.startLength, c.startLetter);
  ASSERT_TRUE(reader.readNext());
  // Taken after the word is read and before it is tested, so that only a skip made by fitsSource
  // can change it.
  const std::uint64_t after = reader.position();
  std::string marked;
  EXPECT_FALSE(reader.fitsSource(c.source, c.startsWithLetter, marked));
  if (c.expectLength == 0) {
    EXPECT_FALSE(reader.readNext());
  } else if (c.expectLength < 0) {
    EXPECT_EQ(reader.position(), after) << "nothing skipped";
  } else {
    EXPECT_EQ(reader.position(), indexOf(file).at(c.expectLength, c.expectLetter));
    // The skip sets the length itself, as the section's offset lies past the length marks that
    // would otherwise have raised it.
    EXPECT_EQ(reader.length(), c.expectLength);
  }
}

// For "tea" the source letters are a, e and t: after "bat" the next one is 'e', so the 'c' section
// is passed over. For "abba" no letter follows 'c', so the reader moves to the next length at its
// smallest letter, (5, 'a'). After 15 letters there is no next length, and reading ends. When the
// search seeks by a first letter, nothing is skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitsSourceSkipping,
    ::testing::Values(FitsCase{"ToTheNextSourceLetter", {"bat", "cat", "eat", "tea"}, 3, 'b', "tea", false, 3, 'e'},
                      FitsCase{"ToTheNextLength", {"cabs", "abbas"}, 4, 'c', "abba", false, 5, 'a'},
                      FitsCase{"ToTheEndAfterFifteenLetters", {std::string(15, 'c')}, 15, 'c', "abba", false, 0, 0},
                      FitsCase{"NotWhenThePatternBeginsWithALetter", {"bat", "eat"}, 3, 'b', "tea", true, -1, 0}),
    [](const ::testing::TestParamInfo<FitsCase>& info) { return std::string(info.param.name); });

TEST_F(DictionaryReaderTest, FitsSourceMarksTheLettersUsed) {
  writeDictionary("w.lex", {"aba", "abb"});
  ReaderPeer reader(context, "w.lex", kSearchBufferSize);
  reader.startAt(3, 'a');
  std::string marked;
  ASSERT_TRUE(reader.readNext());
  // "aba" takes both a's and the b, so each letter of the source is marked.
  EXPECT_TRUE(reader.fitsSource("aab", false, marked));
  EXPECT_EQ(marked, "###");
  ASSERT_TRUE(reader.readNext());
  // "abb" needs two b's and the source has one, which can be used only once.
  EXPECT_FALSE(reader.fitsSource("aab", false, marked));
}

struct LineCase {
  const char* name;
  std::string content;
  std::vector<std::string> fields;  // word and end marker
};

class UserDictionaryLines : public DictionaryReaderTest, public ::testing::WithParamInterface<LineCase> {};

// Checks the whole field, marker included, against the length the reader reports.
TEST_P(UserDictionaryLines, ReadAsWordsOfAtMostNineteenCharactersInDictionaryOrder) {
  writeFile("quandry.usr", GetParam().content);
  UserReaderPeer reader(context, "quandry.usr", kSmallBufferSize);
  EXPECT_TRUE(reader.isDictionary());
  std::vector<std::string> fields;
  while (reader.readNext()) {
    fields.push_back(reader.field());
    EXPECT_EQ(reader.length() + 1, static_cast<int>(fields.back().size()));
    // Stops the test if the reader never comes to the end of the words.
    ASSERT_LT(fields.size(), 100u);
  }
  EXPECT_EQ(fields, GetParam().fields);
}

// Dictionary order puts shorter words first and drops repeats: "Zebrafish", "qat", "Xu", "qat"
// come out as xu, qat, zebrafish. A line of 26 letters is cut after 19 into two words, and the
// 7-letter rest sorts first. After exactly 19 letters, only the line end is left, which counts as
// an empty line. The strings with an explicit size hold a zero byte, at which a plain literal
// would end.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDictionaryLines,
    ::testing::Values(
        LineCase{"CarriageReturnAndLineFeed", "cat\r\ndog\r\n", {"cat ", "dog "}},
        LineCase{"BareLineFeed", "cat\ndog\n", {"cat ", "dog "}},
        LineCase{"LastLineWithoutEnd", "cat\r\ndog", {"cat ", "dog "}},
        LineCase{"EmptyLinesHoldNoWord", "\r\n\ncat\r\n\r\n", {"cat "}},
        LineCase{"BlankLinesHoldNoWord", " \r\n\t \ncat\r\n   ", {"cat "}},
        LineCase{
            "LinesBeginningWithZeroOrCarriageReturnHoldNoWord", std::string("\0cat\r\n\rdog\r\nemu\r\n", 16), {"emu "}},
        LineCase{"BlankAfterALetterIsAWord", " a\r\n", {" a "}},
        LineCase{"LongLineInPieces", "abcdefghijklmnopqrstuvwxyz\r\n", {"tuvwxyz ", "abcdefghijklmnopqrs "}},
        LineCase{"LineEndAfterNineteenLettersIsNoWord", "abcdefghijklmnopqrs\r\nx\r\n", {"x ", "abcdefghijklmnopqrs "}},
        LineCase{"EditedOutOfOrderAndInCapitals", "Zebrafish\nqat\r\nXu\nqat\n", {"xu ", "qat ", "zebrafish "}},
        LineCase{"CarriageReturnCutsTheLine", "ab\rcd\r\n", {"ab "}},
        LineCase{"BinaryBytes", std::string("ab\0cd\r\n\xff\xfe\r\n", 11), {"ab ", "\xff\xfe "}},
        LineCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Lower-casing, cutting at 19 characters and passing over empty lines still apply in this order,
// but nothing is sorted and the second "qat" is kept.
TEST_F(DictionaryReaderTest, UserDictionaryInFileOrderGivesEachLinesWordAsItLies) {
  writeFile("quandry.usr", "Zebrafish\nqat\r\n\r\nXu\nqat\nabcdefghijklmnopqrstuvwxyz");
  UserReaderPeer reader(context, "quandry.usr", kSmallBufferSize, UserWordOrder::AsInTheFile);
  std::vector<std::string> fields;
  while (reader.readNext() && fields.size() < 100) fields.push_back(reader.field());
  EXPECT_EQ(fields,
            (std::vector<std::string>{"zebrafish ", "qat ", "xu ", "qat ", "abcdefghijklmnopqrs ", "tuvwxyz "}));
}

// A user dictionary has no sections, so its seekSection does nothing and a new search does not go
// back: after "dog" is found, "*" gives only "emu". A caller who wants all the words must rewind
// first.
TEST_F(DictionaryReaderTest, UserDictionarySearchGoesOnWhereTheLastStopped) {
  writeFile("quandry.usr", "cat\r\ndog\r\nemu\r\n");
  UserDictionaryReader reader(context, "quandry.usr", kSmallBufferSize);
  char word[kWordBufferSize];
  ASSERT_EQ(firstMatch(reader, word, SearchMode::PatternSearch, "dog"), SearchStatus::Found);
  EXPECT_STREQ(word, "dog");
  EXPECT_EQ(test_support::runSearch(reader, SearchMode::PatternSearch, "*").words, std::vector<std::string>{"emu"});
}

}  // namespace
}  // namespace quandry

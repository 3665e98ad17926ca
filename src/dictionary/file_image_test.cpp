/*
 * Checks that searches find the same words through a shared image as through a reader's own file
 * buffer, and that an image holds only as much of a file as its kind, index and disk space
 * warrant. Readers given a FileImages get their image from it by name, so the file is read at the
 * first successful acquire and a later change on disk shows only through a new FileImages. The
 * last tests use no images: they drive ByteStream's shared and attached modes directly, and
 * compare counting words in bulk with counting them singly.
 */
#include "dictionary/file_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/word_search.h"
#include "temp_dir.h"

namespace quandry {
namespace {

class FileImageTest : public ::testing::Test {
 protected:
  test_support::TestContext test;
  // Refers into test, so test must be declared before it: members are initialised in declaration
  // order.
  SearchContext& context = test.context;
  test_support::ScopedTempDir dir;
};

TEST_F(FileImageTest, ReadersOfAnImageFindWhatReadersOfTheFileFind) {
  test_support::writeDictionary("words.lex", {"a", "at", "eat", "tea", "tease", "teasel"});
  FileImages images;
  DictionaryReader fromImage(context, "words.lex", images);
  DictionaryReader fromFile(context, "words.lex", kSmallBufferSize);
  ASSERT_NE(fromImage.image(), nullptr);
  for (const char* pattern : {"*", "t*", "?e*", "te?"}) {
    const test_support::SearchRun image =
        test_support::runSearch(fromImage, SearchMode::PatternSearch, pattern, "aest");
    const test_support::SearchRun file = test_support::runSearch(fromFile, SearchMode::PatternSearch, pattern, "aest");
    EXPECT_EQ(image.words, file.words) << pattern;
    EXPECT_EQ(image.end, file.end) << pattern;
  }
}

TEST_F(FileImageTest, ASparseDictionaryIsNotHeldAndItsReadersReadTheFile) {
  test_support::writeDictionary("words.lex", {"a", "at", "eat", "tea", "tease", "teasel"});
  // At 64 MiB the file is above kSmallFile (1 MiB) and below kLargestHeldDictionary (256 MiB), so
  // only the disk space decides: under 32 MiB allocated means not held. inPlace also needs an
  // index that still fits the lengthened file.
  ASSERT_EQ(::truncate("words.lex", 64 << 20), 0);  // holes that no disk space stands behind
  FileImages images;
  OpenResult result = OpenResult::Failed;
  const FileImage* image = images.acquire("words.lex", result);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->inPlace());
  EXPECT_LE(image->size(), kIndexBytes) << "no more than the index is held";
  DictionaryReader fromImages(context, "words.lex", images);
  DictionaryReader fromFile(context, "words.lex", kSmallBufferSize);
  EXPECT_TRUE(fromImages.hasStream());
  // No image together with a stream shows that the reader fell back to the file itself.
  EXPECT_EQ(fromImages.image(), nullptr);
  for (const char* pattern : {"*", "t*", "?e*"}) {
    const test_support::SearchRun held = test_support::runSearch(fromImages, SearchMode::PatternSearch, pattern);
    const test_support::SearchRun file = test_support::runSearch(fromFile, SearchMode::PatternSearch, pattern);
    EXPECT_EQ(held.words, file.words) << pattern;
    EXPECT_EQ(held.end, file.end) << pattern;
  }
}

TEST_F(FileImageTest, AFileIsReadOnceAndItsReadersShareIt) {
  test_support::writeDictionary("words.lex", {"at"});
  FileImages images;
  DictionaryReader first(context, "words.lex", images);
  // Rewritten between the two readers: the second must still see "at", because acquire finds the
  // name in its map and never opens the file again.
  test_support::writeDictionary("words.lex", {"eat"});
  DictionaryReader second(context, "words.lex", images);
  EXPECT_EQ(first.image(), second.image());
  EXPECT_EQ(test_support::runSearch(second, SearchMode::PatternSearch, "*").words, (std::vector<std::string>{"at"}));
  FileImages later;
  DictionaryReader third(context, "words.lex", later);
  EXPECT_EQ(test_support::runSearch(third, SearchMode::PatternSearch, "*").words, (std::vector<std::string>{"eat"}));
}

TEST_F(FileImageTest, ReadersOfImagesCountAndTheSixteenthHasNoFile) {
  test_support::writeDictionary("words.lex", {"at"});
  FileImages images;
  std::vector<std::unique_ptr<DictionaryReader>> readers;
  // Readers over images use up places in the context although they share one image; they are kept
  // on the heap so that one can be released below.
  for (int i = 0; i < kMaxOpenReaders; ++i)
    readers.push_back(std::make_unique<DictionaryReader>(context, "words.lex", images));
  EXPECT_EQ(context.openReaders, kMaxOpenReaders);
  {
    DictionaryReader sixteenth(context, "words.lex", images);
    EXPECT_FALSE(sixteenth.hasStream());
    char word[kWordBufferSize];
    EXPECT_EQ(WordSearch(sixteenth, WordQuery{SearchMode::PatternSearch, "*", "", 0, 0}).next(word),
              SearchStatus::NoFile);
  }
  // Destroying one reader gives its place back, so the next one gets a stream.
  readers.pop_back();
  DictionaryReader again(context, "words.lex", images);
  EXPECT_TRUE(again.hasStream());
}

TEST_F(FileImageTest, AMissingFileHasNoImageAndIsTriedAgain) {
  FileImages images;
  // Starts as the opposite of what is expected, so the check below proves that acquire wrote it.
  OpenResult result = OpenResult::Opened;
  EXPECT_EQ(images.acquire("missing.lex", result), nullptr);
  EXPECT_EQ(result, OpenResult::Failed);
  // A failed load puts nothing in the map, so the same FileImages opens the file afresh once it
  // exists.
  test_support::writeDictionary("missing.lex", {"at"});
  EXPECT_NE(images.acquire("missing.lex", result), nullptr);
  EXPECT_EQ(result, OpenResult::Opened);
}

TEST_F(FileImageTest, AShortFileIsNoDictionaryAndHasNoWordTable) {
  // 100 bytes are less than an index. The file opens and its reader has a stream, but load refuses
  // it as a dictionary whatever the bytes say, and words() then returns nullptr without decoding.
  test_support::writeFile("short.lex", std::string(100, '\x18'));
  FileImages images;
  DictionaryReader reader(context, "short.lex", images);
  ASSERT_TRUE(reader.hasStream());
  EXPECT_FALSE(reader.isDictionary());
  EXPECT_EQ(reader.image()->words(), nullptr);
}

struct ImageSizeCase {
  const char* name;
  std::string bytes;
  ImageKind kind;
  // Bytes the image must hold, which may be fewer than the file has.
  std::size_t imageSize;
  bool dictionary;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const ImageSizeCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface rather than TestWithParam, because FileImageTest already derives from Test
// and a second Test base would be ambiguous.
class FileImageSizeTest : public FileImageTest, public ::testing::WithParamInterface<ImageSizeCase> {};

TEST_P(FileImageSizeTest, ReadsWholeOnlyWhatCanBeADictionaryOrIsText) {
  const ImageSizeCase& c = GetParam();
  test_support::writeFile("file", c.bytes);
  OpenResult result = OpenResult::Failed;
  const std::unique_ptr<FileImage> image = FileImage::load("file", result, c.kind);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), c.imageSize);
  EXPECT_EQ(image->isDictionary(), c.dictionary);
  // What is held must be the file's own beginning. For text this works only because the words are
  // already in order, so ordering them changes nothing.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->data()), image->size()), c.bytes.substr(0, c.imageSize));
}

// The index part does not fit the file, so of these 101,560 bytes only the first 1,560 are kept.
const std::string kJunk = std::string(1560, '\x07') + std::string(100000, 'j');

// Words already in order, as many as make a file far longer than an index.
std::string orderedText() {
  // 26 * 26 * 26 words of four bytes, newline included, make 70,304 bytes. That must stay under
  // kSmallFile: a larger text in order is left in place and its image holds nothing.
  std::string text;
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      for (char c = 'a'; c <= 'z'; ++c) text += std::string{a, b, c} + "\n";
    }
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileImageSizeTest,
    ::testing::Values(ImageSizeCase{"EmptyFile", "", ImageKind::Dictionary, 0, false},
                      ImageSizeCase{"OneByte", "x", ImageKind::Dictionary, 1, false},
                      ImageSizeCase{"JunkKeepsOnlyItsIndex", kJunk, ImageKind::Dictionary, 1560, false},
                      ImageSizeCase{"TextIsReadWhole", orderedText(), ImageKind::Text, orderedText().size(), false},
                      ImageSizeCase{"EmptyTextFile", "", ImageKind::Text, 0, false},
                      ImageSizeCase{"Dictionary", test_support::lexFileBytes({"an", "at"}), ImageKind::Dictionary,
                                    test_support::lexFileBytes({"an", "at"}).size(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// A shared stream reads its owner's open file through a buffer of its own,
// no further than it was told, and leaves the file open for its owner.
TEST(ByteStreamShareTest, ReadsTheOwnersFileUpToItsEndAndLeavesItOpen) {
  test_support::ScopedTempDir dir;
  std::string bytes;
  // Each byte equals its offset, so a value read tells where it came from.
  for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<char>(i));
  test_support::writeFile("bytes", bytes);
  ByteStream owner;
  ASSERT_EQ(owner.open("bytes", 16), OpenResult::Opened);
  {
    ByteStream shared;
    shared.share(owner, 16, 60);
    EXPECT_EQ(shared.size(), 60u);
    shared.seek(50);
    std::uint8_t out[32];
    // From 50 to the end at 60 there are ten bytes, the last being 59, although the file goes on
    // to 99.
    EXPECT_EQ(shared.read(out, sizeof out), 10u) << "no byte past the end it was given";
    EXPECT_EQ(out[9], 59);
    EXPECT_EQ(shared.copyAt(58, out, 8), 2u);
    EXPECT_EQ(out[1], 59);
  }
  // The shared stream has been destroyed by now, which must not have closed the file.
  owner.seek(90);
  EXPECT_EQ(owner.get(), 90) << "the owner's file is still open";
  std::uint8_t out[8];
  EXPECT_EQ(owner.copyAt(97, out, 8), 3u);
  EXPECT_EQ(out[2], 99);
  EXPECT_EQ(owner.get(), 91) << "copying leaves the reading where it was";
  // Copying near the end of memory is cut short just as it is for a file: offsets 98 and 99
  // remain.
  ByteStream attached;
  attached.attach(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  EXPECT_EQ(attached.copyAt(98, out, 8), 2u);
  EXPECT_EQ(out[0], 98);
}

TEST(ByteStreamAttachTest, ReadsSeeksAndTellsAsAnOpenFileWould) {
  const std::uint8_t bytes[] = {10, 20, 30, 40};
  ByteStream stream;
  stream.attach(bytes, sizeof bytes);
  EXPECT_TRUE(stream.isOpen());
  EXPECT_EQ(stream.get(), 10);
  stream.seek(3);
  EXPECT_EQ(stream.get(), 40);
  EXPECT_EQ(stream.get(), -1);
  // Seeking past the end is allowed and keeps the position; only reading there gives -1, and a
  // later seek back makes the bytes readable again.
  stream.seek(9);
  EXPECT_EQ(stream.tell(), 9u) << "past the end, as a file's position would be";
  EXPECT_EQ(stream.get(), -1);
  stream.seek(1);
  std::uint8_t out[8];
  EXPECT_EQ(stream.read(out, sizeof out), 3u);
  EXPECT_EQ(out[0], 20);
  stream.seek(0);
  stream.seekToEnd();
  EXPECT_EQ(stream.tell(), 4u);
  stream.close();
  EXPECT_FALSE(stream.isOpen());
}

// A run of words covers the counter values from counterBefore up to, but not including,
// counterBefore + words, wrapping at 65536. A poll is due if one of them is a multiple of the
// interval, or is zero when the interval is zero.
struct PollCase {
  const char* name;
  std::uint16_t counterBefore;
  std::uint32_t words;
  std::uint16_t interval;
  bool polled;
  std::uint16_t counterAfter;
};

class CandidatesAbortTest : public ::testing::TestWithParam<PollCase> {};

// Counting words at once polls exactly when counting them one by one would.
TEST_P(CandidatesAbortTest, PollsWhenACountOfTheWordsIsDue) {
  const PollCase& c = GetParam();
  test_support::TestContext atOnce(1);  // says stop at its first poll
  atOnce.context.poll.pollCounter = c.counterBefore;
  // As the first poll already says stop, a true result means that a poll took place.
  EXPECT_EQ(candidatesAbort(atOnce.context, c.words, c.interval), c.polled);
  EXPECT_EQ(atOnce.context.poll.pollCounter, c.counterAfter);
  bool oneByOne = false;
  test_support::TestContext again(1);
  again.context.poll.pollCounter = c.counterBefore;
  // The call stands left of || so that it still runs, and counts its word, after an earlier one
  // has returned true.
  for (std::uint32_t i = 0; i < c.words; ++i) oneByOne = candidateAborts(again.context, c.interval) || oneByOne;
  EXPECT_EQ(oneByOne, c.polled);
}

// From 201, 199 words use the values 201 to 399 and miss 400, while 200 words reach it. From
// 65530, ten words use 65530 to 65535 and then 0 to 3, so the poll falls on 0 and the counter ends
// at 4.
INSTANTIATE_TEST_SUITE_P(Cases, CandidatesAbortTest,
                         ::testing::Values(PollCase{"NoWords", 200, 0, 200, false, 200},
                                           PollCase{"StartsOnAMultiple", 400, 1, 200, true, 401},
                                           PollCase{"EndsJustBeforeOne", 201, 199, 200, false, 400},
                                           PollCase{"ReachesOne", 201, 200, 200, true, 401},
                                           PollCase{"AsManyAsTheInterval", 1, 200, 200, true, 201},
                                           PollCase{"WrapsToZero", 65530, 10, 200, true, 4},
                                           PollCase{"ZeroIntervalAtZero", 65535, 2, 0, true, 1},
                                           PollCase{"ZeroIntervalElsewhere", 5, 100, 0, false, 105}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quandry

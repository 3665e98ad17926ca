/*
 * Checks the splitting of lines, the word read from a line, and the finder and writer that
 * together put a new word into a file. The placing cases build a file in memory, send it through
 * WordPlaceFinder in pieces, and give the resulting place to a LinesWithWordWriter that reads the
 * same pieces again. The output must be the same for each piece size and line end tried. Separate
 * tests cover found on its own, a line too long to be held, and a write that fails.
 */
#include "userdict/user_dictionary_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "userdict/user_dictionary_test_support.h"

namespace quandry {
namespace {

using test_support::PrintTo;
using Lines = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

class SplitUserLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitUserLinesTest, GivesEachLineWithoutItsEnd) {
  EXPECT_EQ(splitUserLines(GetParam().bytes), GetParam().lines);
}

// Strings with a zero byte are built with their length, as a plain literal would stop at that
// byte: the 6 bytes are a, b, zero, c, carriage return and line feed. Only one carriage return
// belongs to a line's end, so ab\r\r\n leaves ab\r.
INSTANTIATE_TEST_SUITE_P(
    Files, SplitUserLinesTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "ab\r\nabc\r\n", {"ab", "abc"}},
                      SplitCase{"BareLineFeeds", "ab\nabc\n", {"ab", "abc"}},
                      SplitCase{"MixedEnds", "ab\nabc\r\ncat\n", {"ab", "abc", "cat"}},
                      SplitCase{"LastLineWithoutEnd", "ab\r\nants", {"ab", "ants"}},
                      SplitCase{"LastLineEndedByCarriageReturnOnly", "ab\r\nants\r", {"ab", "ants"}},
                      SplitCase{"EmptyLinesKept", "ab\r\n\r\n\ncat\r\n", {"ab", "", "", "cat"}},
                      SplitCase{"InnerCarriageReturnKept", "ab\rcd\r\n", {"ab\rcd"}},
                      SplitCase{"DoubledCarriageReturnKeepsOne", "ab\r\r\n", {"ab\r"}},
                      SplitCase{"LongLineWhole", "abcdefghijklmnopqrstuvwxyz\r\n", {"abcdefghijklmnopqrstuvwxyz"}},
                      SplitCase{"ZeroByteKept", std::string("ab\0c\r\n", 6), {std::string("ab\0c", 4)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineWordCase {
  const char* name;
  std::string line;
  std::string word;
};

class LineWordTest : public ::testing::TestWithParam<LineWordCase> {};

TEST_P(LineWordTest, IsWhatASearchReadsFromTheLine) { EXPECT_EQ(lineWord(GetParam().line), GetParam().word); }

// The long line has 26 letters, and its word is the first 19 of them, a to s.
INSTANTIATE_TEST_SUITE_P(Lines, LineWordTest,
                         ::testing::Values(LineWordCase{"Plain", "cat", "cat"}, LineWordCase{"Empty", "", ""},
                                           LineWordCase{"CutAtCarriageReturn", "ab\rcd", "ab"},
                                           LineWordCase{"CutAtZeroByte", std::string("ab\0c", 4), "ab"},
                                           LineWordCase{"LowerCased", "QaT", "qat"},
                                           LineWordCase{"LongLineGivesNineteen", "abcdefghijklmnopqrstuvwxyz",
                                                        "abcdefghijklmnopqrs"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
  const char* name;
  Lines lines;
  const char* word;
  Lines result;
};

// The file as the lines joined with `end`, through the finder and the writer
// in pieces of `piece` bytes.
std::string writtenWithWord(const Lines& lines, const char* word, const char* end, std::size_t piece) {
  std::string file;
  for (const std::string& line : lines) file.append(line).append(end);
  const auto inPieces = [&file, piece](const std::function<void(std::string_view)>& take) {
    // substr shortens the last piece to what is left. An empty file gives no piece at all, so
    // there the word is written by finish.
    for (std::size_t at = 0; at < file.size(); at += piece) take(std::string_view(file).substr(at, piece));
  };
  WordPlaceFinder finder(word);
  inPieces([&finder](std::string_view bytes) { finder.take(bytes); });
  std::string written;
  std::size_t writes = 0;
  // place is asked only after the finder has had every piece, because asking ends the last line
  // and settles the answer.
  LinesWithWordWriter writer(word, finder.place(), [&](std::string_view text) {
    written.append(text);
    ++writes;
    return true;
  });
  inPieces([&writer](std::string_view bytes) { EXPECT_TRUE(writer.take(bytes)); });
  EXPECT_TRUE(writer.finish());
  // The lines here are far shorter than the length at which the writer splits one, so each goes
  // out in a single write even when it arrived byte by byte. The extra write is the word.
  EXPECT_EQ(writes, lines.size() + 1) << "a write a line";
  // The words of the cases are not in their lines, so a true here would mean a false match.
  EXPECT_FALSE(finder.found());
  return written;
}

class LinesWithWordTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LinesWithWordTest, PutsTheWordByLengthThenCharacterCode) {
  std::string expected;
  // The expected text has CR LF throughout, also for the runs that feed in bare line feeds.
  for (const std::string& line : GetParam().result) expected.append(line).append("\r\n");
  for (const char* end : {"\r\n", "\n"}) {
    // Pieces of 1 byte part each carriage return from its line feed, pieces of 3 cut the lines at
    // shifting points, and 1000 takes each of these files in one piece.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
      EXPECT_EQ(writtenWithWord(GetParam().lines, GetParam().word, end, piece), expected)
          << "pieces of " << piece << (end[0] == '\n' ? ", line feeds" : "");
    }
  }
}

const Lines kSample = {"ab", "abc", "cat", "ants"};

// Lines without a word do not move the place: with "", ab, "" and the word cd, ab is earlier and
// nothing later follows, so cd goes last, after the empty line. In zebrafish, qat, xu the first is
// longer than kwyjibo, but the two shorter words below it move the place to the end. The line
// ab\rzz counts as ab, so ac goes between it and abc.
INSTANTIATE_TEST_SUITE_P(
    Words, LinesWithWordTest,
    ::testing::Values(PlaceCase{"AmongItsLength", kSample, "cab", {"ab", "abc", "cab", "cat", "ants"}},
                      PlaceCase{"LongestGoesLast", kSample, "zzzzz", {"ab", "abc", "cat", "ants", "zzzzz"}},
                      PlaceCase{"ShortestGoesFirst", kSample, "a", {"a", "ab", "abc", "cat", "ants"}},
                      PlaceCase{"LastOfItsLength", kSample, "dog", {"ab", "abc", "cat", "dog", "ants"}},
                      PlaceCase{"IntoNothing", {}, "cab", {"cab"}},
                      PlaceCase{"BeforeALongLineKeptWhole",
                                {"ab", "abcdefghijklmnopqrstuvwxyz", "cat"},
                                "abc",
                                {"ab", "abc", "abcdefghijklmnopqrstuvwxyz", "cat"}},
                      PlaceCase{"EmptyLinesStayWhereTheyAre", {"", "ab", ""}, "cd", {"", "ab", "", "cd"}},
                      PlaceCase{"LinesWithoutAWordPlaceNothing",
                                {"   ", std::string("\0zz", 3), "\rzz", "ab"},
                                "a",
                                {"   ", std::string("\0zz", 3), "\rzz", "a", "ab"}},
                      PlaceCase{"OutOfOrderFileKeepsItsLinesAndGetsItAfterTheLastEarlierWord",
                                {"cat", "ab", "dog"},
                                "bee",
                                {"cat", "ab", "bee", "dog"}},
                      PlaceCase{"LongerWordsFirstPutItLast",
                                {"zebrafish", "qat", "xu"},
                                "kwyjibo",
                                {"zebrafish", "qat", "xu", "kwyjibo"}},
                      PlaceCase{"CapitalsCompareAsLowerCase", {"Ab", "CAT", "Dog"}, "cow", {"Ab", "CAT", "cow", "Dog"}},
                      PlaceCase{"ComparesTheWordAsASearchReadsIt", {"ab\rzz", "abc"}, "ac", {"ab\rzz", "ac", "abc"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordPlaceFinderTest, FindsALineWhoseWordIsTheWord) {
  // The files match through a plain line, capitals, a last line without an end, text after a
  // carriage return, and a last line ended by a carriage return alone. found ends an open last
  // line itself, so place need not be asked first.
  for (const char* file : {"ab\r\ncat\r\n", "CAT\n", "cat", "cat\rzz\n", "ab\ncat\r"}) {
    WordPlaceFinder finder("cat");
    finder.take(file);
    EXPECT_TRUE(finder.found()) << file;
  }
  WordPlaceFinder finder("cat");
  // None of these is the word: cats is longer, ca is shorter, and c at has a space inside.
  finder.take("cats\r\nca\r\nc at\r\n");
  EXPECT_FALSE(finder.found());
}

TEST(LinesWithWordWriterTest, ALongLineIsCopiedWholeInPartsAndKeepsItsEnd) {
  std::string line(200000, 'x');
  // This is the last byte of the 32nd piece of 4096, so it ends a take but not the line, and the
  // writer must not drop it as part of a line end.
  line[131071] = '\r';  // inside the line: kept
  std::string written;
  LinesWithWordWriter writer("a", 0, [&](std::string_view text) {
    // The 17th piece brings the held text to 69632 bytes, past the limit of 65536, so 69631 go out
    // and one stays behind. That is the largest write here.
    EXPECT_LE(text.size(), std::size_t{1} << 17) << "no line held whole";
    written.append(text);
    return true;
  });
  for (std::size_t at = 0; at < line.size(); at += 4096)
    EXPECT_TRUE(writer.take(std::string_view(line).substr(at, 4096)));
  // The long line's end comes in a piece of its own, after parts of the line are already written.
  // The b that follows has only a carriage return, which finish replaces with CR LF.
  EXPECT_TRUE(writer.take("\r\nb\r"));
  EXPECT_TRUE(writer.finish());
  EXPECT_EQ(written, "a\r\n" + line + "\r\nb\r\n");
}

TEST(LinesWithWordWriterTest, AFailedWriteStopsTheCopy) {
  int writes = 0;
  // The first write, ab, succeeds. Place 1 makes the word the second write, which fails; the count
  // stays at 2 because neither the rest of take nor finish calls the function again.
  LinesWithWordWriter writer("cab", 1, [&](std::string_view) { return ++writes < 2; });
  EXPECT_FALSE(writer.take("ab\r\ncat\r\ndog\r\n"));
  EXPECT_FALSE(writer.finish());
  EXPECT_EQ(writes, 2);
}

}  // namespace
}  // namespace quandry

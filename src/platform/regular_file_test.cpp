/*
 * Checks that FIFOs, directories and devices are refused without blocking and with the right
 * errno, and that regular files open, truncate, append and read in pieces as asked. The
 * parameterized suite runs the same refusals over each kind of special file; the other tests make
 * their own files in a temporary directory.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "hang_guard.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::readFile;
using test_support::writeFile;

struct SpecialCase {
  const char* name;
  const char* path;  // made by `make` in a fresh directory
  void (*make)();
  int error;
};

// googletest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

void makeFifo() { ASSERT_EQ(::mkfifo("special", 0644), 0); }
void makeDirectory() { ASSERT_EQ(::mkdir("special", 0755), 0); }
void nothing() {}

class RefusesSpecialFiles : public ::testing::TestWithParam<SpecialCase> {
 protected:
  test_support::ScopedTempDir dir_;
};

TEST_P(RefusesSpecialFiles, AtOnceForEveryMode) {
  const SpecialCase& c = GetParam();
  c.make();
  const test_support::HangGuard guard;
  // The modes cover reading, creating with truncation, appending and updating, since the refusal
  // may come from open itself or from the type check after it.
  for (const char* mode : {"rb", "wb", "ab", "r+b"}) {
    errno = 0;
    EXPECT_EQ(openRegularStream(c.path, mode), nullptr) << mode;
    // A FIFO without a reader refuses a writer before the type is known.
    if (std::string(mode) == "rb" || c.make != makeFifo) {
      // A directory opened with "rb" gets past open and is refused by the type check; with "wb"
      // open itself gives EISDIR. Both must report the same error.
      EXPECT_EQ(errno, c.error) << mode;
    }
  }
  EXPECT_EQ(openRegularFile(c.path, O_RDONLY), -1);
  errno = 0;
  // Stays false only if the taker is never called for a refused file.
  bool taken = false;
  EXPECT_FALSE(readRegularFileInPieces(c.path, [&taken](std::string_view) { return taken = true; }));
  EXPECT_EQ(errno, c.error);
  EXPECT_FALSE(taken);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusesSpecialFiles,
                         ::testing::Values(SpecialCase{"Fifo", "special", makeFifo, EINVAL},
                                           SpecialCase{"Directory", "special", makeDirectory, EISDIR},
                                           SpecialCase{"CharacterDevice", "/dev/null", nothing, EINVAL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegularFileTest, AFifoWithAReaderIsNotWrittenOrEmptied) {
  test_support::ScopedTempDir dir;
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  // Without O_NONBLOCK this open would wait for a writer. With a reader present, the write-only
  // open below succeeds, so the refusal must come from the type check, with EINVAL.
  const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const test_support::HangGuard guard;
  errno = 0;
  EXPECT_EQ(openRegularStream("fifo", "wb"), nullptr);
  EXPECT_EQ(errno, EINVAL);
  ::close(reader);
}

TEST(RegularFileTest, ARegularFileIsOpenedBlockingAndTruncatedOnlyWhenAsked) {
  test_support::ScopedTempDir dir;
  writeFile("words", "abc");
  const int fd = openRegularFile("words", O_RDONLY);
  ASSERT_GE(fd, 0);
  // The open uses O_NONBLOCK only to avoid waiting; the flag must be gone from the descriptor
  // handed back.
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  ::close(fd);

  std::FILE* appended = openRegularStream("words", "ab");
  ASSERT_NE(appended, nullptr);
  std::fputs("d", appended);
  std::fclose(appended);
  EXPECT_EQ(readFile("words"), "abcd");

  std::FILE* emptied = openRegularStream("words", "wb");
  ASSERT_NE(emptied, nullptr);
  std::fputs("x", emptied);
  std::fclose(emptied);
  EXPECT_EQ(readFile("words"), "x");

  std::FILE* created = openRegularStream("new", "wb");
  ASSERT_NE(created, nullptr);
  std::fclose(created);
  EXPECT_EQ(readFile("new"), "");
  errno = 0;
  EXPECT_EQ(openRegularStream("missing", "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST(RegularFileTest, AFileIsReadInPiecesInOrderUntilTheTakerStops) {
  const test_support::ScopedTempDir dir;
  std::string bytes;
  // The lines are counting numbers, so a lost, repeated or misplaced piece would change the text.
  for (int i = 0; bytes.size() < 200'000; ++i) bytes += std::to_string(i) + '\n';
  writeFile("pieces", bytes);
  std::vector<std::size_t> sizes;
  std::string read;
  EXPECT_TRUE(readRegularFileInPieces("pieces", [&](std::string_view piece) {
    sizes.push_back(piece.size());
    read.append(piece);
    return true;
  }));
  EXPECT_EQ(read, bytes);
  // Just over 200000 bytes at no more than 65536 a piece needs at least four pieces.
  EXPECT_GT(sizes.size(), 3u);
  EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), std::size_t{1} << 16);

  int pieces = 0;
  // The first call returns 1 < 2, true, and the second 2 < 2, false. Reading stops there though
  // more pieces remain, and the stop is reported as false.
  EXPECT_FALSE(readRegularFileInPieces("pieces", [&pieces](std::string_view) { return ++pieces < 2; }));
  EXPECT_EQ(pieces, 2);
  errno = 0;
  EXPECT_FALSE(readRegularFileInPieces("missing", [](std::string_view) { return true; }));
  EXPECT_EQ(errno, ENOENT);
}

TEST(RegularFileTest, FailureTextNamesWhatIsNotARegularFile) {
  EXPECT_STREQ(openFailureText(EINVAL), "not a regular file");
  EXPECT_STREQ(openFailureText(ENOENT), std::strerror(ENOENT));
}

}  // namespace
}  // namespace quandry

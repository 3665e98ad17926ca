/*
 * Checks OutputBuffer against real pipes, each drained by a second thread because a write to a
 * full pipe blocks until someone reads. One test compares a mix of small and large texts byte for
 * byte, the other watches the pipe's capacity. In both, the buffer goes out of scope before the
 * write end is closed, as its destructor still flushes.
 */
#include "cli_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace quandry::cli {
namespace {

/// Everything written to the buffer, read back from the pipe behind it.
std::string throughPipe(const auto& writeInto) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  std::string read;
  std::thread reader([&] {
    char block[4096];
    // Ends when read returns 0, which needs the write end closed.
    for (ssize_t got; (got = ::read(ends[0], block, sizeof block)) > 0;)
      read.append(block, static_cast<std::size_t>(got));
  });
  {
    OutputBuffer out(ends[1]);
    writeInto(out);
    EXPECT_TRUE(out.flush());
  }
  ::close(ends[1]);
  // Only after the join is the string complete.
  reader.join();
  ::close(ends[0]);
  return read;
}

TEST(OutputBufferTest, LinesAndLargeTextsArriveWholeAndInOrder) {
  // Large texts go out as they are, after what the buffer holds; small ones are gathered.
  const std::string large(300 * 1024, 'x');
  // Exactly the buffer's capacity, the smallest text that write sends on without gathering it.
  const std::string justLarge(64 * 1024, 'y');
  std::string expected;
  const std::string read = throughPipe([&](OutputBuffer& out) {
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 5000; ++i) {
        const std::string line = "line " + std::to_string(round) + " " + std::to_string(i);
        out.line(line);
        expected += line + "\n";
      }
      out.write(large);
      out.write(justLarge);
      out.write("tail");
      expected += large + justLarge + "tail";
    }
  });
  EXPECT_EQ(read.size(), expected.size());
  EXPECT_TRUE(read == expected);
}

TEST(OutputBufferTest, AFullBufferIntoAPipeWidensThePipe) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const int before = ::fcntl(ends[1], F_GETPIPE_SZ);
  {
    OutputBuffer out(ends[1]);
    out.write(std::string(before / 2, 'z'));
    EXPECT_EQ(::fcntl(ends[1], F_GETPIPE_SZ), before) << "a small output leaves the pipe as it is";
    std::string drained(before, '\0');
    std::thread reader([&] {
      std::size_t total = 0;
      while (total < static_cast<std::size_t>(before) * 4) {
        const ssize_t got = ::read(ends[0], drained.data(), drained.size());
        if (got > 0) total += static_cast<std::size_t>(got);
      }
    });
    // With the first before / 2 this makes before * 4 bytes, just what the reader waits for.
    out.write(std::string(before * 4 - before / 2, 'z'));
    reader.join();
  }
  EXPECT_GT(::fcntl(ends[1], F_GETPIPE_SZ), before);
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace quandry::cli

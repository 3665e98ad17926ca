// build, dump and check, run as the built program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "hang_guard.h"
#include "named_case.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::CliResult;
using test_support::PrintTo;
using test_support::readFile;
using test_support::runQuandryCli;
using test_support::writeFile;
using Lines = std::vector<std::string>;

const std::string kMixedList = std::string(QUANDRY_FIXTURES) + "/mixed_word_list.txt";

// Ends every line with a line feed, the last one too, as dump prints them; no lines give an empty
// string.
std::string joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Each test gets a directory of its own, which the counts taken by filesHere depend on.
class LexCommandsTest : public ::testing::Test {
 protected:
  test_support::ScopedTempDir dir_;
};

// The tally is looked for as a part of standard error, while words must be the whole output of
// dump; its size is also the count expected from check.
struct BuildCase {
  const char* name;
  std::vector<std::string> options;
  Lines words;
  const char* tally;
};

class BuildThenDump : public LexCommandsTest, public ::testing::WithParamInterface<BuildCase> {};

// Takes one word list through build, dump and check, so the file is judged by two other commands
// rather than by its bytes. No output name is given, which makes master.lex the result. The list
// is appended after the options, so an option that takes a value finds it right behind itself.
TEST_P(BuildThenDump, GivesTheKeptWordsInDictionaryOrder) {
  std::vector<std::string> build = {"build"};
  build.insert(build.end(), GetParam().options.begin(), GetParam().options.end());
  build.push_back(kMixedList);
  const CliResult built = runQuandryCli(build);
  EXPECT_EQ(built.exitStatus, 0) << built.err;
  EXPECT_EQ(built.out, "");
  EXPECT_NE(built.err.find(GetParam().tally), std::string::npos) << built.err;

  const CliResult dumped = runQuandryCli({"dump", "master.lex"});
  EXPECT_EQ(dumped.exitStatus, 0) << dumped.err;
  EXPECT_EQ(dumped.out, joined(GetParam().words));

  const CliResult checked = runQuandryCli({"check", "master.lex"});
  EXPECT_EQ(checked.exitStatus, 0) << checked.err;
  EXPECT_EQ(checked.out, "master.lex: sound, " + std::to_string(GetParam().words.size()) + " words\n");
}

// The fixture has 14 entries, and kept plus skipped comes to 14 in each case. Keeping capitals
// moves two entries: one becomes the new word i, the other repeats a word already there, so the
// repeated count rises from 1 to 2. Allowing only a and i as one-letter words drops b; i is still
// absent, being skipped for its capital first.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildThenDump,
    ::testing::Values(
        BuildCase{"Plain",
                  {},
                  {"a", "b", "ox", "dog", "apple", "zebra", "extraordinarily"},
                  "7 words kept, 7 skipped (2 with capitals, 3 with other characters, 1 longer than 15 letters, "
                  "0 one-letter words, 1 repeated, 0 with no score from 0 to 100)"},
        BuildCase{"KeepCapitals",
                  {"--keep-capitals"},
                  {"a", "b", "i", "ox", "dog", "apple", "zebra", "extraordinarily"},
                  "8 words kept, 6 skipped (0 with capitals, 3 with other characters, 1 longer than 15 letters, "
                  "0 one-letter words, 2 repeated, 0 with no score from 0 to 100)"},
        BuildCase{"OneLetterWords",
                  {"--one-letter-words", "ai"},
                  {"a", "ox", "dog", "apple", "zebra", "extraordinarily"},
                  "6 words kept, 8 skipped (2 with capitals, 3 with other characters, 1 longer than 15 letters, "
                  "1 one-letter words, 1 repeated, 0 with no score from 0 to 100)"}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

// The operand - stands for standard input and can be mixed with named lists. The word an is in
// both, once with CR LF and once with LF, and must come out once.
TEST_F(LexCommandsTest, BuildReadsStandardInputAndSeveralLists) {
  writeFile("more.txt", "cat\nan\n");
  const CliResult built = runQuandryCli({"build", "-o", "mine.lex", "-", "more.txt"}, "ten\r\nat\r\nan\r\n");
  EXPECT_EQ(built.exitStatus, 0) << built.err;
  EXPECT_EQ(runQuandryCli({"dump", "mine.lex"}).out, "an\nat\ncat\nten\n");
}

// With -C the command's own file names are taken from the new directory: the list is found in sub
// and master.lex is written there. A directory that does not exist ends with status 2 before
// anything is dumped.
TEST_F(LexCommandsTest, WorkDirectoryOption) {
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  writeFile("sub/list.txt", "ten\nan\n");
  const CliResult built = runQuandryCli({"-C", "sub", "build", "list.txt"});
  EXPECT_EQ(built.exitStatus, 0) << built.err;
  EXPECT_EQ(runQuandryCli({"dump", "sub/master.lex"}).out, "an\nten\n");
  EXPECT_EQ(runQuandryCli({"-C", "nowhere", "dump", "master.lex"}).exitStatus, 2);
}

// Counts the entries of the current directory, subdirectories included; directory_iterator leaves
// out . and .. by itself. A temporary file left behind by build shows up here as one too many.
std::size_t filesHere() {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()));
}

// The refusal must leave the bytes of the old file as they were and nothing beside it, hence the
// count of one.
TEST_F(LexCommandsTest, BuildRefusesToReplaceAFileWithoutForce) {
  ASSERT_EQ(runQuandryCli({"build", "-"}, "cat\ndog\n").exitStatus, 0);
  const std::string before = readFile("master.lex");
  const CliResult again = runQuandryCli({"build", "-"}, "ant\n");
  EXPECT_EQ(again.exitStatus, 2);
  EXPECT_EQ(again.err, "quandry-cli: master.lex already exists; give --force to replace it\n");
  EXPECT_EQ(readFile("master.lex"), before);
  EXPECT_EQ(filesHere(), 1u);
}

// Also runs both spellings of the output option, -o NAME and --output=NAME. That cat and dog are
// gone shows that the new list replaces the old one and is not merged into it.
TEST_F(LexCommandsTest, BuildWithForceReplacesTheFileWhole) {
  ASSERT_EQ(runQuandryCli({"build", "-o", "mine.lex", "-"}, "cat\ndog\n").exitStatus, 0);
  const CliResult again = runQuandryCli({"build", "--force", "--output=mine.lex", "-"}, "ant\nbee\n");
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  EXPECT_EQ(runQuandryCli({"dump", "mine.lex"}).out, "ant\nbee\n");
  EXPECT_EQ(filesHere(), 1u) << "no temporary file is left";
}

// Needs --force (-f), or the existing file would be refused before anything was written. The old
// dictionary must outlive the failure, so the new one cannot be written straight over it.
TEST_F(LexCommandsTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  ASSERT_EQ(runQuandryCli({"build", "-"}, "cat\ndog\n").exitStatus, 0);
  const std::string before = readFile("master.lex");
  std::string many;
  // All 17,576 three-letter words in order, the first letter changing every 676: i = 27 gives
  // "abb". Of the 4096 bytes allowed, the index takes 1560, which leaves less than a byte for each
  // word.
  for (int i = 0; i < 26 * 26 * 26; ++i) {
    many += static_cast<char>('a' + i / 676);
    many += static_cast<char>('a' + i / 26 % 26);
    many += static_cast<char>('a' + i % 26);
    many += '\n';
  }
  test_support::CliLimits limits;
  limits.fileSizeBytes = 4096;  // as a disk that fills up part way
  const CliResult failed = runQuandryCli({"build", "-f", "-"}, many, 0, limits);
  EXPECT_EQ(failed.exitStatus, 2);
  // The text is that of EFBIG: the write must come back as an error which the program reports, not
  // end the process by a signal.
  EXPECT_EQ(failed.err, "quandry-cli: cannot write master.lex: File too large\n");
  EXPECT_EQ(readFile("master.lex"), before);
  EXPECT_EQ(filesHere(), 1u) << "no temporary file is left";
}

/// A file of `size` zero bytes that takes no room on the disk.
void writeSparseFile(const char* name, off_t size) {
  // ftruncate past the end makes a hole that reads as zeros. A failed ASSERT returns from this
  // helper only; the calling test goes on with its next statement.
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

class BuildSignals : public LexCommandsTest, public ::testing::WithParamInterface<int> {};

// Starts build without waiting for it, gives it 200 ms to get into the reading, sends the signal
// and then collects the exit status. The order matters: a build that had already finished would
// leave nothing to interrupt.
TEST_P(BuildSignals, StopTheReadingAndLeaveTheOldDictionary) {
  writeFile("master.lex", "the old dictionary");
  // One TiB; off_t{1} makes the shift 64 bits wide, where a plain int would overflow.
  writeSparseFile("zeros.txt", off_t{1} << 40);  // far more than can be read before the signal
  // Without --force the existing master.lex would end the build at once, and the signal would come
  // too late.
  const pid_t build = test_support::startQuandryCli({"build", "--force", "zeros.txt"});
  ::usleep(200 * 1000);
  ::kill(build, GetParam());
  int status = 0;
  {
    const test_support::HangGuard guard(20);
    ASSERT_EQ(::waitpid(build, &status, 0), build);
  }
  // The program must catch the signal and exit by itself, not be killed by it. The status is the
  // shell's convention of 128 plus the signal number: 130 for SIGINT, 143 for SIGTERM.
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam());
  EXPECT_EQ(readFile("master.lex"), "the old dictionary");
  // The two are master.lex and zeros.txt, both made by the test.
  EXPECT_EQ(filesHere(), 2u) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Signals, BuildSignals, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "Interrupt" : "Terminate"; });

// Two inputs that would fill memory if a whole line or every repeated word were kept: a line of
// 2^30 bytes, and 20,000,000 copies of a one-letter word, 40 MB in all.
TEST_F(LexCommandsTest, EndlessLinesAndRepeatedWordsTakeBoundedMemory) {
  writeSparseFile("zeros", off_t{1} << 30);  // one line of a gigabyte of zero bytes
  std::string yes;
  for (int i = 0; i < 20'000'000; ++i) yes += "y\n";
  writeFile("yes.txt", yes);
  test_support::CliLimits limits;
  limits.memoryBytes = test_support::kSmallMemory;
  const CliResult zeros = runQuandryCli({"build", "-o", "zeros.lex", "zeros"}, "", 0, limits);
  EXPECT_EQ(zeros.exitStatus, 0) << zeros.err;
  // The endless line counts as one skipped entry, too long rather than made of other characters. A
  // list that yields no word at all is still a success.
  EXPECT_NE(zeros.err.find("0 words kept, 1 skipped (0 with capitals, 0 with other characters, 1 longer than 15"),
            std::string::npos)
      << zeros.err;
  const CliResult repeated = runQuandryCli({"build", "-o", "yes.lex", "yes.txt"}, "", 0, limits);
  EXPECT_EQ(repeated.exitStatus, 0) << repeated.err;
  EXPECT_EQ(runQuandryCli({"dump", "yes.lex"}).out, "y\n");
}

// Shared by the two suites below, which differ in the files they set up and in the limits they run
// under.
struct StatusCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* message;  // part of standard error
};

class ExitStatus : public LexCommandsTest, public ::testing::WithParamInterface<StatusCase> {};

// Each case finds the same three entries: a file that is no dictionary, a small word list and a
// directory whose name ends in .lex.
TEST_P(ExitStatus, TellsWhatWentWrong) {
  writeFile("plain.lex", "no dictionary");
  writeFile("list.txt", "an\n");
  ::mkdir("dir.lex", 0755);
  const CliResult result = runQuandryCli(GetParam().arguments);
  EXPECT_EQ(result.exitStatus, GetParam().status) << result.err;
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

// Status 2 goes with a wrong command line or a file that cannot be read or written, status 1 with
// a file that was read but is no dictionary. The 13 bytes in one message are the length of the
// text put into plain.lex, so changing that text changes the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatus,
    ::testing::Values(
        StatusCase{"NoCommand", {}, 2, "no command given"},
        StatusCase{"UnknownCommand", {"frob"}, 2, "unknown command 'frob'"},
        StatusCase{"UnknownOption", {"--frob"}, 2, "unknown option '--frob'"},
        StatusCase{"BuildWithoutList", {"build"}, 2, "no word list given"},
        StatusCase{"BuildUnknownOption", {"build", "-x", "list.txt"}, 2, "unknown option '-x'"},
        StatusCase{"BuildOutputWithoutName", {"build", "list.txt", "-o"}, 2, "-o needs a value"},
        StatusCase{
            "BuildBadOneLetterWords", {"build", "--one-letter-words", "A", "list.txt"}, 2, "takes lower-case letters"},
        StatusCase{"BuildMissingList", {"build", "missing.txt"}, 2, "cannot read missing.txt"},
        StatusCase{"BuildDirectoryAsList", {"build", "dir.lex"}, 2, "cannot read dir.lex"},
        StatusCase{"BuildDeviceAsList", {"build", "/dev/zero"}, 2, "cannot read /dev/zero: not a regular file"},
        StatusCase{
            "BuildIntoMissingDirectory", {"build", "-o", "no/where.lex", "list.txt"}, 2, "cannot write no/where.lex"},
        StatusCase{"DumpMissingFile", {"dump", "missing.lex"}, 2, "cannot open missing.lex"},
        StatusCase{"DumpDirectory", {"dump", "dir.lex"}, 2, "cannot open dir.lex"},
        StatusCase{"DumpNotADictionary", {"dump", "plain.lex"}, 1, "plain.lex is not a dictionary file"},
        StatusCase{"CheckMissingFile", {"check", "missing.lex"}, 2, "cannot read missing.lex"},
        StatusCase{"CheckNotADictionary",
                   {"check", "plain.lex"},
                   1,
                   "plain.lex: damaged at offset 0: 13 bytes: shorter than the 1560-byte index"},
        StatusCase{"CheckWithoutFile", {"check"}, 2, "no dictionary file given"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// Damages one byte of a file whose layout is known and expects both commands to name the same
// offset. With two files check goes on after either result: the sound one is on standard output,
// the damaged one on standard error, and the status is 1. Dump still lists the three words before
// the fault.
TEST_F(LexCommandsTest, DamagedFileIsReportedWithItsOffset) {
  writeFile("list.txt", "an\nas\nat\nten\n");
  ASSERT_EQ(runQuandryCli({"build", "-o", "good.lex", "list.txt"}).exitStatus, 0);
  std::string bytes = readFile("good.lex");
  // 1560 bytes of index and 10 of words. If the encoding changed, this assertion would stop the
  // test before the fixed offset below hit another word.
  ASSERT_EQ(bytes.size(), 1570u);
  bytes[1560 + 8] = '\xff';  // the pair "te" of "ten"
  writeFile("bad.lex", bytes);

  const CliResult checked = runQuandryCli({"check", "good.lex", "bad.lex"});
  EXPECT_EQ(checked.exitStatus, 1);
  EXPECT_EQ(checked.out, "good.lex: sound, 4 words\n");
  EXPECT_NE(checked.err.find("bad.lex: damaged at offset 1568"), std::string::npos) << checked.err;

  const CliResult dumped = runQuandryCli({"dump", "bad.lex"});
  EXPECT_EQ(dumped.exitStatus, 1);
  EXPECT_EQ(dumped.out, "an\nas\nat\n");
  EXPECT_NE(dumped.err.find("bad.lex is damaged at offset 1568"), std::string::npos) << dumped.err;
}

using test_support::kSmallMemory;
using test_support::writeSparseLex;

class HostileOperand : public LexCommandsTest, public ::testing::WithParamInterface<StatusCase> {};

// Opening a FIFO for reading normally blocks until there is a writer, and none ever comes here, so
// a command that simply opened it would run into the 30 seconds. The memory limit does the same
// for one that tried to load a file of gigabytes whole.
TEST_P(HostileOperand, IsRefusedAtOnceWithoutReadingItWhole) {
  ASSERT_EQ(::mkfifo("pipe.lex", 0644), 0);
  writeSparseLex("junk.lex", 0, 2ll << 30);
  // 2^32 + 1 bytes, two more than the 2^32 - 1 of sparse.lex. Slots are 32-bit offsets, so they
  // cannot point beyond that. The ll suffix keeps the shifts from overflowing an int.
  writeSparseLex("huge.lex", 1560, (4ll << 30) + 1);
  writeSparseLex("sparse.lex", 1560, (4ll << 30) - 1);  // a dictionary's index, then holes up to the largest size
  const CliResult result = runQuandryCli(GetParam().arguments, "", 0, {.seconds = 30, .memoryBytes = kSmallMemory});
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, GetParam().status) << result.err;
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

// What is not a regular file is refused with status 2, while a regular file of any size is judged
// by its content and gives 1. The sparse file has a valid index, so it passes as a dictionary and
// fails at the first words, at the same offset for check and dump.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileOperand,
    ::testing::Values(
        StatusCase{"CheckFifo", {"check", "pipe.lex"}, 2, "cannot read pipe.lex: not a regular file"},
        StatusCase{"DumpFifo", {"dump", "pipe.lex"}, 2, "cannot open pipe.lex: not a regular file"},
        StatusCase{"CheckDevZero", {"check", "/dev/zero"}, 2, "cannot read /dev/zero: not a regular file"},
        StatusCase{"DumpDevZero", {"dump", "/dev/zero"}, 2, "cannot open /dev/zero: not a regular file"},
        StatusCase{"CheckLargeJunk",
                   {"check", "junk.lex"},
                   1,
                   "junk.lex: damaged at offset 0: slot (1, 'a') holds 0, not 1560"},
        StatusCase{"DumpLargeJunk", {"dump", "junk.lex"}, 1, "junk.lex is not a dictionary file"},
        StatusCase{"CheckLargerThanAnyDictionary",
                   {"check", "huge.lex"},
                   1,
                   "huge.lex: damaged at offset 0: 4294967297 bytes: larger than any dictionary"},
        StatusCase{"DumpLargerThanAnyDictionary", {"dump", "huge.lex"}, 1, "huge.lex is not a dictionary file"},
        StatusCase{"CheckSparseDictionary",
                   {"check", "sparse.lex"},
                   1,
                   "sparse.lex: damaged at offset 1561: byte 0 inside a word"},
        StatusCase{"DumpSparseDictionary", {"dump", "sparse.lex"}, 1, "sparse.lex is damaged at offset 1561"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The word count is not fixed here but taken from check on the same dictionary, so a new word list
// does not break the test.
TEST_F(LexCommandsTest, HelpAndVersion) {
  const CliResult version = runQuandryCli({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  const CliResult checked = runQuandryCli({"check", QUANDRY_TEST_MASTER_LEX});
  // Cuts "N words" out of check's output, from behind the first comma and space up to the
  // semicolon.
  const std::size_t from = checked.out.find(", ") + 2;
  const std::string count = checked.out.substr(from, checked.out.find(';') - from) + "\n";  // "N words"
  const std::string facts =
      "quandry-cli " QUANDRY_VERSION "\nmaster.lex: " QUANDRY_TEST_WORDLIST_DESCRIPTION ", " + count;
  EXPECT_EQ(version.out.substr(0, facts.size()), facts);
  // rfind with position 0 can match only at the very start, so a result of 0 means that the text
  // begins with the prefix.
  EXPECT_EQ(version.out.substr(facts.size()).rfind("Search threads: ", 0), 0u) << version.out;
  const CliResult help = runQuandryCli({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  for (const char* command : {"build", "wordlist", "dump", "check"})
    EXPECT_NE(help.out.find(command), std::string::npos);
  const CliResult buildHelp = runQuandryCli({"build", "--help"});
  EXPECT_EQ(buildHelp.exitStatus, 0);
  EXPECT_EQ(buildHelp.out.rfind("usage: quandry-cli build", 0), 0u);
}

// A reader that goes away is no error to report: the program may end with status 0 or by SIGPIPE,
// but must print nothing on standard error. What did arrive must still be the start of the list.
TEST_F(LexCommandsTest, ClosedPipeEndsTheDumpQuietly) {
  const CliResult result = runQuandryCli({"dump", QUANDRY_TEST_MASTER_LEX}, "", 100);
  EXPECT_TRUE(result.exitStatus == 0 || result.signal == SIGPIPE) << result.exitStatus << " " << result.signal;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("a\ni\n", 0), 0u);
}

}  // namespace
}  // namespace quandry

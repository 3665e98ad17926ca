// add, run as the built program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli_process.h"
#include "directory_snapshot.h"
#include "temp_dir.h"

namespace quandry {
namespace {

using test_support::CliResult;
using test_support::directoryContents;
using test_support::readFile;
using test_support::runQuandryCli;
using test_support::writeFile;

// Dictionary order puts shorter words first and sorts alphabetically within a length, so ants
// follows cat. Lines end in CR LF.
constexpr const char* kSample = "ab\r\nabc\r\ncat\r\nants\r\n";

// Each test starts in a fresh directory that holds a master.lex of three words and no user
// dictionary. The directory member is constructed before SetUp runs, so the relative names used
// there already fall inside it.
class AddCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile("words.txt", "dog\nemu\nzebra\n");
    const CliResult built = runQuandryCli({"build", "-o", "master.lex", "words.txt"});
    // A fatal failure in SetUp keeps the test body from running without its dictionary.
    ASSERT_EQ(built.exitStatus, 0) << built.err;
    ::unlink("words.txt");
  }
  test_support::ScopedTempDir dir_;
};

// One successful add: the user dictionary before it, the word as typed, and the exact bytes
// expected after it.
struct AddedCase {
  const char* name;
  const char* before;  // nullptr: no user dictionary yet
  const char* typed;
  const char* after;
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the
// struct's raw bytes.
void PrintTo(const AddedCase& c, std::ostream* os) { *os << c.name; }

class AddCommandAddsTest : public AddCommandTest, public ::testing::WithParamInterface<AddedCase> {};

TEST_P(AddCommandAddsTest, ExitsZeroQuietly) {
  const AddedCase& c = GetParam();
  if (c.before != nullptr) writeFile("quandry.usr", c.before);
  const CliResult run = runQuandryCli({"add", c.typed});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile("quandry.usr"), c.after);
  // A backup is expected only when there was an earlier file to keep, and it must hold that file's
  // exact bytes.
  if (c.before != nullptr) {
    EXPECT_EQ(readFile("quandry.bak"), c.before);
  }
  // The temporary file must be gone once the update is done.
  EXPECT_FALSE(directoryContents().contains("Quan{}.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Words, AddCommandAddsTest,
    ::testing::Values(AddedCase{"FirstWordCreatesTheFile", nullptr, "cab", "cab\r\n"},
                      AddedCase{"InItsPlace", kSample, "cab", "ab\r\nabc\r\ncab\r\ncat\r\nants\r\n"},
                      AddedCase{"CapitalsStoredInLowerCase", kSample, "ZZZZZ", "ab\r\nabc\r\ncat\r\nants\r\nzzzzz\r\n"},
                      AddedCase{"TenLetters", kSample, "abcdefghij", "ab\r\nabc\r\ncat\r\nants\r\nabcdefghij\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused add. prepare is a plain function pointer, so the lambdas in the table can capture
// nothing, and it returns void, which the ASSERT macros inside them need.
struct RefusedCase {
  const char* name;
  void (*prepare)();
  std::vector<std::string> arguments;
  int exitStatus;
  const char* error;  // what standard error holds
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class AddCommandRefusesTest : public AddCommandTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AddCommandRefusesTest, SaysWhyAndChangesNoFile) {
  const RefusedCase& c = GetParam();
  c.prepare();
  // Taken after prepare, so that the files it makes count as the starting state.
  const std::map<std::string, std::string> before = directoryContents();
  const CliResult run = runQuandryCli(c.arguments);  // killed, and failing, if it blocks
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.out, "");
  // Searched for as a part of the output, because many messages include the path of the temporary
  // directory, which differs on each run.
  EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  ::chmod(".", 0755);
  // Compares names, file bytes and link targets. Permissions are not part of the snapshot, so the
  // chmod above does not affect the result.
  EXPECT_EQ(directoryContents(), before);
}

void sample() { writeFile("quandry.usr", kSample); }
void nothing() {}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddCommandRefusesTest,
    ::testing::Values(
        RefusedCase{"WordInALexFile",
                    sample,
                    {"add", "Zebra"},
                    1,
                    "quandry-cli: zebra is already in a dictionary: it was not added\n"},
        RefusedCase{"WordInTheUserDictionary",
                    sample,
                    {"add", "ants"},
                    1,
                    "quandry-cli: ants is already in a dictionary: it was not added\n"},
        RefusedCase{"ReadOnlyUserDictionary",
                    [] {
                      sample();
                      ::chmod("quandry.usr", 0444);
                    },
                    {"add", "cab"},
                    2,
                    "/quandry.usr is read-only\n"},
        RefusedCase{"ReadOnlyDirectory",
                    [] {
                      // The user dictionary exists here, so the add gets as far as the temporary
                      // file. Without one, as in the next case, the refusal is that the dictionary
                      // cannot be created.
                      sample();
                      ::chmod(".", 0555);
                    },
                    {"add", "cab"},
                    2,
                    "quandry-cli: cannot add cab: no temporary file can be created in "},
        RefusedCase{"NoUserDictionaryInAReadOnlyDirectory",
                    [] { ::chmod(".", 0555); },
                    {"add", "cab"},
                    2,
                    "/quandry.usr cannot be created or opened\n"},
        RefusedCase{"ElevenLetters", sample, {"add", "abcdefghijk"}, 2, "quandry-cli: a word is 1 to 10 letters"},
        RefusedCase{"NotOnlyLetters", sample, {"add", "can't"}, 2, "quandry-cli: a word is 1 to 10 letters"},
        RefusedCase{"EmptyWord", sample, {"add", ""}, 2, "quandry-cli: a word is 1 to 10 letters"},
        RefusedCase{"NoWord", sample, {"add"}, 2, "quandry-cli: no word given\nusage: quandry-cli add WORD\n"},
        RefusedCase{"TwoWords", sample, {"add", "cab", "cob"}, 2, "quandry-cli: only one word may be given"},
        RefusedCase{"UnknownOption", nothing, {"add", "--force", "cab"}, 2, "quandry-cli: unknown option '--force'"},
        RefusedCase{"UserDictionaryIsALink",
                    [] {
                      // The link leads to a valid dictionary, so the link itself is the reason for
                      // the refusal. The snapshot also shows whether the target was written
                      // through it.
                      writeFile("mine.usr", kSample);
                      ASSERT_EQ(::symlink("mine.usr", "quandry.usr"), 0);
                    },
                    {"add", "cab"},
                    2,
                    "/quandry.usr is a symbolic link, which is never updated through; it has been left as it was\n"},
        RefusedCase{"UserDictionaryIsADirectory",
                    [] { ASSERT_EQ(::mkdir("quandry.usr", 0755), 0); },
                    {"add", "cab"},
                    2,
                    "/quandry.usr cannot be created or opened\n"},
        RefusedCase{"UserDictionaryIsAFifo",
                    [] { ASSERT_EQ(::mkfifo("quandry.usr", 0644), 0); },
                    {"add", "cab"},
                    2,
                    "quandry-cli: cannot add cab: the user dictionary /"},
        RefusedCase{"BesideAFifoDictionary",
                    [] {
                      sample();
                      // A FIFO with a dictionary's name must neither block the run nor hide the
                      // word in the user dictionary, so the answer is still exit status 1.
                      ASSERT_EQ(::mkfifo("other.lex", 0644), 0);
                    },
                    {"add", "ants"},
                    1,
                    "quandry-cli: ants is already in a dictionary: it was not added\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The words of a user dictionary the program wrote, or nullopt when the
// bytes are not one: every line complete, no line empty, in dictionary order.
std::optional<std::vector<std::string>> wordsOfWrittenFile(const std::string& bytes) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // No CR LF ahead means the last line was cut off, and one right at the start means an empty
    // line.
    if (end == std::string::npos || end == start) return std::nullopt;
    words.push_back(bytes.substr(start, end - start));
    // Steps over the CR LF. For "ab\r\nabc\r\n" start goes 0, 4, 9, and 9 is the size, so the loop
    // ends.
    start = end + 2;
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& a = words[i - 1];
    const std::string& b = words[i];
    // Within one length the order must rise strictly, so a word stored twice is rejected as well:
    // abc then cab passes, cat then cat does not.
    if (a.size() > b.size() || (a.size() == b.size() && a >= b)) return std::nullopt;
  }
  // An empty file is no valid dictionary either, so a file seen just after being truncated counts
  // as a fault.
  if (words.empty()) return std::nullopt;
  return words;
}

// The file's bytes read through one open, or nullopt when no file has the name.
std::optional<std::string> bytesIfPresent(const char* name) {
  // The descriptor stays with the file it opened, so a rename over the name during the read cannot
  // mix bytes of two files.
  const int fd = ::open(name, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  ssize_t got;
  while ((got = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<std::size_t>(got));
  ::close(fd);
  return bytes;
}

// The i-th word of a run: "q" and letters that count up, not in master.lex.
std::string runWord(int i) {
  std::string word = "q";
  // Writes i in base 26 with the lowest digit first: 0 gives qa, 25 gives qz, 26 gives qab and 299
  // gives qnl. Different numbers give different words, so no two processes of a run add the same
  // one.
  for (int n = i;; n /= 26) {
    word.push_back(static_cast<char>('a' + n % 26));
    if (n < 26) break;
  }
  return word;
}

// One run of many add processes started together.
struct ConcurrencyCase {
  const char* name;
  int processes;
  int killEvery;  // every n-th process is killed part way (0: none)
  bool seeded;    // a user dictionary exists before the run
};

void PrintTo(const ConcurrencyCase& c, std::ostream* os) { *os << c.name; }

class AddCommandConcurrencyTest : public AddCommandTest, public ::testing::WithParamInterface<ConcurrencyCase> {};

// Starts all the processes without waiting between them while a thread keeps reading the files,
// then checks the final dictionary against the exit statuses. A word whose process reported
// success must be there, whatever happened to the others.
TEST_P(AddCommandConcurrencyTest, LosesNoWordAndNeverLeavesAnIncompleteFile) {
  const ConcurrencyCase& c = GetParam();
  // The words of the run start with q, so this one cannot clash with them.
  if (c.seeded) writeFile("quandry.usr", "aa\r\n");

  // Sampled all through the run: once the user dictionary exists it is always
  // a whole file, and so is the backup, a whole earlier one.
  std::atomic<bool> running = true;
  // Needs no lock: the sampler alone adds to it, and the test reads it after the join.
  std::vector<std::string> faults;
  std::thread sampler([&] {
    // A seeded dictionary must be there from the first sample. Otherwise its absence is a fault
    // only once it has been seen.
    bool existed = c.seeded;
    // The backup does not exist before the run, even when the dictionary is seeded, so it may be
    // missing until it is first seen.
    bool backupExisted = false;
    while (running) {
      if (const std::optional<std::string> bytes = bytesIfPresent("quandry.usr")) {
        existed = true;
        if (!wordsOfWrittenFile(*bytes)) faults.push_back("quandry.usr: '" + *bytes + "'");
      } else if (existed) {
        faults.push_back("quandry.usr missing");
      }
      if (const std::optional<std::string> bytes = bytesIfPresent("quandry.bak")) {
        backupExisted = true;
        if (!wordsOfWrittenFile(*bytes)) faults.push_back("quandry.bak: '" + *bytes + "'");
      } else if (backupExisted) {
        faults.push_back("quandry.bak missing");
      }
    }
  });

  std::vector<pid_t> started;
  for (int i = 0; i < c.processes; ++i) started.push_back(test_support::startQuandryCli({"add", runWord(i)}));
  // With 300 processes and every 7th killed, i runs 0, 7, up to 294, which is 43 processes. None
  // has been waited for yet, so each id still belongs to its process even if that has already
  // ended. The test for 0 comes first because a step of 0 would never end.
  for (int i = 0; c.killEvery != 0 && i < c.processes; i += c.killEvery) ::kill(started[i], SIGKILL);
  // A process ended by a signal keeps -1 and so is not taken for a successful one.
  std::vector<int> statuses(started.size(), -1);
  for (std::size_t i = 0; i < started.size(); ++i) {
    int status = 0;
    ::waitpid(started[i], &status, 0);
    if (WIFEXITED(status)) statuses[i] = WEXITSTATUS(status);
  }
  // Cleared after the last process is reaped, so the sampling covers the whole run.
  running = false;
  sampler.join();
  EXPECT_EQ(faults, std::vector<std::string>{});

  const std::optional<std::vector<std::string>> words = wordsOfWrittenFile(readFile("quandry.usr"));
  ASSERT_TRUE(words.has_value());
  const std::set<std::string> kept(words->begin(), words->end());
  int added = 0;
  for (std::size_t i = 0; i < started.size(); ++i) {
    // Only exit status 0 promises that the word was kept. A killed process may have stored its
    // word or not, and neither is checked.
    if (statuses[i] != 0) continue;
    ++added;
    EXPECT_TRUE(kept.contains(runWord(static_cast<int>(i)))) << runWord(static_cast<int>(i)) << " was added";
  }
  // Without this the test would pass even if every process had failed.
  EXPECT_GT(added, 0);
  const std::optional<std::vector<std::string>> backup = wordsOfWrittenFile(readFile("quandry.bak"));
  ASSERT_TRUE(backup.has_value());
  // The backup is an earlier state of a dictionary that only gains words, so all its words must
  // still be there and it must be the smaller of the two.
  for (const std::string& word : *backup) EXPECT_TRUE(kept.contains(word)) << word << " of the backup";
  EXPECT_LT(backup->size(), words->size());

  // The next update clears what killed processes left.
  ASSERT_EQ(runQuandryCli({"add", "zzz"}).exitStatus, 0);
  for (const auto& [name, bytes] : directoryContents()) {
    // Temporary files are recognised by their first six characters, so any name that starts this
    // way counts as left behind.
    EXPECT_NE(name.substr(0, 6), "Quan{}") << name << " left behind";
  }
}

// The first two cases start from a seeded dictionary, the second with kills. The last has no
// dictionary at first, so the processes also compete to create it.
INSTANTIATE_TEST_SUITE_P(Runs, AddCommandConcurrencyTest,
                         ::testing::Values(ConcurrencyCase{"ManyAtOnce", 300, 0, true},
                                           ConcurrencyCase{"SomeKilledPartWay", 300, 7, true},
                                           ConcurrencyCase{"TheFirstWordsAtOnce", 60, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddCommandTest, AnUnreadableUserDictionaryIsNamedAndLeftAsItWas) {
  writeFile("quandry.usr", kSample);
  // Writable but not readable, so it is the reading that fails and not the check for a read-only
  // file.
  ASSERT_EQ(::chmod("quandry.usr", 0222), 0);
  // The command runs as another user here, so the directory is opened to everyone. Its permissions
  // then cannot be the cause of the refusal.
  ASSERT_EQ(::chmod(".", 0777), 0);
  test_support::CliLimits limits;
  limits.asNobody = true;  // as root every file is readable
  const CliResult run = runQuandryCli({"add", "cab"}, "", 0, limits);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "quandry-cli: cannot add cab: the dictionary " + dir_.path() +
                         "/quandry.usr cannot be read: Permission denied\n");
  // Makes the file readable again for the comparison below.
  ASSERT_EQ(::chmod("quandry.usr", 0644), 0);
  EXPECT_EQ(readFile("quandry.usr"), kSample);
}

TEST_F(AddCommandTest, WorksInTheDirectoryGivenWithC) {
  ASSERT_EQ(::mkdir("words", 0755), 0);
  const CliResult run = runQuandryCli({"-C", "words", "add", "cab"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(readFile("words/quandry.usr"), "cab\r\n");
  // The dictionary must be created in the given directory and not also in the one the command was
  // started from.
  EXPECT_FALSE(directoryContents().contains("quandry.usr"));
}

TEST_F(AddCommandTest, AnArgumentAfterTwoDashesIsTakenAsTheWord) {
  const CliResult run = runQuandryCli({"add", "--", "-x"});
  EXPECT_EQ(run.exitStatus, 2);
  // An unknown option would end with status 2 as well, so the message is what shows that -x was
  // taken as a word and refused for its characters.
  EXPECT_NE(run.err.find("not '-x'"), std::string::npos) << run.err;
}

TEST_F(AddCommandTest, HelpShowsTheUsage) {
  const CliResult run = runQuandryCli({"add", "--help"});
  EXPECT_EQ(run.exitStatus, 0);
  // The first 27 characters are exactly the usage text compared here, and whatever help follows is
  // left open.
  EXPECT_EQ(run.out.substr(0, 27), "usage: quandry-cli add WORD");
  EXPECT_FALSE(directoryContents().contains("quandry.usr"));
}

}  // namespace
}  // namespace quandry

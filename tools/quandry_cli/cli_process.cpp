/*
 * Runs the built program as a child process, collects what it writes and how it ended, and makes
 * sparse files for it to read. The argument and environment arrays are complete before the fork,
 * so the child only redirects its descriptors, sets its limits and executes. The parent then sends
 * the input, polls both output pipes until they end or the deadline passes, and reaps the child. A
 * run started without pipes is left to its caller to reap.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace quandry::test_support {
namespace {

// End of file, or an error other than EINTR, closes the descriptor and sets it to -1, which is how
// the loop of runQuandryCli learns that this stream is over. After EINTR it stays open for another
// round.
void drainInto(int& fd, std::string& text) {
  char chunk[4096];
  ssize_t got = ::read(fd, chunk, sizeof chunk);
  if (got > 0) {
    text.append(chunk, static_cast<std::size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    ::close(fd);
    fd = -1;
  }
}

/// The program's argument vector and environment, built before a fork: the
/// child of a process with threads must not allocate.
class ArgumentVector {
 public:
  explicit ArgumentVector(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
      : copies_(arguments), settings_(environment) {
    copies_.insert(copies_.begin(), QUANDRY_CLI);
    // These pointers go into the strings of copies_, so copies_ must not change from here on.
    for (std::string& argument : copies_) argv_.push_back(argument.data());
    argv_.push_back(nullptr);
    // The first entry of a name is the one a program sees.
    const std::string here = std::filesystem::current_path();
    // These follow the caller's settings and precede the inherited ones, so the caller's value
    // wins over this one, and this one over the test's own.
    settings_.push_back("QUANDRY_DIR=" + here);
    settings_.push_back("XDG_DATA_HOME=" + here + "/.xdg-data");
    settings_.push_back("XDG_DATA_DIRS=" + here + "/.xdg-dirs");
    for (std::string& setting : settings_) envp_.push_back(setting.data());
    for (char** inherited = environ; *inherited != nullptr; ++inherited) envp_.push_back(*inherited);
    envp_.push_back(nullptr);
  }
  [[noreturn]] void exec() {
    // An ignored signal stays ignored across execve, and runQuandryCli ignores SIGPIPE in the
    // parent.
    std::signal(SIGPIPE, SIG_DFL);
    ::execve(argv_[0], argv_.data(), envp_.data());
    ::_exit(127);
  }

 private:
  std::vector<std::string> copies_;
  std::vector<char*> argv_;
  std::vector<std::string> settings_;
  std::vector<char*> envp_;
};

}  // namespace

void writeSparseLex(const char* name, std::uint32_t slot, off_t size) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create the file");
  std::uint8_t index[1560];
  for (std::size_t at = 0; at < sizeof index; at += 4) std::memcpy(index + at, &slot, 4);
  const bool written = ::write(fd, index, sizeof index) == static_cast<ssize_t>(sizeof index);
  const bool sized = ::ftruncate(fd, size) == 0;
  ::close(fd);
  if (!written || !sized) throw std::runtime_error("cannot write the file");
}

pid_t startQuandryCli(const std::vector<std::string>& arguments) {
  ArgumentVector argv(arguments);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(null, fd);
    argv.exec();
  }
  return child;
}

CliResult runQuandryCli(const std::vector<std::string>& arguments, const std::string& input, std::size_t readLimit,
                        const CliLimits& limits) {
  ArgumentVector argv(arguments, limits.environment);
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    // The child must drop its copy of in[1], or its standard input would never reach an end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (limits.memoryBytes != 0) {
      const rlimit memory{limits.memoryBytes, limits.memoryBytes};
      ::setrlimit(RLIMIT_AS, &memory);
    }
    if (limits.fileSizeBytes >= 0) {
      rlimit size;
      ::getrlimit(RLIMIT_FSIZE, &size);
      size.rlim_cur = static_cast<rlim_t>(limits.fileSizeBytes);
      ::setrlimit(RLIMIT_FSIZE, &size);
    }
    constexpr uid_t kNobody = 65534;
    // The group goes first: once the user is changed, the right to change the group is gone.
    // Status 126 differs from the 127 of a failed execve.
    if (limits.asNobody && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
    argv.exec();
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // The input is small: it fits the pipe, so it can be written at once.
  std::signal(SIGPIPE, SIG_IGN);
  if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) {
    // The program may not read its input at all.
  }
  ::close(in[1]);

  CliResult result;
  int outFd = out[0];
  int errFd = err[0];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
  while (outFd >= 0 || errFd >= 0) {
    // poll skips a negative descriptor, so a finished stream can keep its place.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(child, SIGKILL);
      for (int* fd : {&outFd, &errFd}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
      }
      break;
    }
    // A timeout and an interrupted call both go back to the deadline check.
    if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
    if (outFd >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      drainInto(outFd, result.out);
      // The limit is tested after a whole chunk, so more may be kept: with a limit of 100, one
      // read can bring 4096 bytes.
      if (outFd >= 0 && readLimit != 0 && result.out.size() >= readLimit) {
        ::close(outFd);
        outFd = -1;
      }
    }
    if (errFd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) drainInto(errFd, result.err);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::vector<std::string> linesOf(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\nb\n" gives a and b and leaves start at 4, the size. "a\nb" leaves it at 2 of 3, which
  // fails the test.
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
    lines.push_back(text.substr(start, at - start));
  }
  EXPECT_EQ(start, text.size()) << "every line is ended";
  return lines;
}

}  // namespace quandry::test_support

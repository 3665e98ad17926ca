#include "cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace quandry::testing {
namespace {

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

}  // namespace

CliResult runQuandryCli(const std::vector<std::string>& arguments, const std::string& input, std::size_t readLimit) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    std::signal(SIGPIPE, SIG_DFL);
    std::vector<char*> argv;
    std::string program = QUANDRY_CLI;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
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
  while (outFd >= 0 || errFd >= 0) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (outFd >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      drainInto(outFd, result.out);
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

}  // namespace quandry::testing

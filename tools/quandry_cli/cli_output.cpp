#include "cli_output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "cli_command.h"
#include "platform/process.h"

namespace quandry::cli {

bool OutputBuffer::flush() {
  std::size_t done = 0;
  while (!failed_ && done < used_) {
    ssize_t written = ::write(fd_, buffer_ + done, used_ - done);
    if (written >= 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (errno == EINTR) {
      endIfTerminationRequested();
      continue;
    }
    if (errno == EPIPE) endProgram(kExitSuccess);
    report("cannot write to standard output: %s", std::strerror(errno));
    failed_ = true;
  }
  used_ = 0;
  return !failed_;
}

OutputBuffer& standardOutput() {
  static OutputBuffer buffer(STDOUT_FILENO);
  return buffer;
}

bool finishStandardOutput() {
  if (!standardOutput().flush()) return false;
  // Closed now rather than when the process is torn down, so that a program
  // reading the pipe sees its end at once; a write error the close reports
  // still counts (a standard output closed from the start, with nothing
  // written, does not).
  if ((std::fflush(stdout) == 0 && ::close(STDOUT_FILENO) == 0) || errno == EINTR || errno == EBADF) return true;
  report("cannot write to standard output: %s", std::strerror(errno));
  return false;
}

void prepareOutput() {
  std::signal(SIGPIPE, SIG_IGN);
  // Past a file size limit a write fails and the file being made is removed.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quandry::cli

#include "cli_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "cli_command.h"
#include "platform/process.h"

namespace quandry::cli {

namespace {

/// The room asked for a pipe that standard output fills: with the usual
/// 64 KiB, writer and reader take turns for every 64 KiB of a large output.
constexpr int kWidePipeBytes = 1 << 20;

}  // namespace

void OutputBuffer::widenPipe() {
  widened_ = true;
  struct stat status;
  // More than the system allows an unprivileged pipe is refused: it stays as it is.
  if (::fstat(fd_, &status) == 0 && S_ISFIFO(status.st_mode)) ::fcntl(fd_, F_SETPIPE_SZ, kWidePipeBytes);
}

bool OutputBuffer::writeAll(iovec* pieces, int count) {
  while (!failed_ && count > 0) {
    const ssize_t written = ::writev(fd_, pieces, count);
    if (written < 0) {
      if (errno == EINTR) {
        endIfTerminationRequested();
        continue;
      }
      if (errno == EPIPE) endProgram(kExitSuccess);
      report("cannot write to standard output: %s", std::strerror(errno));
      failed_ = true;
      break;
    }
    auto done = static_cast<std::size_t>(written);
    while (count > 0 && done >= pieces->iov_len) {
      done -= pieces->iov_len;
      ++pieces;
      --count;
    }
    if (count > 0) {
      pieces->iov_base = static_cast<char*>(pieces->iov_base) + done;
      pieces->iov_len -= done;
    }
  }
  return !failed_;
}

void OutputBuffer::writeAlong(std::string_view text) {
  if (!widened_) widenPipe();
  iovec pieces[2] = {{buffer_, used_}, {const_cast<char*>(text.data()), text.size()}};
  writeAll(used_ == 0 ? pieces + 1 : pieces, used_ == 0 ? 1 : 2);
  used_ = 0;
}

bool OutputBuffer::flush() {
  if (used_ == kCapacity && !widened_) widenPipe();
  iovec piece = {buffer_, used_};
  writeAll(&piece, used_ == 0 ? 0 : 1);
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

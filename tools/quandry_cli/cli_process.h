#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace quandry::testing {

/// How a run of the built quandry-cli ended and what it wrote.
struct CliResult {
  std::string out;
  std::string err;
  int exitStatus = -1;    // -1 when it did not exit normally
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // it was still running at the time limit, and was killed
};

/// What a run is held to.
struct CliLimits {
  unsigned seconds = 60;               // killed after this long, so that a run that hangs fails
  unsigned long long memoryBytes = 0;  // its address space (RLIMIT_AS); 0: no limit
};

/// Runs quandry-cli in the current directory with these arguments (no shell)
/// and `input` on its standard input. With `readLimit` set, standard output
/// is closed after that many bytes, as `| head` would.
CliResult runQuandryCli(const std::vector<std::string>& arguments, const std::string& input = "",
                        std::size_t readLimit = 0, const CliLimits& limits = {});

/// Starts quandry-cli in the current directory with these arguments and
/// nothing on its standard streams; the caller waits for the process.
pid_t startQuandryCli(const std::vector<std::string>& arguments);

}  // namespace quandry::testing

#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quandry::testing {

/// How a run of the built quandry-cli ended and what it wrote.
struct CliResult {
  std::string out;
  std::string err;
  int exitStatus = -1;  // -1 when it did not exit normally
  int signal = 0;       // the signal that ended it, if one did
};

/// Runs quandry-cli in the current directory with these arguments (no shell)
/// and `input` on its standard input. With `readLimit` set, standard output
/// is closed after that many bytes, as `| head` would.
CliResult runQuandryCli(const std::vector<std::string>& arguments, const std::string& input = "",
                        std::size_t readLimit = 0);

}  // namespace quandry::testing

#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quandry::test_support {

/// How a run of the built quandry-cli ended and what it wrote.
struct CliResult {
  std::string out;
  std::string err;
  int exitStatus = -1;    // -1 when it did not exit normally
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // it was still running at the time limit, and was killed
};

/// What a run is held to, and what it is given.
struct CliLimits {
  unsigned seconds = 60;               // killed after this long, so that a run that hangs fails
  unsigned long long memoryBytes = 0;  // its address space (RLIMIT_AS); 0: no limit
  long long fileSizeBytes = -1;        // the largest file it may write (RLIMIT_FSIZE); -1: no limit
  bool asNobody = false;               // run as the user nobody when the test runs as root
  /// NAME=VALUE entries put before its environment. The data folders of the
  /// machine stay out of every run: QUANDRY_DIR is the current directory,
  /// XDG_DATA_HOME and XDG_DATA_DIRS point into it, unless given here
  /// ("QUANDRY_DIR=" for none).
  std::vector<std::string> environment = {};
};

/// True in a build with the address sanitizer, which needs far more address
/// space of its own than any limit below leaves.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

/// An address space in which reading a file of a gigabyte or more whole
/// fails (0, no limit, under the sanitizer).
inline constexpr unsigned long long kSmallMemory = kAddressSanitizer ? 0 : 512ull << 20;
/// The address space of `ulimit -v 200000` (0 under the sanitizer).
inline constexpr unsigned long long kUlimit200000 = kAddressSanitizer ? 0 : 200000ull * 1024;

/// Writes a sparse file of `size` bytes that begins with an index whose
/// every slot holds `slot`: as large as wanted, without the disk space.
void writeSparseLex(const char* name, std::uint32_t slot, off_t size);

/// Runs quandry-cli in the current directory with these arguments (no shell)
/// and `input` on its standard input. With `readLimit` set, standard output
/// is closed after that many bytes, as `| head` would.
CliResult runQuandryCli(const std::vector<std::string>& arguments, const std::string& input = "",
                        std::size_t readLimit = 0, const CliLimits& limits = {});

/// The lines of a program's output, each without its `end`; a failure of
/// the test when the text does not end with one.
std::vector<std::string> linesOf(const std::string& text, const std::string& end = "\n");

/// Starts quandry-cli in the current directory with these arguments and
/// nothing on its standard streams; the caller waits for the process.
pid_t startQuandryCli(const std::vector<std::string>& arguments);

}  // namespace quandry::test_support

#pragma once

#include <string>

namespace quandry {

/// A printf-formatted description of a fault in a file, for the checks'
/// verdicts (at most 199 characters).
std::string faultText(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace quandry

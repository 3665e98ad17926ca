#pragma once

#include <ostream>

namespace quandry::test_support {

/// Table cases print as their name in test listings (take it into a test's
/// namespace with `using test_support::PrintTo;`).
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace quandry::test_support

#pragma once

#include <span>

/// A message as a list of text lines, printed unchanged: how the engine hands
/// a problem to whoever shows it.
namespace quandry {

using TextLines = std::span<const char* const>;

}  // namespace quandry

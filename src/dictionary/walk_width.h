#pragma once

#include <array>
#include <string_view>

/// How many bytes at a time the walk over entries reads, and which of its
/// widths this processor can run.
namespace quandry {

/// Bytes the walk over entries reads at a time.
enum class WalkWidth {
  OneEntry = 1,  // the reference walk, one entry at a time
  Bytes16 = 16,  // SSSE3
  Bytes64 = 64,  // AVX-512 (F, BW, DQ, VBMI)
};

/// Every width, narrowest first.
inline constexpr std::array<WalkWidth, 3> kWalkWidths = {WalkWidth::OneEntry, WalkWidth::Bytes16, WalkWidth::Bytes64};

/// The widest walk this processor can run.
WalkWidth widestWalk();
/// `width`, or the widest walk this processor can run where that is narrower.
WalkWidth walkNoWiderThan(WalkWidth width);
/// Why this build or processor cannot run the walk of `width`; empty when it can.
std::string_view whyNoWalk(WalkWidth width);

}  // namespace quandry

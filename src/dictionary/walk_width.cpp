#include "dictionary/walk_width.h"

#include "dictionary/entry_walk_kernels.h"

#if QUANDRY_VECTOR_WALK
// The C library has asked the processor already: a CPUID costs some 10 µs
// in a virtual machine, as much as the whole walk of a short search.
#if defined(__clang__)
// The C library's header is written for C, where C++'s bool is _Bool.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#endif

namespace quandry {

WalkWidth widestWalk() {
#if QUANDRY_VECTOR_WALK
  static const WalkWidth widest = [] {
    if (CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512DQ) &&
        CPU_FEATURE_ACTIVE(AVX512_VBMI)) {
      return WalkWidth::Bytes64;
    }
    return CPU_FEATURE_ACTIVE(SSSE3) ? WalkWidth::Bytes16 : WalkWidth::OneEntry;
  }();
  return widest;
#else
  return WalkWidth::OneEntry;
#endif
}

WalkWidth walkNoWiderThan(WalkWidth width) {
  const WalkWidth widest = widestWalk();
  return static_cast<int>(width) <= static_cast<int>(widest) ? width : widest;
}

std::string_view whyNoWalk(WalkWidth width) {
  if (walkNoWiderThan(width) == width) return {};
#if QUANDRY_VECTOR_WALK
  if (width == WalkWidth::Bytes16) return "the processor lacks SSSE3";
  return "the processor lacks one of AVX-512 F, BW, DQ and VBMI";
#else
  return "this build has no vector walks (they are written for x86-64)";
#endif
}

}  // namespace quandry

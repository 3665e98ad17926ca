#include "platform/block_pool.h"

#include <sys/mman.h>

#include <cstdint>

namespace quandry {
namespace {

constexpr std::size_t kRegionBytes = std::size_t{2} << 20;

}  // namespace

BlockPool::BlockPool(std::size_t blockBytes, std::size_t smallBlocks)
    : blockBytes_(blockBytes), smallBlocks_(smallBlocks) {}

BlockPool::~BlockPool() {
  for (void* region : regions_) munmap(region, kRegionBytes);
}

char* BlockPool::take() {
  if (!free_.empty()) return takeSmall();
  if (takenSmall_ < smallBlocks_ || blockBytes_ > kRegionBytes) {
    ++takenSmall_;
    return takeSmall();
  }
  if (static_cast<std::size_t>(end_ - next_) < blockBytes_ && !mapRegion()) {
    // No region to be had: the allocator's blocks, as for the first ones.
    smallBlocks_ = SIZE_MAX;
    return take();
  }
  char* const block = next_;
  next_ += blockBytes_;
  return block;
}

char* BlockPool::takeSmall() {
  if (!free_.empty()) {
    char* const block = free_.back();
    free_.pop_back();
    return block;
  }
  small_.push_back(std::make_unique_for_overwrite<char[]>(blockBytes_));
  return small_.back().get();
}

bool BlockPool::mapRegion() {
  // Twice the size, so that an aligned region lies within; the rest goes back.
  void* const mapped = mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return false;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kRegionBytes - 1) & ~(kRegionBytes - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t tail = aligned + kRegionBytes;
  if (start + 2 * kRegionBytes > tail) munmap(reinterpret_cast<void*>(tail), start + 2 * kRegionBytes - tail);
  auto* const region = reinterpret_cast<char*>(aligned);
  // Only a hint: without huge pages the region is mapped as any other.
  madvise(region, kRegionBytes, MADV_HUGEPAGE);
  regions_.push_back(region);
  next_ = region;
  end_ = region + kRegionBytes;
  return true;
}

}  // namespace quandry

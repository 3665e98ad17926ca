#pragma once

#include <cstddef>
#include <memory>
#include <vector>

/// Blocks of one size for memory that grows by blocks and stays put until
/// it goes all at once. The first few come from the allocator; the rest are
/// cut from aligned regions of 2 MiB that the kernel may back with huge
/// pages, so that megabytes written once cost a few page faults, not one
/// for every 4 KiB (a quarter of a ranked search of 410,000 words went in
/// those faults).
namespace quandry {

class BlockPool {
 public:
  /// Blocks of `blockBytes` (a divisor of 2 MiB for no waste), the first
  /// `smallBlocks` that take() gives from the allocator.
  BlockPool(std::size_t blockBytes, std::size_t smallBlocks);
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  std::size_t blockBytes() const { return blockBytes_; }
  /// A block, its bytes unset.
  char* take();
  /// A block from the allocator, as the first ones are: for memory that
  /// may stay small.
  char* takeSmall();
  /// Gives back a block of this pool, for a later take.
  void giveBack(char* block) { free_.push_back(block); }

 private:
  /// Starts a region for the blocks; false when none can be mapped.
  bool mapRegion();

  std::size_t blockBytes_;
  std::size_t smallBlocks_;
  std::size_t takenSmall_ = 0;  // of those
  std::vector<std::unique_ptr<char[]>> small_;
  std::vector<void*> regions_;
  char* next_ = nullptr;  // the next block of the last region
  char* end_ = nullptr;   // that region's end
  std::vector<char*> free_;
};

}  // namespace quandry

#include "platform/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quandry {
namespace {

struct PoolCase {
  std::size_t blockBytes;
  std::size_t smallBlocks;
  std::size_t blocks;
};

class BlockPoolTest : public testing::TestWithParam<PoolCase> {};

// Every byte of every block is the block's own: the allocator's blocks, those
// cut from several regions, and blocks larger than a region.
TEST_P(BlockPoolTest, BlocksHoldTheirBytesApart) {
  const PoolCase& c = GetParam();
  BlockPool pool(c.blockBytes, c.smallBlocks);
  std::vector<char*> blocks;
  for (std::size_t i = 0; i < c.blocks; ++i) {
    blocks.push_back(pool.take());
    std::memset(blocks.back(), static_cast<int>(i + 1), c.blockBytes);
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::vector<char> expected(c.blockBytes, static_cast<char>(i + 1));
    EXPECT_EQ(std::memcmp(blocks[i], expected.data(), c.blockBytes), 0) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockPoolTest,
                         testing::Values(PoolCase{512 * 1024, 2, 13}, PoolCase{64 * 1024, 0, 70},
                                         PoolCase{3 * 1024 * 1024, 0, 2}, PoolCase{768 * 1024, 1, 6}));

// A block given back serves the next take before any new memory.
TEST(BlockPoolReuseTest, GivenBackBlocksAreTakenFirst) {
  BlockPool pool(64 * 1024, 1);
  char* const first = pool.take();
  char* const second = pool.take();
  pool.giveBack(second);
  pool.giveBack(first);
  EXPECT_EQ(pool.take(), first);
  EXPECT_EQ(pool.take(), second);
  EXPECT_NE(pool.take(), first);
}

}  // namespace
}  // namespace quandry

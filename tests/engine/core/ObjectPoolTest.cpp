#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/ObjectPool.h"

namespace wf {
namespace {

struct Block {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

bool Intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.at[i] != b.mark) return false;
    return true;
}

// Live blocks of every size, small and past the pooled range, never overlap; freed ones come back
// for later requests without disturbing the blocks still in use; every block is aligned for any
// member an object may have.
TEST(ObjectPool, LiveBlocksStayApartAcrossReuse) {
    std::vector<Block> live;
    unsigned char mark = 1;
    auto make = [&](std::size_t size) {
        auto* at = static_cast<unsigned char*>(ObjectPool::Allocate(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignof(std::max_align_t), 0u) << size;
        std::memset(at, mark, size);
        live.push_back({at, size, mark});
        mark = static_cast<unsigned char>(mark % 250 + 1);
    };
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size : {1, 8, 16, 17, 100, 500, 1024, 1025, 5000})
            for (int k = 0; k < 300; ++k) make(size);
        for (const Block& b : live) ASSERT_TRUE(Intact(b)) << b.size;
        // Free every other block, then ask again: the reused memory must not touch the rest.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < live.size(); ++i)
            if (i % 2) ObjectPool::Free(live[i].at, live[i].size);
            else kept.push_back(live[i]);
        live = kept;
    }
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b)) << b.size;
        ObjectPool::Free(b.at, b.size);
    }
}

}  // namespace
}  // namespace wf

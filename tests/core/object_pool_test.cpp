// The memory objects and components live in, and the lifetime token that is
// made only when something watches.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/object_pool.h"
#include "platform/core/ref.h"

namespace jb {
namespace {

TEST(ObjectPoolTest, BlocksOfEverySizeAreDistinctAndKeepWhatIsWritten) {
    // Within a size class, at its edges, and past the largest pooled size.
    for (size_t size : {1u, 16u, 17u, 200u, 2048u, 2049u, 5000u}) {
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 40; ++i) {
            auto* b = static_cast<unsigned char*>(pool::Allocate(size));
            std::memset(b, i, size);
            blocks.push_back(b);
        }
        for (int i = 0; i < 40; ++i)
            for (size_t k = 0; k < size; ++k)
                ASSERT_EQ(blocks[i][k], static_cast<unsigned char>(i)) << "size " << size;
        for (unsigned char* b : blocks) pool::Free(b, size);
    }
    pool::Vector<int> grown;
    for (int i = 0; i < 1000; ++i) grown.push_back(i);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(grown[i], i);
}

TEST(ObjectPoolTest, LifetimeWatchedBeforeOrOnlyAfterItsEndReadsAsGone) {
    Lifetime before;
    std::weak_ptr<char> early = before.watch();
    EXPECT_FALSE(early.expired());
    before.expire();
    EXPECT_TRUE(early.expired());
    EXPECT_FALSE(before.alive());

    Lifetime never;  // nothing watched it while it lived
    EXPECT_TRUE(never.alive());
    never.expire();
    EXPECT_FALSE(never.alive());
    EXPECT_TRUE(never.watch().expired());
}

}  // namespace
}  // namespace jb

// The memory objects and components live in, and the lifetime token that is
// made only when something watches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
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

// Each thread keeps its own lists: a block taken on one thread and freed on
// another is that other thread's to hand out again, and never twice at once.
TEST(ObjectPoolTest, BlocksFreedOnAnotherThreadStayDistinct) {
    constexpr size_t kSize = 48;
    std::vector<void*> taken;
    for (int i = 0; i < 100; ++i) taken.push_back(pool::Allocate(kSize));
    std::vector<void*> retaken;
    std::thread other([&] {
        for (void* b : taken) pool::Free(b, kSize);
        for (int i = 0; i < 200; ++i) retaken.push_back(pool::Allocate(kSize));
    });
    other.join();
    std::vector<void*> fresh;
    for (int i = 0; i < 100; ++i) fresh.push_back(pool::Allocate(kSize));
    std::vector<void*> all = retaken;
    all.insert(all.end(), fresh.begin(), fresh.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a block handed out twice";
    for (void* b : all) pool::Free(b, kSize);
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

#include "platform/core/object_pool.h"

#include <vector>

namespace jb::pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 2048;  // bigger blocks go to the system
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One per thread, so taking and giving back a block needs no lock: a block
// freed on another thread than the one that took it simply joins that
// thread's list. Chunks are never handed back, so no block's memory goes
// while it may still be live or listed.
struct Pool {
    FreeBlock* free[kClasses] = {};
    std::vector<void*> chunks;  // kept listed, never handed back

    // A fresh chunk cut into blocks of one class, all put on its list.
    void Refill(std::size_t cls) {
        std::size_t block = (cls + 1) * kGrain;
        std::size_t count = kChunkBytes / block;
        char* chunk = static_cast<char*>(::operator new(count* block));
        chunks.push_back(chunk);
        for (std::size_t i = count; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
            b->next = free[cls];
            free[cls] = b;
        }
    }
};

Pool& ThePool() {
    // Never destroyed: objects may be freed while statics and threads are going.
    thread_local Pool* pool = nullptr;
    if (!pool) pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    Pool& p = ThePool();
    std::size_t cls = ClassOf(size);
    if (!p.free[cls]) p.Refill(cls);
    FreeBlock* b = p.free[cls];
    p.free[cls] = b->next;
    return b;
}

void Free(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (!kPooled || size == 0 || size > kLargest) return ::operator delete(ptr);
    Pool& p = ThePool();
    std::size_t cls = ClassOf(size);
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = p.free[cls];
    p.free[cls] = b;
}

}  // namespace jb::pool

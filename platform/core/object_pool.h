#pragma once
// Memory for scene objects and components. They come and go by the thousand
// with each scene, so blocks are carved by size from large chunks and a freed
// block waits in a list for the next one of its size: tearing a scene down
// hands blocks back to lists instead of freeing each to the system, and a
// scene built after it reuses them. Chunks stay with the process.
// Under AddressSanitizer every block is a plain allocation, so use after free
// is still caught.
#include <cstddef>
#include <new>
#include <vector>

namespace jb::pool {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;

// For the small lists objects and components keep (their components, a
// collider's fixtures): the same pool behind a standard container.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

// Base of the pooled types: their sized delete hands back the size of the most
// derived type. Over-aligned types go to the system, which also frees them.
struct Pooled {
    static void* operator new(std::size_t size) { return Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Free(p, size); }
    static void* operator new(std::size_t size, std::align_val_t al) {
        return ::operator new(size, al);
    }
    static void operator delete(void* p, std::align_val_t al) noexcept { ::operator delete(p, al); }
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace jb::pool

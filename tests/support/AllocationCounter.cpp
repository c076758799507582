#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

void* Allocate(std::size_t n) {
    ++g_allocations;
    return std::malloc(n == 0 ? 1 : n);
}

// aligned_alloc wants a size that is a multiple of the alignment.
void* AllocateAligned(std::size_t n, std::align_val_t alignment) {
    ++g_allocations;
    const auto a = static_cast<std::size_t>(alignment);
    const std::size_t size = n == 0 ? a : (n + a - 1) / a * a;
    return std::aligned_alloc(a, size);
}

} // namespace

// Every form is replaced, not only the plain one: the library's nothrow and aligned forms do
// not all pass through operator new(size_t), and an allocation they made would go unseen.
// Not inlined: GCC would see malloc() paired with operator delete, or free() with
// a new-expression, and call it a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
[[gnu::noinline]] void* operator new(std::size_t n, std::align_val_t alignment) {
    if (void* p = AllocateAligned(n, alignment)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n, std::align_val_t alignment) {
    if (void* p = AllocateAligned(n, alignment)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t n, std::align_val_t alignment,
                                     const std::nothrow_t&) noexcept {
    return AllocateAligned(n, alignment);
}
[[gnu::noinline]] void* operator new[](std::size_t n, std::align_val_t alignment,
                                       const std::nothrow_t&) noexcept {
    return AllocateAligned(n, alignment);
}

// malloc and aligned_alloc memory both go back through free.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace testing_support {

long AllocationCount() {
    return g_allocations.load();
}

} // namespace testing_support

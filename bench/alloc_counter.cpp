/*
 * Replaces the global allocation operators with malloc and free versions that bump one
 * process-wide counter. A benchmark reads the counter before and after its loop and subtracts. The
 * array forms forward to the single-object forms, so a request is counted once, and a failed one
 * counts too.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> count{0};
std::atomic<bool> watching{false};
}  // namespace

std::uint64_t tt::bench::AllocationCount() {
    return count.load(std::memory_order_relaxed);
}
void tt::bench::WatchAllocations(bool on) {
    watching.store(on, std::memory_order_relaxed);
}
__attribute__((noinline)) void tt::bench::AllocatedWhileWatched() {
    // The empty asm counts as a side effect, so calls are not dropped as pointless even though the
    // body is empty.
    asm volatile("");
}

void* operator new(std::size_t n) {
    count.fetch_add(1, std::memory_order_relaxed);
    if (watching.load(std::memory_order_relaxed)) tt::bench::AllocatedWhileWatched();
    // A zero-byte request asks for one byte, because malloc(0) may return null and that would be
    // thrown as bad_alloc.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    count.fetch_add(1, std::memory_order_relaxed);
    if (watching.load(std::memory_order_relaxed)) tt::bench::AllocatedWhileWatched();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

/*
 * Replaces the plain and nothrow forms of global operator new so that each call raises a
 * per-thread count, which HeapCounter reads. Memory comes from malloc, so the matching deletes are
 * replaced too and hand it to free.
 */
#include "heap_counter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TT_HEAP_COUNTER 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TT_HEAP_COUNTER 0
#endif
#endif
#ifndef TT_HEAP_COUNTER
#define TT_HEAP_COUNTER 1
#endif

namespace {
// The game runs on one thread; a thread-local count keeps gtest's or the
// system's threads, if any, out of it.
thread_local std::uint64_t allocations = 0;
}  // namespace

namespace tt::test {
bool HeapCounter::Available() {
    return TT_HEAP_COUNTER != 0;
}
std::uint64_t HeapCounter::Count() {
    return allocations;
}
}  // namespace tt::test

#if TT_HEAP_COUNTER
void* operator new(std::size_t n) {
    ++allocations;
    // malloc may return null for zero bytes, which would pass for a failure, so one byte is
    // requested instead.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    // Forwards to the single-object form, which does the counting; counting here too would double
    // it.
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++allocations;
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
#endif

/*
 * Recycles coroutine frames through one free list per power-of-two block size. Allocate pops the
 * head of the list that fits, calling Grow when it is empty, and Free pushes the block back on
 * top, so the block freed last is reused first. Both work out the list from the byte count alone,
 * so Free must be given the size that Allocate was given. The lists and the live count are shared
 * without locking.
 */
#include "engine/routine_frame_pool.h"

#include <array>
#include <cassert>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TT_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TT_POOL_POISON 1
#endif
#endif

#ifdef TT_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace tt {

namespace {

constexpr std::size_t SMALLEST_CLASS_BYTES = 64;
constexpr std::size_t CLASS_COUNT = 8;  // 64, 128, ..., 8192
constexpr std::size_t CHUNK_BYTES = 16 * 1024;
// 64 << 7 is 8192. Tying the table to the limit that Allocate and Free test keeps ClassOf from
// returning an index past the last list.
static_assert((SMALLEST_CLASS_BYTES << (CLASS_COUNT - 1)) == RoutineFramePool::LARGEST_CLASS_BYTES);

// The link occupies the first bytes of the free block itself, so the lists need no storage of
// their own.
struct FreeBlock {
    FreeBlock* next;
};

struct PoolState {
    std::array<FreeBlock*, CLASS_COUNT> freeLists{};
    std::size_t liveBlocks = 0;
};

// Never destroyed: a frame freed during static destruction must still find its list.
PoolState& State() {
    static PoolState* state = new PoolState();
    return *state;
}

// Rounds up to the next class: 64 bytes or fewer give 0, 65 give 1, and 200 pass 64 and 128 to
// stop at 256, class 2.
std::size_t ClassOf(std::size_t bytes) {
    std::size_t cls = 0;
    std::size_t size = SMALLEST_CLASS_BYTES;
    while (size < bytes) {
        size <<= 1;
        ++cls;
    }
    return cls;
}

std::size_t ClassBytes(std::size_t cls) {
    return SMALLEST_CLASS_BYTES << cls;
}

// Poisons all but the link, so a use of a freed frame still trips the sanitizer.
void Poison(void* block, std::size_t bytes) {
#ifdef TT_POOL_POISON
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
#else
    (void)block;
    (void)bytes;
#endif
}

void Unpoison(void* block, std::size_t bytes) {
#ifdef TT_POOL_POISON
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

void Grow(PoolState& s, std::size_t cls) {
    const std::size_t blockBytes = ClassBytes(cls);
    std::size_t count = CHUNK_BYTES / blockBytes;
    // Matters for the largest class only: 16384 / 8192 is 2, raised to 4, so that chunk takes 32
    // KiB.
    if (count < 4) count = 4;
    // Chunks are kept for the whole run; they are reachable through the free lists.
    auto* chunk = static_cast<char*>(::operator new(blockBytes* count));
    // Pushing from the last block down leaves the lowest address at the head.
    for (std::size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        b->next = s.freeLists[cls];
        s.freeLists[cls] = b;
        Poison(b, blockBytes);
    }
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t bytes) {
    PoolState& s = State();
    ++s.liveBlocks;
    if (bytes > LARGEST_CLASS_BYTES) return ::operator new(bytes);
    const std::size_t cls = ClassOf(bytes);
    if (!s.freeLists[cls]) Grow(s, cls);
    FreeBlock* b = s.freeLists[cls];
    s.freeLists[cls] = b->next;
    Unpoison(b, ClassBytes(cls));
    return b;
}

void RoutineFramePool::Free(void* block, std::size_t bytes) {
    if (!block) return;
    PoolState& s = State();
    assert(s.liveBlocks > 0);
    --s.liveBlocks;
    if (bytes > LARGEST_CLASS_BYTES) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = ClassOf(bytes);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = s.freeLists[cls];
    s.freeLists[cls] = b;
    Poison(b, ClassBytes(cls));
}

std::size_t RoutineFramePool::LiveBlocks() {
    return State().liveBlocks;
}

}  // namespace tt

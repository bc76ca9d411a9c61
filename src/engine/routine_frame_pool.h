// RoutineFramePool: where every routine's coroutine frame lives. Frames are
// handed out from size-class free lists that grow in chunks and are never
// given back, so starting and finishing routines in steady play reuses memory
// instead of calling the heap. Process-wide and main-thread only; used by the
// routine promise's operator new/delete, from any frame phase.
#pragma once
#include <cstddef>

namespace tt {

class RoutineFramePool {
public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes);

    // Blocks handed out and not yet freed; tests use it to prove frames are not leaked.
    static std::size_t LiveBlocks();

    // Frames above the largest class go straight to the heap (a routine with huge locals).
    static constexpr std::size_t LARGEST_CLASS_BYTES = 8192;
};

}  // namespace tt

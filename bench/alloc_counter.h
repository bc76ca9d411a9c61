// Counts heap allocations made through the global operator new, so each
// benchmark can report allocations per iteration as the "allocs" counter.
#pragma once
#include <cstdint>

namespace tt::bench {
std::uint64_t AllocationCount();

// While watching, every allocation also calls AllocatedWhileWatched(), an
// empty function kept out of line: a debugger breakpoint on it stops only on
// the allocations a benchmark counts, not on its set-up.
//   gdb -batch -ex 'break tt::bench::AllocatedWhileWatched' -ex run -ex bt ./bench_x
void WatchAllocations(bool on);
void AllocatedWhileWatched();
}  // namespace tt::bench

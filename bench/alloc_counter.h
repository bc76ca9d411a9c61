// Counts heap allocations made through the global operator new, so each
// benchmark can report allocations per iteration as the "allocs" counter.
#pragma once
#include <cstdint>

namespace tt::bench {
std::uint64_t AllocationCount();
}

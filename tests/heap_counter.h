// HeapCounter: counts the test program's heap allocations (every global
// operator new) between Begin and End, so a test can require a stretch of
// steady play to allocate nothing. Under AddressSanitizer the sanitizer owns
// operator new and nothing is counted: Available() says so and the test skips.
#pragma once
#include <cstdint>

namespace tt::test {

class HeapCounter {
public:
    static bool Available();
    // Allocations made on this thread since the process started.
    static std::uint64_t Count();
};

}  // namespace tt::test

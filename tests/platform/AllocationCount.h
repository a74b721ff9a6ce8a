// Counts the allocations of operator new in this test program, so that a
// test can tell a path that allocates from one that reuses its buffers, and
// makes large ones fail on demand, as when memory runs out.
#pragma once

#include <cstddef>

namespace allocations {

// Allocations made since the program started.
long Count();

// While one lives, every allocation of at least `bytes` throws std::bad_alloc.
class FailingFrom {
public:
    explicit FailingFrom(std::size_t bytes);
    ~FailingFrom();
    FailingFrom(const FailingFrom&) = delete;
    FailingFrom& operator=(const FailingFrom&) = delete;
};

}  // namespace allocations

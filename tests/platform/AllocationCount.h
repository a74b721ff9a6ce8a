// Counts the allocations of operator new in this test program, so that a
// test can tell a path that allocates from one that reuses its buffers.
#pragma once

namespace allocations {

// Allocations made since the program started.
long Count();

}  // namespace allocations

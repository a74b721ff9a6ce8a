#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> made{0};
std::atomic<std::size_t> failFrom{0};  // 0: none fails
}  // namespace

namespace allocations {
long Count() { return made.load(); }
FailingFrom::FailingFrom(std::size_t bytes) { failFrom = bytes; }
FailingFrom::~FailingFrom() { failFrom = 0; }
}  // namespace allocations

void* operator new(std::size_t size) {
    ++made;
    const std::size_t limit = failFrom.load();
    if (limit != 0 && size >= limit) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

/*
 * Replaces the program's global operator new and delete with malloc and free, and counts calls to
 * operator new while counting is switched on.
 */
#include "tests/render/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace alloccount {
namespace {
std::atomic<bool> counting{false};
std::atomic<long> count{0};
}  // namespace
long allocations() {
    return count.load();
}
void setCounting(bool on) {
    counting = on;
}
}  // namespace alloccount

void* operator new(std::size_t n) {
    if (alloccount::counting) ++alloccount::count;
    // malloc(0) may return null, which would then be thrown as bad_alloc.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

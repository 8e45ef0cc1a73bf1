#include "engine/PixelMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define CARWASH_MAP_PIXELS 1
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::pixelmemory {

namespace {
constexpr size_t kPage = 4096;
// Below this a buffer is a small picture (a button, a swatch) that the allocator serves well.
constexpr size_t kMapFrom = 128 * 1024;

size_t pages(size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

#ifdef CARWASH_MAP_PIXELS
bool mapped(size_t bytes) { return bytes >= kMapFrom; }
#endif
}  // namespace

void* allocate(size_t bytes) {
    const size_t size = pages(bytes);
#ifdef CARWASH_MAP_PIXELS
    if (mapped(size)) {
        // Fresh mappings are zeroed by the system, page by page as they are first touched.
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
#endif
    void* p = std::aligned_alloc(kPage, size);
    if (!p) throw std::bad_alloc();
    std::memset(p, 0, size);
    return p;
}

void release(void* buffer, size_t bytes) {
    if (!buffer) return;
#ifdef CARWASH_MAP_PIXELS
    if (const size_t size = pages(bytes); mapped(size)) {
        ::munmap(buffer, size);
        return;
    }
#endif
    std::free(buffer);
}

void returnFreePages() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace engine::pixelmemory

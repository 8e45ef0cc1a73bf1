/*
 * Outside the browser, a block's header tells reallocate and release its size and its allocator,
 * so a pointer obtained here must come back through these functions and never go straight to free.
 * In the browser the calls go directly to the C allocator.
 */
#include "content/DecoderMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/PixelMemory.h"

namespace content::decodermemory {

#if defined(__EMSCRIPTEN__)

void* allocate(size_t bytes) { return std::malloc(bytes); }
void* reallocate(void* buffer, size_t bytes) { return std::realloc(buffer, bytes); }
void release(void* buffer) { std::free(buffer); }

#else

namespace {
// Each buffer starts with its size and where it came from; the decoder gets what follows.
struct alignas(16) Header {
    size_t bytes;  // what the decoder asked for
    bool mapped;
};
// Compared with the total, header included: with a 16-byte header, a request of 131056 bytes is
// already mapped and one of 131055 is not.
constexpr size_t kMapFrom = 128 * 1024;

Header* headerOf(void* buffer) { return static_cast<Header*>(buffer) - 1; }
size_t totalOf(size_t bytes) { return bytes + sizeof(Header); }
}  // namespace

void* allocate(size_t bytes) {
    const size_t total = totalOf(bytes);
    Header* h = nullptr;
    const bool mapped = total >= kMapFrom;
    if (mapped) {
        try {
            h = static_cast<Header*>(engine::pixelmemory::allocate(total));
        } catch (const std::bad_alloc&) {
            // The decoder checks for nullptr as after malloc, so the exception must not pass
            // through it.
            return nullptr;
        }
    } else {
        h = static_cast<Header*>(std::malloc(total));
        if (!h) return nullptr;
    }
    *h = {bytes, mapped};
    return h + 1;
}

void* reallocate(void* buffer, size_t bytes) {
    if (!buffer) return allocate(bytes);
    const Header old = *headerOf(buffer);
    // Only a buffer that is on the heap and stays below the threshold can use realloc; the others
    // move to a new block, which may change allocator.
    if (!old.mapped && totalOf(bytes) < kMapFrom) {
        auto* h = static_cast<Header*>(std::realloc(headerOf(buffer), totalOf(bytes)));
        if (!h) return nullptr;
        h->bytes = bytes;
        return h + 1;
    }
    void* moved = allocate(bytes);
    // The old buffer is still valid here, as after a failed realloc.
    if (!moved) return nullptr;
    std::memcpy(moved, buffer, std::min(old.bytes, bytes));
    release(buffer);
    return moved;
}

void release(void* buffer) {
    if (!buffer) return;
    Header* h = headerOf(buffer);
    if (h->mapped)
        engine::pixelmemory::release(h, totalOf(h->bytes));
    else
        std::free(h);
}

#endif

}  // namespace content::decodermemory

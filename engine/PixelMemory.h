#pragma once
// Memory for texture pixels: page-aligned and zeroed. A big buffer is mapped straight from the system and
// goes back to it the moment it is freed. Through the C allocator it would not: glibc raises its mapping
// threshold to the largest block freed so far, so after the first picture of a few megabytes is let go
// every later one comes from its heap, where the buffers of scene after scene (pictures decoded again,
// painter layers, garage copies) leave holes it keeps, and resident memory grows for as long as the game
// is played. Small buffers, and every buffer in the browser (whose memory only grows, and whose allocator
// reuses what is freed), come from the allocator.
#include <cstddef>

namespace engine::pixelmemory {

// At least `bytes`, page-aligned and zeroed; throws std::bad_alloc when there is no memory.
void* allocate(size_t bytes);
// Gives back a buffer of allocate(bytes).
void release(void* buffer, size_t bytes);
// Hands the system back the free pages inside the allocator's heap, which it would otherwise keep: called
// when a scene has gone, whose smaller buffers (sprites' copies, working rows, garage records) left holes
// that the next scene may not fill. Nothing in the browser, whose memory never shrinks.
void returnFreePages();

}  // namespace engine::pixelmemory

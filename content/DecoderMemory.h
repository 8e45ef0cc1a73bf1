#pragma once
// The memory of the picture decoder. Decoding a picture takes buffers as large as the picture (the
// inflated rows, the decoded pixels), freed the moment it is decoded; a long play decodes hundreds of
// megabytes this way as scenes come back. Buffers of 128 KiB and more are mapped from the system and go
// back to it when freed, as texture pixels do (engine/PixelMemory.h): from the allocator's heap they
// would leave holes it keeps. In the browser every buffer comes from the allocator, which reuses them.
#include <cstddef>

namespace content::decodermemory {

// malloc, realloc and free for the decoder: nullptr when there is no memory.
void* allocate(size_t bytes);
void* reallocate(void* buffer, size_t bytes);
void release(void* buffer);

}  // namespace content::decodermemory

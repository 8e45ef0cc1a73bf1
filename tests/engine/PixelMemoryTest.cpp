// Pixel buffers, small ones from the allocator and big ones mapped from the system: each is page-aligned,
// zeroed and writable to its last byte, and goes back whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/PixelMemory.h"

namespace {

TEST(PixelMemory, BuffersOfEverySizeArePageAlignedZeroedAndWritableToTheEnd) {
    for (size_t bytes : {size_t(1), size_t(4095), size_t(4096), size_t(128 * 1024 - 1), size_t(128 * 1024),
                         size_t(3 * 1024 * 1024 + 17)}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<unsigned char*>(engine::pixelmemory::allocate(bytes));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4096, 0u);
        size_t nonZero = 0;
        for (size_t i = 0; i < bytes; ++i) nonZero += p[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        std::memset(p, 0xab, bytes);
        engine::pixelmemory::release(p, bytes);
    }
}

}  // namespace

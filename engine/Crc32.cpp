/*
 * Folds each byte into a 32-bit remainder through a 256-entry table worked out at compile time.
 */
#include "engine/Crc32.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
    static constexpr auto table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    // Empty input gives 0, as the two inversions cancel.
    return c ^ 0xFFFFFFFFu;
}

}  // namespace engine

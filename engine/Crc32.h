#pragma once
// CRC-32, the zip and PNG one: what the settings and garage files end with, and each PNG chunk's check.
// The game's one copy, on every build.
#include <cstdint>
#include <string_view>

namespace engine {

uint32_t crc32(std::string_view bytes);

}  // namespace engine

#pragma once
// Small files that must never be seen half written (the settings, the kept cars): the bytes go to a
// temporary file beside the target, are flushed to disk, and replace the target in one rename.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Returns an empty string, or what failed. The target's folder is made when missing.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);
// The whole file into out, but never more than `limit` + 1 bytes (a path may point at something endless,
// so a caller with a limit checks out.size() > limit); returns 0, or the errno of the failure (ENOENT: no
// such file).
int readWholeFile(const std::filesystem::path& file, std::string& out, size_t limit = SIZE_MAX - 1);
// The temporary file writeFileAtomically uses for `file` (a leftover one is a cut-off write).
std::filesystem::path temporaryFileFor(const std::filesystem::path& file);
// CRC-32 (the zip and PNG one) of the bytes.
uint32_t crc32(std::string_view bytes);

}  // namespace engine

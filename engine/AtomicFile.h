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
// What reading a small file found.
struct FileRead {
    enum Status { Read, Missing, NotAPlainFile, TooLarge, Failed };
    Status status = Read;
    int error = 0;         // errno of a Failed read
    size_t limit = 0;      // the cap a TooLarge file is over
    bool ok() const { return status == Read; }
    // For the log: "no such file", "not a plain file", "larger than 4096 bytes", or the system's reason.
    std::string why() const;
};
// Reads `file` into `out` when it is a plain file (or a link to one) of at most `limit` bytes. Its size
// is asked first, so a huge or sparse file is refused without reading it, and anything else (a device, a
// pipe, a folder) is refused without reading from it: none of it can hold what the game wrote.
FileRead readSmallFile(const std::filesystem::path& file, size_t limit, std::string& out);
// The temporary file writeFileAtomically uses for `file` (a leftover one is a cut-off write).
std::filesystem::path temporaryFileFor(const std::filesystem::path& file);

}  // namespace engine

#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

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

std::string errnoText() { return std::strerror(errno); }

#if defined(__EMSCRIPTEN__)
// In the browser the files live in memory, and the front end copies the whole folder out to the
// browser's storage once a change is complete (FrontEnd::storageChanged). There an fsync would copy the
// whole folder too, twice for every file, holding up the frame until the browser's storage answers.
int flushToDisk(int) { return 0; }
#else
int flushToDisk(int fd) { return ::fsync(fd); }
#endif

// Closes on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
    static constexpr auto table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

fs::path temporaryFileFor(const fs::path& file) {
    fs::path p = file;
    p += ".tmp";
    return p;
}

int readWholeFile(const fs::path& file, std::string& out, size_t limit) {
    FileDescriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) return errno;
    // Opened without waiting for a writer, so a pipe nobody writes to reads as empty instead of holding up
    // the start; the reads themselves block as usual.
    ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);
    char buf[16384];
    while (out.size() <= limit) {
        ssize_t n = ::read(in.fd, buf, std::min(sizeof buf, limit + 1 - out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        out.append(buf, static_cast<size_t>(n));
    }
    return 0;
}

std::string writeFileAtomically(const fs::path& file, std::string_view bytes) {
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ignored;
    fs::create_directories(dir, ignored);  // first start: the data folder may not exist yet; open tells

    fs::path tmp = temporaryFileFor(file);
    {
        FileDescriptor out{::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (out.fd < 0) return "create " + tmp.string() + ": " + errnoText();
        if (!writeAll(out.fd, bytes) || flushToDisk(out.fd) != 0 || ::close(std::exchange(out.fd, -1)) != 0) {
            std::string why = "write " + tmp.string() + ": " + errnoText();
            ::unlink(tmp.c_str());
            return why;
        }
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        std::string why = "rename " + tmp.string() + ": " + errnoText();
        ::unlink(tmp.c_str());
        return why;
    }
    // The rename is only durable once the folder's entry is on disk too.
    FileDescriptor folder{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0 || flushToDisk(folder.fd) != 0) return "sync folder " + dir.string() + ": " + errnoText();
    return {};
}

}  // namespace engine

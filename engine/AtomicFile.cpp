#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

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

fs::path temporaryFileFor(const fs::path& file) {
    fs::path p = file;
    p += ".tmp";
    return p;
}

std::string FileRead::why() const {
    switch (status) {
        case Read: return {};
        case Missing: return "no such file";
        case NotAPlainFile: return "not a plain file";
        case TooLarge: return "larger than " + std::to_string(limit) + " bytes";
        case Failed: break;
    }
    return std::strerror(error);
}

FileRead readSmallFile(const fs::path& file, size_t limit, std::string& out) {
    out.clear();
    auto failed = [](int err) { return FileRead{err == ENOENT ? FileRead::Missing : FileRead::Failed, err}; };
    auto refused = [limit](const struct stat& st) -> std::optional<FileRead> {
        if (!S_ISREG(st.st_mode)) return FileRead{FileRead::NotAPlainFile};
        if (uintmax_t(st.st_size) > limit) return FileRead{FileRead::TooLarge, 0, limit};
        return std::nullopt;
    };
    // Asked before opening: opening a device or a pipe can itself wait or do something.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return failed(errno);
    if (auto r = refused(st)) return *r;
    // Without waiting, in case the name was swapped for a pipe since: fstat then refuses it.
    FileDescriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) return failed(errno);
    if (::fstat(in.fd, &st) != 0) return failed(errno);
    if (auto r = refused(st)) return *r;
    // A file that grows while it is read still stops one byte past the cap.
    out.resize(std::min<size_t>(size_t(st.st_size), limit) + 1);
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(in.fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(errno);
        if (n == 0) break;
        got += size_t(n);
        // Files of the system's own (under /proc) say 0 bytes and hold more: read on, to the cap.
        if (got == out.size() && got <= limit) out.resize(std::min(limit + 1, out.size() * 2));
    }
    out.resize(got);
    if (got > limit) {
        out.clear();
        return FileRead{FileRead::TooLarge, 0, limit};
    }
    return {};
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

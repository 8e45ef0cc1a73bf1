#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));   // closing the last descriptor drops the flock
}

#if defined(__EMSCRIPTEN__)
// In the browser each tab has its own copy of the folder in memory; the page lets one tab at a time play.
FolderLock::Result FolderLock::take(const fs::path&, std::string&) {
    release();
    return Result::Taken;
}
#else
FolderLock::Result FolderLock::take(const fs::path& folder, std::string& why) {
    release();
    std::error_code ignored;
    fs::create_directories(folder, ignored);   // first start; open tells if it failed
    const fs::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = "cannot lock " + folder.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) {
            why = "cannot lock " + folder.string() + ": " + std::strerror(err);
            return Result::Failed;
        }
        // The holder wrote its process number in the file; it is only there to tell the user.
        std::string holder;
        const bool named = readSmallFile(file, 32, holder).ok() && !holder.empty();
        why = "another copy of the game is already running on the settings in " + folder.string() +
              (named ? " (process " + holder + ")" : "");
        return Result::InUse;
    }
    // The number is only there for the other copy's message: the lock holds without it.
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    fd_ = fd;
    return Result::Taken;
}
#endif

}  // namespace engine

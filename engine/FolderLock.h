#pragma once
// One running copy of the game per settings folder. Each copy holds the settings and the garage's
// numbering in memory and rewrites its files whole, so a second copy on the same folder would undo the
// first one's changes and number its cars over the first one's. The lock is the kernel's (flock on a
// small file in the folder): it goes with the process however the process ends, a crash or a kill too.
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* kFileName = "carwash.lock";

    enum class Result {
        Taken,     // this process holds the folder
        InUse,     // another running process holds it; `why` names the folder and that process
        Failed,    // the folder cannot be locked (read-only, a file system without locks); `why` says why
    };

    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;

    // Takes the lock on `folder` (made when missing) without waiting, releasing any lock held before.
    Result take(const std::filesystem::path& folder, std::string& why);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine

#pragma once
// Work posted from other threads (the ads network, the OS) runs inside the main loop, once per frame.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}
    // Any thread.
    void post(std::function<void()> work);
    // Main thread: runs what was posted before this call; work posted meanwhile waits for the next frame.
    // Each item's failure is reported through `onError` and the rest still run.
    void drain(const std::function<void(const char* what)>& onError);
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
    void adoptCurrentThreadAsMain() { mainThread_ = std::this_thread::get_id(); }
    size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    std::thread::id mainThread_;
};

}  // namespace engine

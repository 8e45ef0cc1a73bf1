#pragma once
// A second thread that runs one job at a time, handed over and waited for by the thread that owns it:
// the render loop splits a full-window pass in two and runs one half here. No heap work per job.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace sdl {

class HelperThread {
public:
    HelperThread();
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // Starts `job` there; it must stay alive until wait() returns.
    void start(const std::function<void()>& job);
    void wait();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* job_ = nullptr;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
};

}  // namespace sdl

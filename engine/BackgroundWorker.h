#pragma once
// One thread that runs posted jobs in turn, at the lowest priority where the OS offers it, so work handed to
// it (encoding and writing a kept car) only uses time the frame loop leaves over, even on one core.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWorker {
public:
    BackgroundWorker();
    // Runs what is still queued, then joins.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void post(std::function<void()> job);
    // Blocks until every job posted so far has run.
    void waitIdle();
    bool busy() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;   // a job is running now
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine

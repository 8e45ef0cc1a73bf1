#include "engine/BackgroundWorker.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

BackgroundWorker::BackgroundWorker() : thread_([this] { run(); }) {}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BackgroundWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

bool BackgroundWorker::busy() const {
    std::lock_guard lock(mutex_);
    return running_ || !jobs_.empty();
}

void BackgroundWorker::run() {
#if defined(__linux__)
    // The lowest priority of the normal class: sharing a core with the frame loop it gets a sliver of it,
    // yet it still makes progress on a busy machine (the idle class could wait for ever).
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;   // stopping, nothing left
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine

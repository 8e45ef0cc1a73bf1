/*
 * Passes one job pointer at a time to a second thread. The owner calls wait() before the next
 * start(), because finishing a job clears busy_ for whoever is waiting.
 */
#include "platform/sdl/HelperThread.h"

namespace sdl {

HelperThread::HelperThread() : thread_([this] { loop(); }) {}

HelperThread::~HelperThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void HelperThread::start(const std::function<void()>& job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        busy_ = true;
    }
    changed_.notify_all();
}

void HelperThread::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void HelperThread::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || job_ != nullptr; });
        if (stopping_) return;
        const std::function<void()>* job = job_;
        job_ = nullptr;
        // The job runs unlocked, so start() and wait() can take the mutex meanwhile; busy_ stays
        // true until it returns.
        lock.unlock();
        (*job)();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace sdl

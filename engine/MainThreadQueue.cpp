/*
 * Passes work from any thread to the thread that calls drain. Posting and swapping happen under
 * the mutex, while the jobs run outside it.
 */
#include "engine/MainThreadQueue.h"

#include <exception>

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::drain(const std::function<void(const char*)>& onError) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.empty()) return;
        // With the lock released after the swap, a job can call post itself without deadlocking.
        std::swap(pending_, running_);
    }
    for (auto& work : running_) {
        try {
            work();
        } catch (const std::exception& e) {
            onError(e.what());
        } catch (...) {
            onError("unknown failure");
        }
    }
    running_.clear();
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

}  // namespace engine

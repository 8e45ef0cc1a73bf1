#pragma once
// Calls that behaviours schedule on themselves by method name. Keyed by (behaviour, method); the same
// name may be pending many times at once. Due calls run oldest due time first; a call added while the
// due calls run waits for the next frame; cancelling marks entries, which are removed after the pass.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;
struct MethodEntry;

class Scheduler {
public:
    void add(Behaviour* owner, const MethodEntry* method, double due, double rate);
    void cancel(const Behaviour* owner);                            // all of its calls
    void cancel(const Behaviour* owner, const MethodEntry* method);
    bool pending(const Behaviour* owner, const MethodEntry* method) const;
    // Runs every call due at `now`; `run` is the engine's guarded call.
    template <class RunFn>
    void runDue(double now, RunFn&& run);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Behaviour* owner;
        const MethodEntry* method;
        double due;
        double rate;     // > 0: repeating
        uint64_t seq;
        bool cancelled;
    };
    void compact();
    std::vector<Entry> entries_;
    std::vector<size_t> dueScratch_;
    uint64_t nextSeq_ = 0;
    bool running_ = false;
};

}  // namespace engine

#include <algorithm>

namespace engine {

template <class RunFn>
void Scheduler::runDue(double now, RunFn&& run) {
    const uint64_t passSeq = nextSeq_;
    dueScratch_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].cancelled && entries_[i].due <= now && entries_[i].seq < passSeq) dueScratch_.push_back(i);
    if (dueScratch_.empty()) return;
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](size_t a, size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    running_ = true;
    for (size_t idx : dueScratch_) {
        // Copy out: the call may add entries (growing the vector) or cancel this one.
        Entry e = entries_[idx];
        if (e.cancelled) continue;
        if (e.rate > 0) {
            entries_[idx].due = e.due + e.rate;
            // A repeating call keeps its place but runs no more than once per frame.
            entries_[idx].seq = nextSeq_++;
        } else {
            entries_[idx].cancelled = true;
        }
        run(e.owner, e.method);
    }
    running_ = false;
    compact();
}

}  // namespace engine

/*
 * Holds the delayed calls of behaviours as one flat list that runDue, in the header, executes in
 * due order; adding appends, and cancelling flags entries first.
 */
#include "engine/internal/Scheduler.h"

namespace engine {

void Scheduler::add(Behaviour* owner, const MethodEntry* method, double due, double rate) {
    entries_.push_back({owner, method, due, rate, nextSeq_++, false});
}

void Scheduler::cancel(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.cancelled = true;
    // A running pass holds indices into entries_, and erasing here would shift them, so runDue's
    // own compact removes the flagged entries.
    if (!running_) compact();
}

void Scheduler::cancel(const Behaviour* owner, const MethodEntry* method) {
    for (auto& e : entries_)
        if (e.owner == owner && e.method == method) e.cancelled = true;
    if (!running_) compact();
}

bool Scheduler::pending(const Behaviour* owner, const MethodEntry* method) const {
    for (auto& e : entries_)
        if (!e.cancelled && e.owner == owner && e.method == method) return true;
    return false;
}

void Scheduler::compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine

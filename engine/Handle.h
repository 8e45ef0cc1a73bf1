#pragma once
// Weak handles for references that can outlive their target (statics, persistent objects, anything that
// crosses a scene load). Using a handle whose target has gone throws MissingObjectError, which the engine
// boundary (or the caller) catches; a handle never dangles.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class MissingObjectError : public std::runtime_error {
public:
    explicit MissingObjectError(const std::string& what) : std::runtime_error("missing object: " + what) {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.weak()) {}

    // True while the target is alive.
    bool alive() const { return !ptr_.expired(); }
    explicit operator bool() const { return alive(); }
    // Empty handles and dead targets both read as missing.
    T* get() const {
        auto p = ptr_.lock();
        if (!p) throw MissingObjectError(description());
        return p.get();
    }
    T* getOrNull() const { return ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { ptr_.reset(); }

    const std::weak_ptr<T>& weak() const { return ptr_; }
    bool operator==(const Ref& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }

private:
    std::string description() const { return ptr_.expired() && !isEmpty() ? "the referenced object was destroyed" : "the reference is not set"; }
    bool isEmpty() const {
        std::weak_ptr<T> empty;
        return !ptr_.owner_before(empty) && !empty.owner_before(ptr_);
    }
    std::weak_ptr<T> ptr_;
};

}  // namespace engine

#pragma once
// The engine's touch numbers (1 to Input::kMaxTouches) for a platform's own finger ids: a finger keeps
// its number from press to release, and a front end that loses its input (the window loses focus, the
// page is hidden) cancels every finger still down where it last was. `FingerId` is the platform's id type.
#include <array>
#include <cstddef>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

template <class FingerId>
class TouchSlots {
public:
    // Feeds one finger event to `input` under the finger's number; a press takes a free number, a release
    // or cancel gives it back. A finger without a number (more than the engine tracks, or never pressed)
    // is dropped.
    void feed(Input& input, PointerEventKind kind, FingerId finger, Vec2 at) {
        const int number = numberFor(finger, kind == PointerEventKind::Down);
        if (number < 0) return;
        const size_t i = size_t(number - 1);
        lastAt_[i] = at;
        if (kind == PointerEventKind::Up || kind == PointerEventKind::Cancel) used_[i] = false;
        input.feed(kind, number, at);
    }

    // Cancels every finger still down.
    void cancelAll(Input& input) {
        for (size_t i = 0; i < used_.size(); ++i)
            if (used_[i]) {
                input.feed(PointerEventKind::Cancel, int(i) + 1, lastAt_[i]);
                used_[i] = false;
            }
    }

private:
    int numberFor(FingerId finger, bool press) {
        for (size_t i = 0; i < ids_.size(); ++i)
            if (used_[i] && ids_[i] == finger) return int(i) + 1;
        if (!press) return -1;
        for (size_t i = 0; i < ids_.size(); ++i)
            if (!used_[i]) {
                used_[i] = true;
                ids_[i] = finger;
                return int(i) + 1;
            }
        return -1;
    }

    std::array<FingerId, Input::kMaxTouches> ids_{};
    std::array<bool, Input::kMaxTouches> used_{};
    std::array<Vec2, Input::kMaxTouches> lastAt_{};
};

}  // namespace engine

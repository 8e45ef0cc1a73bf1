/*
 * Queues raw pointer events between frames and folds them, once per frame, into touches, one
 * pointer and a Back flag. beginFrame first clears the one-frame flags and ages the touches, then
 * replays the queue in arrival order, so several events within a frame add up to one state.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

void Input::feed(PointerEventKind kind, int fingerId, Vec2 screenPos) {
    // Runs for each of the two buffers in turn, since beginFrame swaps them.
    if (queue_.capacity() == 0) queue_.reserve(64);
    queue_.push_back({kind, fingerId, screenPos});
}

void Input::beginFrame() {
    pressed_ = released_ = releasedBeforePress_ = false;
    back_ = backQueued_;
    backQueued_ = false;

    // Touches that ended last frame leave; the rest start as stationary.
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        Touch t = touches_[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        touches_[kept++] = t;
    }
    touchCount_ = kept;

    std::swap(queue_, working_);
    queue_.clear();
    for (const Raw& ev : working_) {
        Touch* t = nullptr;
        for (int i = 0; i < touchCount_; ++i)
            if (touches_[i].fingerId == ev.fingerId) t = &touches_[i];

        switch (ev.kind) {
            case PointerEventKind::Down:
                if (!t && touchCount_ < kMaxTouches) {
                    t = &touches_[touchCount_++];
                    *t = Touch{ev.fingerId, ev.pos, {}, TouchPhase::Began};
                }
                // A finger that is already down does not inherit a freed pointer; only a new Down
                // claims it.
                if (pointerFinger_ < 0) {
                    // Up then Down finds released_ already set; Down then Up does not.
                    if (released_) releasedBeforePress_ = true;
                    pointerFinger_ = ev.fingerId;
                    pointerPos_ = pressPos_ = ev.pos;
                    pressed_ = held_ = true;
                }
                break;
            case PointerEventKind::Move:
                if (t) {
                    // Deltas add up over the frame: from x 10, moves to 14 and 19 give 4 + 5 = 9.
                    t->deltaPosition = t->deltaPosition + (ev.pos - t->position);
                    t->position = ev.pos;
                    // Began is kept, so a touch that starts and moves in one frame still shows its
                    // start.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                // While no finger owns the pointer, any move steers it, which lets a mouse hover.
                if (ev.fingerId == pointerFinger_ || pointerFinger_ < 0) pointerPos_ = ev.pos;
                break;
            case PointerEventKind::Up:
            case PointerEventKind::Cancel:
                if (t) {
                    t->deltaPosition = t->deltaPosition + (ev.pos - t->position);
                    t->position = ev.pos;
                    t->phase = ev.kind == PointerEventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                if (ev.fingerId == pointerFinger_) {
                    pointerPos_ = releasePos_ = ev.pos;
                    released_ = true;
                    held_ = false;
                    pointerFinger_ = -1;
                }
                break;
        }
    }
    working_.clear();
}

}  // namespace engine

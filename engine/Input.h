#pragma once
// Pointer, touches and the Back key. Positions are screen pixels, origin bottom-left, y up.
// The front end (or the scenario runner) feeds raw events between frames; the engine turns them into
// this frame's state at the start of the frame. The first finger is the pointer.
#include <array>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class SceneObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerEventKind { Down, Move, Up, Cancel };

class Input {
public:
    static constexpr int kMaxTouches = 10;

    // Front end side: queue raw events (between frames).
    void feed(PointerEventKind kind, int fingerId, Vec2 screenPos);
    void feedBack() { backQueued_ = true; }

    // Engine side: turns the queued events into this frame's state.
    void beginFrame();

    // The pointer (the first finger, or the mouse).
    Vec2 pointerPosition() const { return pointerPos_; }
    bool pointerPressed() const { return pressed_; }     // went down this frame
    bool pointerHeld() const { return held_; }
    bool pointerReleased() const { return released_; }   // came up this frame
    // Lifted and put down again within this frame: the release ends the earlier press, and the press that
    // follows is a new one (still held unless it came up too).
    bool releasedBeforePress() const { return releasedBeforePress_; }
    Vec2 pressPosition() const { return pressPos_; }
    Vec2 releasePosition() const { return releasePos_; }

    int touchCount() const { return touchCount_; }
    const Touch& touch(int i) const { return touches_[i]; }

    bool backPressed() const { return back_; }

    // Set by the UI pass of each frame.
    bool isPointerOverUI() const { return overUI_; }
    SceneObject* lastClickedUI() const { return lastClicked_.getOrNull(); }
    void setPointerOverUI(bool over) { overUI_ = over; }
    void setLastClickedUI(const Ref<SceneObject>& obj) { lastClicked_ = obj; }

private:
    struct Raw {
        PointerEventKind kind;
        int fingerId;
        Vec2 pos;
    };
    std::vector<Raw> queue_;      // reserved once; cleared each frame
    std::vector<Raw> working_;
    bool backQueued_ = false;

    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    int pointerFinger_ = -1;      // finger that drives the pointer
    Vec2 pointerPos_;
    Vec2 pressPos_, releasePos_;
    bool pressed_ = false, held_ = false, released_ = false, releasedBeforePress_ = false, back_ = false;
    bool overUI_ = false;
    Ref<SceneObject> lastClicked_;
};

}  // namespace engine

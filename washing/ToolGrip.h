#pragma once
// Forwards the world pointer over a tool to the handlers the scene binds: the press, every move while
// held (with the pointer as a UI pointer event) and the release. A release on the tool never reaches the
// painter layers under it, so the release handler also ends their strokes. A tool put away while a finger
// still holds it never hears that release, so `onPutAway` tells the scene it is no longer held.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/ui/Ui.h"

class ToolGrip : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ToolGrip)
public:
    std::function<void()> onPress;
    std::function<void(const engine::PointerEvent&)> onMove;
    std::function<void()> onRelease;
    std::function<void()> onPutAway;

    void onPointerDown() override {
        held_ = true;
        last_ = input().pointerPosition();
        if (onPress) onPress();
    }
    void onPointerDrag() override {
        const engine::Vec2 p = input().pointerPosition();
        if (p.x == last_.x && p.y == last_.y) return;   // a drag event is a move
        engine::PointerEvent e{};
        e.position = p;
        e.delta = p - last_;
        last_ = p;
        if (onMove) onMove(e);
    }
    void onPointerUp() override {
        held_ = false;
        if (onRelease) onRelease();
    }
    void onDisable() override {
        if (!held_) return;
        held_ = false;
        if (onPutAway) onPutAway();
    }

private:
    engine::Vec2 last_;
    bool held_ = false;
};

#pragma once
// The wash bay headless and in-process, stepped one 0.02 s frame at a time so that every frame is one
// fixed step, with short names for its tools, buttons and the chosen car's parts.
#include <string>

#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "tests/shell/ShellGame.h"
#include "washing/ToolsDrag.h"

namespace washtest {

inline constexpr float kStep = 0.02f;
inline constexpr int kCar = 2;

class WashBay : public shelltest::ShellGame {
protected:
    void enter(int car = kCar) {
        ToolsDrag::BrushDrag = false;
        ToolsDrag::brushhandanim = true;
        AppController::CarsIndex = car;
        start("CarWashingscene");
        engine.step(kStep);
    }
    void steps(int n) {
        for (int k = 0; k < n; ++k) engine.step(kStep);
    }
    void seconds(float s) { steps(int(s / kStep + 0.5f)); }

    engine::SceneObject& tool(const std::string& name) { return object("Tools/" + name); }
    ToolsDrag& drag(const std::string& name) { return component<ToolsDrag>("Tools/" + name); }
    engine::SceneObject& button(const std::string& name) { return object("Canvas/UiButtons/" + name); }
    bool locked(engine::SceneObject& b) {
        return !b.require<engine::EventRelay>().enabled && !b.require<engine::Button>().interactable;
    }
    bool unlocked(engine::SceneObject& b) {
        return b.require<engine::EventRelay>().enabled && b.require<engine::Button>().interactable;
    }
    // A press as the UI delivers it: a disabled relay forwards nothing.
    void press(engine::SceneObject& b) {
        auto& relay = b.require<engine::EventRelay>();
        if (!relay.enabled) return;
        for (auto& h : relay.onPointerDown) h({});
    }
    // One drag event of a tool, over the car.
    void stroke(const std::string& name, engine::Vec2 at = {900, 450}) {
        engine::PointerEvent e{};
        e.position = at;
        drag(name).DragHandler(e);
    }
    // A stroke every frame for `s` seconds.
    void scrub(const std::string& name, float s) {
        for (int k = 0, n = int(s / kStep + 0.5f); k < n; ++k) {
            stroke(name, {800.0f + float(k % 20) * 10, 450});
            engine.step(kStep);
        }
    }
    engine::SceneObject& car() { return object("Cars/Car" + std::to_string(kCar)); }
    engine::SceneObject& layer(int i) { return object("Outerlayer/Car" + std::to_string(kCar) + " layers").child(i); }
    engine::SceneObject& tyre(int w) { return car().child(w).child(0); }
    float dirtAlpha(int w) { return tyre(w).child(0).require<engine::SpriteRenderer>().color.a; }
};

}  // namespace washtest

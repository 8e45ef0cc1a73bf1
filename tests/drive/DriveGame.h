#pragma once
// The drive scenes, headless and in-process, stepped one 0.02 s frame at a time so that every frame is
// exactly one fixed step.
#include <string>

#include "engine/SceneObject.h"
#include "tests/shell/ShellGame.h"

namespace drivetest {

inline constexpr float kStep = 0.02f;

class DriveGame : public shelltest::ShellGame {
protected:
    void enter(const std::string& scene, int car = 0) {
        AppController::CarsIndex = car;
        start(scene);
        engine.step(kStep);
    }
    void steps(int n) {
        for (int k = 0; k < n; ++k) engine.step(kStep);
    }
    void seconds(float s) { steps(int(s / kStep + 0.5f)); }
    engine::SceneObject& camera() { return object("Main Camera"); }
    engine::SceneObject& car(int index) { return camera().child(index); }
};

}  // namespace drivetest

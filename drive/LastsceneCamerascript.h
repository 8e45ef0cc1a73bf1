#pragma once
// The final drive's camera: the washed car races with the camera while the race button is held (up to
// 25 units/s) and coasts to a stop when it is let go. No mud and no next step: it is the victory lap.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class LastsceneCamerascript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LastsceneCamerascript, Race, Race2, RotationOff)
public:
    static constexpr float kAcceleration = 12;
    static constexpr float kTopSpeed = 25;
    static constexpr float kDeceleration = 16;

    std::vector<engine::Ref<engine::SceneObject>> Allcarscheck;   // the cars by car index
    engine::Ref<engine::SceneObject> Racebtn;
    bool key = false;        // the race button is held
    float speed = 0;         // units per second; the scene's value is the starting speed
    bool a = false;          // coasting after a release

    void update() override;

    void Race();
    void Race2();
    void RotationOff();

private:
    int i = 0;
    int j = 0;   // the car found active by the last press
};

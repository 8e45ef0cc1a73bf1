#pragma once
// Drive traffic, the first traffic car: it jumps ahead of the camera every 6 s and brings on the second car 4 s in.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class Car1Movement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Car1Movement, car, Car2)
public:
    static constexpr float kJumpInterval = 6;
    static constexpr float kSecondCarAfter = 4;

    engine::Ref<engine::SceneObject> car2;   // shown 4 s after the first frame
    engine::Ref<engine::SceneObject> cam;    // the drive camera
    engine::Vec3 vel{};         // the smoothing's velocity, carried from frame to frame

    void start() override;
    void update() override;

    void car();
    void Car2();
};

#pragma once
// Drive traffic, the second traffic car: like the first, jumping ahead every 10 s.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class Car2Movement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Car2Movement, car)
public:
    static constexpr float kJumpInterval = 10;

    engine::Ref<engine::SceneObject> cam;    // the drive camera
    engine::Vec3 vel{};         // the smoothing's velocity, carried from frame to frame

    void update() override;

    void car();
};

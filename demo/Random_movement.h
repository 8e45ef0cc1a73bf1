#pragma once
// Wanders: glides to a random spot of its area at a steady speed, then on to the next one.
#include "engine/Behaviour.h"
#include "engine/Math.h"

class Random_movement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Random_movement)
public:
    // The area it wanders in, as local positions.
    engine::Vec2 areaMin{-6, -3};
    engine::Vec2 areaMax{6, 3};
    // World units per second.
    float speed = 2;

    void start() override;
    void update() override;

private:
    void nextSpot();
    engine::Vec2 spot_;
};

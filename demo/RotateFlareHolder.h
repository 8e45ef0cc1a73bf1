#pragma once
// Turns the flare holder, and the flares on it, round at a steady speed.
#include <cmath>

#include "engine/Behaviour.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

class RotateFlareHolder : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RotateFlareHolder)
public:
    // Degrees per second, anticlockwise.
    float speed = 40;

    void update() override {
        object().setLocalRotation(std::fmod(object().localRotation() + speed * time().deltaTime, 360.0f));
    }
};

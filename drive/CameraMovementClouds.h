#pragma once
// Clouds that drift right on their own while `key` is on, at `speed` units per second (0 to 5).
#include "engine/Behaviour.h"

class CameraMovementClouds : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CameraMovementClouds)
public:
    bool key = false;
    float speed = 0;

    void update() override;
};

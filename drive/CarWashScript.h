#pragma once
// A plain mover: between race() and race2() its object drives right at `speed` units per second.
#include "engine/Behaviour.h"

class CarWashScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CarWashScript, race, race2)
public:
    float speed = 0;   // units per second
    bool a = false;    // moving

    void update() override;
    void race() { a = true; }
    void race2() { a = false; }
};

#pragma once
// Spreads the draw order of its sprite: on the first frame the scene's sorting order is multiplied by
// 200, so the parts of different cars do not interleave.
#include "engine/Behaviour.h"

class Car2LayerOrder : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Car2LayerOrder)
public:
    static constexpr int kFactor = 200;

    void start() override;
};

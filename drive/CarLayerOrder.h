#pragma once
// Spreads the draw order of its sprite: on the first frame the scene's sorting order is multiplied by
// 30, so the parts of different cars do not interleave.
#include "engine/Behaviour.h"

class CarLayerOrder : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CarLayerOrder)
public:
    static constexpr int kFactor = 30;

    void start() override;
};

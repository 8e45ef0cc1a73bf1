#pragma once
// Spreads the draw order of its sprite: on the first frame the scene's sorting order is multiplied by
// 20, so the parts of different cars do not interleave.
#include "engine/Behaviour.h"

class OrderLayer2 : public engine::Behaviour {
    ENGINE_BEHAVIOUR(OrderLayer2)
public:
    static constexpr int kFactor = 20;

    void start() override;
};

#pragma once
// Asks for an interstitial as soon as its scene starts.
#include "engine/Behaviour.h"

class TestAD : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TestAD)
public:
    void start() override;
};

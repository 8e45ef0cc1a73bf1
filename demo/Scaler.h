#pragma once
// A behaviour with no steps of its own; the showcase's stage of effects carries it.
#include "engine/Behaviour.h"

class Scaler : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Scaler)
};

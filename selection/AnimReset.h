#pragma once
// An animation's reset hook; the face animations need nothing done there.
#include "engine/Behaviour.h"

class AnimReset : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AnimReset, ReSetStateAnim)
public:
    void ReSetStateAnim() {}
};

#pragma once
// A face part that an animation switches off and on again (bound to its clip events).
#include "engine/Behaviour.h"
#include "engine/SceneObject.h"

class Eyesanimscript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Eyesanimscript, EyesAnimoff, EyesAnimon)
public:
    void EyesAnimoff() { object().setActive(false); }
    void EyesAnimon() { object().setActive(true); }
};

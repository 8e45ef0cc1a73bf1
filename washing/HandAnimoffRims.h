#pragma once
// Hides the rims panel's hint hand when a control of the panel asks.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

class HandAnimoffRims : public engine::Behaviour {
    ENGINE_BEHAVIOUR(HandAnimoffRims)
public:
    engine::Ref<engine::SceneObject> hand2;

    void handnaimoff() { hand2->setActive(false); }
};

#pragma once
// A toy for trying contacts by hand: it follows a drag and says in the log what it touches and leaves.
#include "engine/Behaviour.h"

class testingrough : public engine::Behaviour {
    ENGINE_BEHAVIOUR(testingrough)
public:
    void onPointerDrag() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void onTriggerExit(const engine::Contact& contact) override;
};

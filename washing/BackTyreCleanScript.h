#pragma once
// A far tyre that fades a little at each brush touch (tag "1"); it never counts as clean.
#include "engine/Behaviour.h"

class BackTyreCleanScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BackTyreCleanScript)
public:
    float opacity = 1;
    float start_num = 1;

    void onTriggerEnter(const engine::Contact& contact) override;
};

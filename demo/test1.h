#pragma once
// A bubble that pops: its object goes the moment something touches it.
#include "engine/Behaviour.h"

class test1 : public engine::Behaviour {
    ENGINE_BEHAVIOUR(test1)
public:
    void onTriggerEnter(const engine::Contact& contact) override;
};

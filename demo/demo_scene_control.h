#pragma once
// The effects showcase's remote: one effect on the stage at a time. The arrows step through them, round
// and round, with the chime of its object's sound source (while the sound is on), and an effect shown
// again starts afresh (its particles play from the start).
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class demo_scene_control : public engine::Behaviour {
    ENGINE_BEHAVIOUR(demo_scene_control, NextEffect, PreviousEffect)
public:
    std::vector<engine::Ref<engine::SceneObject>> effects;
    // The effect on the stage, 0 at first.
    int current = 0;

    void start() override;
    // Bound to the arrows.
    void NextEffect();
    void PreviousEffect();

private:
    void show(int index);
    void chime();
};

#pragma once
// The carousel cars blink together: 2 s after the scene starts, then every 5 s, the open eyes of every
// car of `Cars` (child 1 of their eye objects, children 4 and 5) close for half a second.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class Scene2Eyescript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Scene2Eyescript, EyesAnim, Eyeson)
public:
    std::vector<engine::Ref<engine::SceneObject>> Cars;   // every car of the carousel

    void start() override;

    void EyesAnim();
    void Eyeson();

private:
    int32_t i = 0;
    int32_t j = 0;
};

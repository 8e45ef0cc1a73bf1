#pragma once
// A left arrow that moves nothing itself: it steps "selected car" down by one and fires the animators'
// triggers at the ring's two turning points (leaving slot 1, and wrapping from slot 0 to the last).
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

class LeftButtonScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LeftButtonScript, Rebinding)
public:
    std::vector<engine::Ref<engine::SceneObject>> carModels;   // only its length is used
    engine::Ref<engine::Animator> anim1, anim2;

    void onPointerDown() override;
    void Rebinding() {}

private:
    int32_t currentcarindex = 0;
};

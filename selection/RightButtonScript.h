#pragma once
// A right arrow that moves nothing itself: it steps "selected car" up by one and fires the animators'
// triggers at the ring's two turning points (leaving slot 0, and wrapping from the last slot to 0).
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

class RightButtonScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RightButtonScript)
public:
    std::vector<engine::Ref<engine::SceneObject>> carModels;   // only its length is used
    engine::Ref<engine::Animator> anim1, anim2;

    void onPointerDown() override;

private:
    int32_t currentcarindex = 0;
};

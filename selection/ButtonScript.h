#pragma once
// A button that plays two vehicles' animations in turn: the first press switches their animators on, the
// second fires the "1" triggers, the third the "2" triggers, and the fourth starts over.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

class ButtonScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ButtonScript)
public:
    engine::Ref<engine::SceneObject> vehicle1, vehicle2;
    engine::Ref<engine::Animator> anim1, anim2;

    void onPointerDown() override;

private:
    int32_t a = 0;   // presses so far, in the cycle 0, 1, 2
};

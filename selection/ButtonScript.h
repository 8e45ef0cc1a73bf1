#pragma once
// A button that plays two vehicles' animations in turn: the first press switches their animators on, the
// second fires the "1" triggers, the third the "2" triggers, and the fourth starts over.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Animator;
}

class ButtonScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ButtonScript)
public:
    engine::Ref<engine::SceneObject> vehicle1, vehicle2;
    engine::Vec3 veh1, veh2, veh3;   // where the vehicles stood at the start; recorded, never read
    engine::Ref<engine::Animator> anim1, anim2;

    void start() override;
    void onPointerDown() override;

private:
    int32_t a = 0;   // presses so far, in the cycle 0, 1, 2
};

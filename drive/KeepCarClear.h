#pragma once
// Keeps the drive car out from under the race pedal on every screen shape. The camera keeps the
// screen's height, so a narrow (4:3) screen shows less road while the pedal, anchored to the bottom-left
// corner, stays as big: the car, riding on the camera, then moves forward just enough that its back
// clears the pedal. On 16:9 and wider screens it stays on its spot.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class KeepCarClear : public engine::Behaviour {
    ENGINE_BEHAVIOUR(KeepCarClear)
public:
    static constexpr float kGap = 0.25f;   // world units between the pedal and the car's back

    engine::Ref<engine::SceneObject> pedal;
    std::vector<engine::Ref<engine::SceneObject>> cars;     // by car index; the active one is placed
    std::vector<engine::Ref<engine::SceneObject>> riders;   // move with the car (its look layers)
    float spotX = 0;                                        // the car's local x where there is room

    void update() override;
};

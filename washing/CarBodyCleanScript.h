#pragma once
// A body picture that fades at each touch of a tag "2" collider, down to fully clear.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

class CarBodyCleanScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CarBodyCleanScript)
public:
    static constexpr float kClearBelow = 0.1f;

    engine::Ref<engine::SceneObject> carMaskObject;   // the faded picture
    float opacity = 1;
    float start_num = 1;

    void onTriggerEnter(const engine::Contact& contact) override;
};

#pragma once
// The washed car's happy eyes blink once the rinse has cheered it up: enabled at that moment, it closes
// child 1 of the eye objects 11 and 12 of the chosen car 2 s later and then every 5 s, for 0.5 s.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class HappyEyesBlink : public engine::Behaviour {
    ENGINE_BEHAVIOUR(HappyEyesBlink, EyesAnim, Eyeson)
public:
    static constexpr float kFirst = 2, kEvery = 5, kClosedFor = 0.5f;

    std::vector<engine::Ref<engine::SceneObject>> AllCars;   // the cars by car index

    void start() override;

    void EyesAnim();
    void Eyeson();
};

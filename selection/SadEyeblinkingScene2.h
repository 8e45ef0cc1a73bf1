#pragma once
// The dirt-drive car's sad eyes blink from the moment the car turns sad, at once and then every 3 s,
// closed for 0.3 s: child 1 of the eye objects 8 and 9 of the chosen car. A car without those parts
// writes what went wrong and the blinking goes on.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class SadEyeblinkingScene2 : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SadEyeblinkingScene2, EyesAnim, Eyeson)
public:
    static constexpr float kEvery = 3, kClosedFor = 0.3f;

    std::vector<engine::Ref<engine::SceneObject>> ActiceCars;   // the cars by car index

    void start() override;

    void EyesAnim();
    void Eyeson();

private:
    void setEyesOpen(bool open);
};

#pragma once
// The dirt-drive car's smiling eyes blink at once and then every 3 s, closed for 0.3 s: child 1 (the
// open eye) of the eye objects 6 and 7 of the chosen car.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class EyesblinkScene2 : public engine::Behaviour {
    ENGINE_BEHAVIOUR(EyesblinkScene2, EyesAnim, Eyeson)
public:
    static constexpr float kEvery = 3, kClosedFor = 0.3f;

    std::vector<engine::Ref<engine::SceneObject>> ActiceCars;   // the cars by car index

    void start() override;

    void EyesAnim();
    void Eyeson();

private:
    void setEyesOpen(bool open);
};

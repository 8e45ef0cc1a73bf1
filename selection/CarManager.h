#pragma once
// The wash bay's car: on the first frame it shows the chosen car and its paintable layers and starts the
// sad eyes blinking, 2 s in and then every 5 s, closed for 0.5 s (child 1 of the eye objects 8 and 9).
// What goes wrong in the guarded steps is written to the log as the object's name and the failure.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class CarManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CarManager, EyesAnim, Eyeson)
public:
    static constexpr float kFirst = 2, kEvery = 5, kClosedFor = 0.5f;

    engine::Ref<engine::SceneObject> outerlayer;          // one child per car: its paintable layers
    std::vector<engine::Ref<engine::SceneObject>> AllCars;   // the cars by car index

    void start() override;

    void EyesAnim();
    void Eyeson();

private:
    void logFailure(const char* what);
};

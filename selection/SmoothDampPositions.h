#pragma once
// The right arrow of the six-car carousel: a press drives the car in the middle off to the right while
// its neighbour on the left drives in, in 1.5 s; both arrows then stay locked 3 s. The ring comes from
// the left arrow's RandomIndexMoving on its first frame.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "selection/Carousel.h"

class SmoothDampPositions : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SmoothDampPositions, AnimOn, timer, delaying, colidr)
public:
    static constexpr int kCars = 6;

    CarArray carModels;
    engine::Ref<engine::SceneObject> leftbtn;   // the left arrow
    engine::Vec3 velocity;                      // kept with the scene's fields; the motion starts each frame at rest

    void start() override;
    void update() override;
    void onPointerDown() override;

    // Forward wheel turn of the two moving cars: slots i and i + 1, or slots 5 and 0 (AnimEnd1).
    void AnimEnd();
    void AnimEnd1();
    void AnimOn();
    void timer();
    void delaying();
    void colidr();

private:
    bool ready();

    int32_t currentcarindex = 0;
    bool a = false;
    engine::Vec3 basepoint, startpoint, endpoint;
    bool anim = false;
    bool checked_ = false, broken_ = false;
};

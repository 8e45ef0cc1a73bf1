#pragma once
// The carousel's left arrow. On the scene's first frame it draws a free car into ring slot 1 (the car the
// opening step brings to the middle) and shares the ring with the right arrow. A press drives the car in
// the middle off to the left while its neighbour on the right drives in; both arrows then stay locked 3 s.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "selection/Carousel.h"

class LeftButton : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LeftButton, AnimOn, delaying, timer, colidr)
public:
    engine::Ref<engine::SceneObject> rightbtn;   // the right arrow, with its RightButton
    CarArray carModels;                          // the ring, ten cars

    void start() override;
    void update() override;
    void onPointerDown() override;

    // Backward wheel turn of the two moving cars: slots v and v + 1, or slots 9 and 0 (AnimEnd1).
    void AnimEnd();
    void AnimEnd1();
    void AnimOn();
    void delaying();
    void timer();
    void colidr();

private:
    void openingSwap();

    engine::Ref<engine::SceneObject> temp;
    int32_t currentcarindex = 0;
    bool a = false;
    engine::Vec3 basepoint, startpoint, endpoint;
    engine::Vec3 temppos1;
    int32_t r = 0;
    bool anim = false;
};

#pragma once
// The left arrow of the six-car carousel. On the scene's first frame it draws any car into ring slot 0
// (the one in the middle: this carousel has no opening step) and shares the ring with the right arrow's
// SmoothDampPositions. A press drives the car in the middle off to the left while its neighbour on the
// right drives in, in 1.8 s; both arrows then stay locked 3 s and their animators run until then.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "selection/Carousel.h"

class RandomIndexMoving : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RandomIndexMoving, AnimOn, delaying, timer, colidr)
public:
    static constexpr int kCars = 6;

    engine::Ref<engine::SceneObject> rightbtn;   // the right arrow, with its SmoothDampPositions
    CarArray carModels;                          // the ring, six cars

    void start() override;
    void update() override;
    void onPointerDown() override;

    // Backward wheel turn of the two moving cars: slots v and v + 1, or slots 5 and 0 (AnimEnd1).
    void AnimEnd();
    void AnimEnd1();
    void AnimOn();
    void delaying();
    void timer();
    void colidr();

private:
    engine::Ref<engine::SceneObject> temp;
    int32_t currentcarindex = 0;
    bool a = false;
    engine::Vec3 basepoint, startpoint, endpoint;
    engine::Vec3 temppos1;
    int32_t r = 0;
    bool anim = false;
    bool broken_ = false;   // the scene gave a ring of another size: the arrow does nothing
};

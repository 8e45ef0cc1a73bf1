#pragma once
// The carousel's right arrow. A press (or the start button's opening call to StartBtn) drives the car in
// the middle off to the right while its neighbour on the left drives in; both arrows then stay locked 3 s.
// The car of slot 0 stays hidden for the first 4 s, while the opening step drives it out of the middle.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "selection/Carousel.h"

class RightButton : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RightButton, Delay, AnimOn, delaying, timer, colidr)
public:
    // The ring; the scene's array is only used to hide slot 0, then the left arrow's shared one replaces it.
    CarArray carModels;
    engine::Ref<engine::SceneObject> leftbtn;    // the left arrow, with its LeftButton

    void awake() override;
    void update() override;
    void onPointerDown() override;

    // A right step without a press and without the arrows' bounce.
    void StartBtn();
    void Delay();
    // Forward wheel turn of the two moving cars: slots i and i + 1, or slots 9 and 0 (AnimEnd1).
    void AnimEnd();
    void AnimEnd1();
    void AnimOn();
    void delaying();
    void timer();
    void colidr();

private:
    void beginStep(int ringSize);

    int32_t currentcarindex = 0;
    bool a = false;
    engine::Vec3 basepoint, startpoint, endpoint;
    bool anim = false;
};

#pragma once
// A swipe across a carousel steps it as the arrow on that side does: a finger moving to the left presses
// the left arrow, one moving to the right the right arrow, through the arrow's own press, so its lock,
// its timing and its sound come with it (a locked or hidden arrow takes no swipe either). A swipe starts
// anywhere but on a button, and counts once the finger has gone kSwipe reference pixels, mostly sideways;
// a touch that moves less than kTap is a tap, which chooses a car.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Input;
}

class CarouselSwipe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CarouselSwipe)
public:
    static constexpr float kSwipe = 120;   // reference pixels sideways
    static constexpr float kTap = 60;      // reference pixels from where the finger came down

    engine::Ref<engine::SceneObject> leftArrow;
    engine::Ref<engine::SceneObject> rightArrow;

    void update() override;

    // Whether the press that ends this frame was a tap: it moved less than kTap (the camera keeps the
    // reference height, so a reference pixel is screenHeight / 1080 screen pixels).
    static bool wasTap(const engine::Input& input, int screenHeight);

private:
    void press(engine::SceneObject& arrow);

    bool tracking_ = false;   // a finger is down that may still swipe
    engine::Vec2 from_;
};

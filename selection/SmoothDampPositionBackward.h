#pragma once
// A left arrow for six cars that glides them by a fixed share of the way each frame (so the glide is
// slower on a slower screen) and, on its first frame, gives the car in the middle a random picture. It
// has no press lock: a press during a glide reads the same ring position and the glide goes on.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "selection/Carousel.h"

class SmoothDampPositionBackward : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SmoothDampPositionBackward, delaying, timer, endtime)
public:
    static constexpr int kCars = 6;
    static constexpr float kGlide = 0.03f;   // share of the way covered each frame

    std::vector<engine::SpritePtr> images;      // the pictures the middle car may get; at least two
    engine::Ref<engine::SceneObject> rightbtn;  // the other arrow: its animator runs with this one's
    CarArray carModels;                         // six cars, each with a sprite renderer

    void start() override;
    void update() override;
    void onPointerDown() override;

    void delaying();
    void timer();
    void endtime() {}

private:
    int32_t currentcarindex = 0;
    bool a = false;
    engine::Vec3 basepoint, startpoint, endpoint;
    bool broken_ = false;
};

// The critically damped smoothing step, with the arguments the car carousel passes: smoothing time = frame
// time, a fresh zero velocity each frame shared by that frame's two moves.
#include "engine/Smoothing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::smoothDamp;
using engine::Vec3;

// With smoothing time = frame time, x = 2 and e = 1 / 6.8: a move from rest covers 3.8/6.8 of the (capped)
// offset, and leaves a velocity that carries the next move of the frame 4/46.24 of that offset further.
constexpr float kFirst = 3.8f / 6.8f;
constexpr float kCarry = 4.0f / 46.24f;

const Vec3 kMiddle{0, 0.5f, 0};
const Vec3 kLeft{-18, 0.5f, 0};
const Vec3 kRight{18, 0.5f, 0};

class Smoothing : public ::testing::TestWithParam<int> {
protected:
    float dt() const { return 1.0f / float(GetParam()); }
};

TEST_P(Smoothing, AMoveFromRestCoversThreePointEightSixthsOfItsOffset) {
    const float dt = this->dt();
    Vec3 v;
    Vec3 r = smoothDamp({0.1f, 0.5f, 0}, kMiddle, v, dt, 21, dt);   // short of the cap
    EXPECT_NEAR(r.x, 0.1f * (1 - kFirst), 1e-6);
    EXPECT_NEAR(r.y, 0.5f, 1e-6);
    EXPECT_NEAR(v.x, -4.0f / 6.8f * 0.1f / dt, 1e-3);

    v = {};
    r = smoothDamp(kRight, kMiddle, v, dt, 21, dt);   // capped at 21 units per second
    EXPECT_NEAR(kRight.x - r.x, kFirst * 21 * dt, 1e-5);
}

TEST_P(Smoothing, TheSecondMoveOfAFrameIsCarriedByTheFirstOnesVelocity) {
    const float dt = this->dt();
    Vec3 v;
    smoothDamp(kRight, kMiddle, v, dt, 21, dt);
    const Vec3 r = smoothDamp(kMiddle, kLeft, v, dt, 19.4f, dt);
    EXPECT_NEAR(kMiddle.x - r.x, kFirst * 19.4f * dt + kCarry * 21 * dt, 1e-5);
}

TEST_P(Smoothing, ALandingPastTheTargetSnapsOntoItAndStops) {
    const float dt = this->dt();
    Vec3 v{100, 0, 0};
    const Vec3 target{0.01f, 0, 0};
    EXPECT_EQ(smoothDamp({0, 0, 0}, target, v, dt, 21, dt), target);
    EXPECT_EQ(v, (Vec3{0, 0, 0}));
}

TEST_P(Smoothing, AZeroSmoothingTimeStaysFinite) {
    Vec3 v;
    const Vec3 r = smoothDamp(kRight, kMiddle, v, 0, 21, dt());
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(v.x));
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x, 18);
}

INSTANTIATE_TEST_SUITE_P(Engine, Smoothing, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

// The carousel's two steps, frame by frame: a left step brings the car waiting on the right to the middle
// (21 units/s) while the middle car leaves left (19.4); a right step sends the middle car right (22) and
// brings the left one in (20.2). The step ends in a call scheduled 1.5 s after its first frame, which runs
// after that frame's moves: 91 frames at 60 fps. The 30 fps figure the carousel was tuned with counts
// 45 frames (with 46 the car stops about 0.18 short instead of 0.4).
struct CarouselCase {
    int fps;
    int frames;
    float leftStepShort;   // how far the car coming to the middle is from it when a left step ends
};

class CarouselStep : public ::testing::TestWithParam<CarouselCase> {};

TEST_P(CarouselStep, EndsWhereTheCarouselExpects) {
    const CarouselCase& c = GetParam();
    const float dt = 1.0f / float(c.fps);

    Vec3 incoming = kRight, leaving = kMiddle;
    for (int i = 0; i < c.frames; ++i) {
        Vec3 v;   // not kept between frames
        incoming = smoothDamp(incoming, kMiddle, v, dt, 21, dt);
        leaving = smoothDamp(leaving, kLeft, v, dt, 19.4f, dt);
    }
    EXPECT_NEAR(incoming.x - kMiddle.x, c.leftStepShort, 0.05);
    EXPECT_NEAR(incoming.y, 0.5f, 1e-5);

    const Vec3 rightEnd{18, 0.6f, 0};
    Vec3 out = kMiddle, in = kLeft;
    for (int i = 0; i < c.frames; ++i) {
        Vec3 v;
        out = smoothDamp(out, rightEnd, v, dt, 22, dt);
        in = smoothDamp(in, kMiddle, v, dt, 20.2f, dt);
    }
    EXPECT_LT((in - kMiddle).magnitude(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Engine, CarouselStep,
                         ::testing::Values(CarouselCase{60, 91, 0.2f}, CarouselCase{30, 45, 0.4f}),
                         [](const auto& info) { return std::to_string(info.param.fps) + "fps"; });

}  // namespace

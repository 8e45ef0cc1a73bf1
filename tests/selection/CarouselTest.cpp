// The carousel arrows: which cars a step moves and where, the ring position it leaves behind, the wheel
// turns, the 3-second arrow lock and the opening draw of a free car.
#include <cmath>
#include <set>
#include <tuple>

#include "tests/selection/CarouselStage.h"

namespace selection_test {
namespace {

using engine::Vec3;

struct StepCase {
    const char* name;
    bool leftArrow;
    int s;            // "selected car" before the press
    int coming;       // slot that drives into the middle
    int leaving;      // slot that drives out
    Vec3 leavingTo;
    int parked;       // slot placed at once, waiting for the next step of the same direction
    Vec3 parkedAt;
    int sAfter;
    const char* frameLog;   // the debug line each frame of the step writes, if any
};

const StepCase kSteps[] = {
    {"LeftAtTheStart", true, -1, 9, 0, kLeftWait, 8, kRightWait, 8, "index = 9"},
    {"LeftFromSlot0", true, 0, 0, 1, kLeftWait, 9, kRightWait, -1, "index = 0"},
    {"LeftMidRing", true, 4, 4, 5, kLeftWait, 3, kRightWait, 3, "index =4"},
    {"RightAtTheStart", false, -1, 1, 0, kRightGone, 2, kLeftWait, 0, nullptr},
    {"RightFromSlot9", false, 9, 1, 0, kRightGone, 2, kLeftWait, 0, nullptr},
    {"RightFromSlot8", false, 8, 0, 9, kRightGone, 1, kLeftWait, 9, "right index = 9"},
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class CarouselStep : public SelectionTest, public ::testing::WithParamInterface<std::tuple<StepCase, float>> {};

TEST_P(CarouselStep, MovesTheNeighboursAndStepsTheRing) {
    const auto& [c, frameTime] = GetParam();
    dt_ = frameTime;
    open();
    run(4.1f);   // slot 0 is shown again
    arrange(c.s);
    engine::SceneObject& coming = stage_.slot(c.coming);
    engine::SceneObject& leaving = stage_.slot(c.leaving);
    const engine::SceneObject& parked = stage_.slot(c.parked);

    // Press, then follow the step frame by frame: no car on screen may jump.
    const engine::Vec3 s = engine_.mainCamera()->worldToScreen(c.leftArrow ? kLeftArrowAt : kRightArrowAt);
    engine_.input().feed(engine::PointerEventKind::Down, 0, {s.x, s.y});
    float fastest = 0;
    for (int f = 0; f < int(1.6f / dt_); ++f) {
        std::vector<Vec3> before;
        for (int i = 0; i < 10; ++i) before.push_back(stage_.slot(i).position());
        frame();
        if (f == 0) {
            engine_.input().feed(engine::PointerEventKind::Up, 0, {s.x, s.y});
            // A right press moves the ring position at once.
            if (!c.leftArrow) {
                EXPECT_EQ(selectedCar(), c.sAfter);
            }
        }
        for (int i = 0; i < 10; ++i) {
            const Vec3 now = stage_.slot(i).position();
            if (std::fabs(before[size_t(i)].x) < 14 || std::fabs(now.x) < 14)
                fastest = std::max(fastest, distance(before[size_t(i)], now) / dt_);
        }
    }
    EXPECT_LT(fastest, 15.0f) << "units per second of the fastest car on screen";
    // A left step ends with its car a little short of the middle (about 0.2 at 60 frames per second); the
    // car of a right step is pushed along by the one leaving ahead of it and arrives.
    EXPECT_LT(distance(coming.position(), kMiddle), c.leftArrow ? 0.25f : 0.05f);
    // The car driving out may end a little past its point, pushed along by the car driving in.
    EXPECT_LT(distance(leaving.position(), c.leavingTo), 0.1f);
    EXPECT_EQ(parked.position(), c.parkedAt);
    EXPECT_EQ(selectedCar(), c.sAfter);

    // The wheels of the two moving cars turned once, in the direction of travel; no other car's did.
    run(1.0f);
    for (int i = 0; i < 10; ++i) {
        const bool moved = i == c.coming || i == c.leaving;
        for (int k = 0; k < 4; ++k) {
            const WheelProbe& w = stage_.wheel(stage_.slot(i), k);
            EXPECT_EQ(w.backward, moved && c.leftArrow ? 1 : 0) << "slot " << i << " wheel " << k;
            EXPECT_EQ(w.forward, moved && !c.leftArrow ? 1 : 0) << "slot " << i << " wheel " << k;
        }
    }
    EXPECT_EQ(log_.count("enter on mousedown"), c.leftArrow ? 1 : 0);
    if (c.frameLog) {
        EXPECT_GE(log_.count(c.frameLog), int(1.5f / dt_));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, CarouselStep,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::Values(1.0f / 60, 0.0333f)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) < 0.02f ? "At60fps" : "At30fps");
                         });

TEST_F(SelectionTest, ArrowsStayLockedForThreeSecondsAfterAPress) {
    open();
    run(4.1f);
    arrange(-1);
    tap(kLeftArrowAt);
    const double pressed = engine_.time().time;
    EXPECT_EQ(log_.count("enter on mousedown"), 1);

    // Both arrows ignore presses for 3 s; the left arrow's timer speaks up after 2 s.
    run(1.0f);
    tap(kRightArrowAt);
    run(1.0f);
    EXPECT_TRUE(log_.containsExact("endtime"));
    while (engine_.time().time < pressed + 2.9) frame();
    tap(kLeftArrowAt);
    EXPECT_EQ(log_.count("enter on mousedown"), 1);
    EXPECT_EQ(selectedCar(), 8);
    EXPECT_FALSE(stage_.left->getComponent<engine::Collider>()->enabled);
    EXPECT_FALSE(stage_.right->getComponent<engine::Collider>()->enabled);

    while (engine_.time().time < pressed + 3.05) frame();
    EXPECT_TRUE(stage_.left->getComponent<engine::Collider>()->enabled);
    EXPECT_TRUE(stage_.right->getComponent<engine::Collider>()->enabled);
    tap(kRightArrowAt);
    EXPECT_EQ(selectedCar(), 9);
}

TEST_F(SelectionTest, ARightStepThenALeftStepShowsTheSameCarAgain) {
    open();
    run(4.1f);
    arrange(-1);
    engine::SceneObject& shown = stage_.slot(0);
    tap(kRightArrowAt);
    run(3.1f);
    EXPECT_GT(shown.position().x, 17.9f);
    tap(kLeftArrowAt);
    run(1.6f);
    EXPECT_LT(distance(shown.position(), kMiddle), 0.45f);
    EXPECT_EQ(selectedCar(), -1);
}

// The opening draw: which car ends up in slot 1, the one the opening step brings to the middle.
struct DrawCase {
    const char* name;
    std::set<int> locked;
    std::set<int> unlockedBefore;   // locked in the scene, but a video was watched in an earlier run
    std::set<int> expected;         // cars that may be drawn
};

const DrawCase kDraws[] = {
    {"AnyFreeCar", {3, 4, 8}, {}, {1, 2, 5, 6, 7, 9}},
    {"TheOnlyFreeCar", {1, 2, 3, 4, 5, 6, 8, 9}, {}, {7}},
    {"ACarUnlockedInAnEarlierRun", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {3}, {3}},
    {"NoFreeCarKeepsSlot1", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {1}},
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class OpeningDraw : public SelectionTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(OpeningDraw, PutsAFreeCarInSlot1WhereSlot1Stood) {
    const DrawCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine_.random().seed(seed);
        for (int car : c.unlockedBefore) engine_.prefs().setInt("Car" + std::to_string(car), 1);
        open([&](int i, SelectScript& s) { s.isReward = c.locked.count(i) > 0; });
        const engine::SceneObject& picked = stage_.slot(1);
        const int pickedCar = picked.getComponent<SelectScript>()->IndexNumber;
        EXPECT_TRUE(c.expected.count(pickedCar)) << "drew car " << pickedCar;
        // The picked car stands where slot 1's car stood, and that car took the picked car's place.
        EXPECT_EQ(picked.position(), kLeftWait);
        if (pickedCar != 1) {
            EXPECT_EQ(stage_.slot(pickedCar).getComponent<SelectScript>()->IndexNumber, 1);
            EXPECT_EQ(stage_.cars[1]->position(), pickedCar == 9 ? kRightWait : Vec3(-30, 0.5f, 0));
        }
        EXPECT_EQ(selectedCar(), -1);
        EXPECT_EQ(stage_.rightButton->carModels, stage_.leftButton->carModels) << "the ring is shared";
        EXPECT_EQ(log_.contains("the opening keeps slot 1 in place"), c.expected == std::set<int>{1});
        log_.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, OpeningDraw, ::testing::ValuesIn(kDraws),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace selection_test

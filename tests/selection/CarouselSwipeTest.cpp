// A swipe across a carousel: it steps the ring as the arrow on its side does (with the arrow's lock) in
// every carousel scene, a swipe that starts on a car does not choose it, and a tap still does.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/selection/CarouselStage.h"
#include "tests/shell/ShellGame.h"

namespace selection_test {
namespace {

class Swipes : public SelectionTest {
protected:
    // A finger put down on a world point and moved `dx` reference pixels sideways over eight frames.
    void swipe(engine::Vec3 world, float dx) {
        const engine::Vec3 s = engine_.mainCamera()->worldToScreen(world);
        engine_.input().feed(engine::PointerEventKind::Down, 0, {s.x, s.y});
        frame();
        for (int k = 1; k <= 8; ++k) {
            engine_.input().feed(engine::PointerEventKind::Move, 0, {s.x + dx * float(k) / 8, s.y});
            frame();
        }
        engine_.input().feed(engine::PointerEventKind::Up, 0, {s.x + dx, s.y});
        frame();
    }
    bool anyChosen() {
        for (engine::SceneObject* car : stage_.cars)
            if (car->getComponent<SelectScript>()->isInvoking("SceneDelay")) return true;
        return false;
    }
};

TEST_F(Swipes, StepTheRingAsTheArrowsDoWithTheirLockAndAStillTapChooses) {
    open();
    StartBtnScript::startGame = true;
    swipe(kMiddle, 300);   // to the right, starting on the car in the middle
    EXPECT_EQ(selectedCar(), 0) << "the right arrow's step";
    EXPECT_FALSE(anyChosen()) << "a swipe is no tap";
    swipe(kMiddle, -300);  // within the lock of the step
    run(1.6f);
    EXPECT_EQ(selectedCar(), 0);
    run(1.5f);   // the arrows unlock 3 s after the press
    swipe(kMiddle, -300);
    run(1.6f);
    EXPECT_EQ(selectedCar(), -1) << "the left arrow's step";
    swipe(kMiddle, 60);   // too short for a swipe, too long for a tap: nothing
    EXPECT_EQ(selectedCar(), -1);
    EXPECT_FALSE(anyChosen());

    const int middle = stage_.slot(0).getComponent<SelectScript>()->IndexNumber;
    swipe(kMiddle, 20);   // a finger that hardly moves taps
    EXPECT_TRUE(anyChosen());
    EXPECT_EQ(AppController::CarsIndex, middle);
}

TEST_F(Swipes, BeforeThePlayStartsTheHiddenArrowsTakeNoSwipe) {
    open();
    for (auto* arrow : {stage_.left, stage_.right}) arrow->require<engine::SpriteRenderer>().visible = false;
    swipe(kMiddle, 300);
    EXPECT_EQ(selectedCar(), -1);
    EXPECT_FALSE(stage_.rightButton->isInvoking("timer"));
}

// In each carousel scene, a swipe leaves the ring as a tap on the matching arrow does.
struct CarouselScene {
    const char* name;
    const char* scene;
    const char* ready;   // until the arrows take presses
};

class SwipeLikeTheArrow : public shelltest::ShellGame, public ::testing::WithParamInterface<CarouselScene> {
protected:
    // Plays `action` in a fresh copy of the scene once its arrows take presses; where everything stands
    // afterwards, and "selected car" before and after.
    std::map<std::string, engine::Vec3> after(const std::string& action) {
        engine.prefs().setInt("selected car", -1);
        engine.random().seed(1);
        start(GetParam().scene);
        play(std::string(GetParam().ready) + "\n");
        const int before = engine.prefs().getInt("selected car");
        play(action + "\nwait 3\n");
        std::map<std::string, engine::Vec3> at;
        for (const auto& root : engine.scenes().active()->roots()) {
            at[root->name()] = root->position();
            for (const auto& c : root->children()) at[root->name() + "/" + c->name()] = c->position();
        }
        at["selected car"] = {float(before), float(engine.prefs().getInt("selected car")), 0};
        at["time"] = {float(engine.time().time), 0, 0};
        return at;
    }
};

TEST_P(SwipeLikeTheArrow, BothWays) {
    for (const auto& [arrow, swipe] : {std::pair{"LeftArrow", "drag 1100 540 600 540 0.3"},
                                       std::pair{"RightArrow", "drag 800 540 1300 540 0.3"}}) {
        SCOPED_TRACE(arrow);
        const auto tapped = after(std::string("tap-object ") + arrow);
        const auto swiped = after(swipe);
        ASSERT_EQ(tapped.size(), swiped.size());
        for (const auto& [name, p] : tapped) {
            if (name == "time") continue;
            const engine::Vec3 q = swiped.at(name);
            EXPECT_NEAR(p.x, q.x, 1e-3f) << name;
            EXPECT_NEAR(p.y, q.y, 1e-3f) << name;
        }
        const engine::Vec3 ring = tapped.at("selected car");
        EXPECT_NE(ring.x, ring.y) << "the arrow stepped the ring";
        EXPECT_GT(tapped.at("time").x, 3) << "the scene played";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SwipeLikeTheArrow,
    ::testing::Values(CarouselScene{"TenCars", "CarSelectionScene1", "wait 0.5\ntap-object Canvas/StartButton\nwait 4"},
                      CarouselScene{"SixCars", "SixCarCarousel", "wait 0.5"},
                      CarouselScene{"Shuffle", "ShuffleCarousel", "wait 0.5"},
                      CarouselScene{"Animated", "AnimatedCarousel", "wait 0.5"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace selection_test

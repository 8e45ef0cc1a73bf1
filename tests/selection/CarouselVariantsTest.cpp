// The carousel variants on a bare stage of six plain cars: the six-car pair where it differs from the
// ten-car carousel, the gliding left arrow at 30 and 60 frames per second, the animation-driven steppers
// round the ring, the vans button, and the ring position a six-car scene brings in from the big carousel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "selection/ButtonScript.h"
#include "selection/LeftButtonScript.h"
#include "selection/RandomIndexMoving.h"
#include "selection/RightButtonScript.h"
#include "selection/SelectedCarInRing.h"
#include "selection/SmoothDampPositionBackward.h"
#include "selection/SmoothDampPositions.h"
#include "settings/Keys.h"

namespace {

using engine::Vec3;

// The glide test divides by this 17 to turn a remaining distance into a share of the way, so
// moving a waiting point means changing that divisor too.
constexpr Vec3 kMiddle{0, 0, 0}, kLeftWait{-17, 0, 0}, kRightWait{17, 0, 0};
constexpr Vec3 kLeftArrowAt{-8, -4, 0}, kRightArrowAt{8, -4, 0};

float distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// A fixture has no stage until its test calls build(), so a test can first choose the random seed
// or dt_. Behaviours go in through a callback, which lets each carousel variant reuse the same
// cars and arrows.
class Variants : public ::testing::Test {
protected:
    // Six cars in ring order (slot 0 in the middle, 1 waiting left, 5 waiting right), each with two
    // wheel animators and a picture; two arrows with press areas and animators.
    void build(const std::function<void(engine::Scene&)>& behaviours, int cars = 6) {
        // The builder is stored under the scene's name and run by startScene() below. It copies
        // behaviours and cars, so it does not depend on the parameters of build().
        engine_.scenes().add("Stage", [this, behaviours, cars](engine::Scene& s) {
            auto& cam = s.createRoot("Main Camera");
            cam.setLocalPosition({0, 0, -10});
            cam.addComponent<engine::Camera>();
            // The arrows that take this shared pointer work on the same vector the test reads.
            // When one of them reorders the ring, car() sees the new order.
            ring_ = std::make_shared<std::vector<engine::Ref<engine::SceneObject>>>();
            for (int i = 0; i < cars; ++i) {
                auto& car = s.createRoot("Car" + std::to_string(i));
                // The last slot waits on the right whatever the ring size: slot 5 of six, slot 4
                // of five. The slots between 1 and the last stand at x = -30, out of the way.
                car.setPosition(i == 0 ? kMiddle : i == 1 ? kLeftWait : i == cars - 1 ? kRightWait : Vec3{-30, 0, 0});
                car.addComponent<engine::SpriteRenderer>().sprite = pictures_[size_t(i % 3)];
                for (int w = 0; w < 2; ++w) car.createChild("Wheel").addComponent<engine::Animator>();
                ring_->push_back(car.ref());
            }
            for (auto* arrow : {&s.createRoot("LeftArrow"), &s.createRoot("RightArrow")}) {
                arrow->setPosition(arrow->name() == "LeftArrow" ? kLeftArrowAt : kRightArrowAt);
                arrow->addComponent<engine::BoxCollider>().size = {2, 2};
                // Off from the start, so an animator found running later was switched on by a
                // step.
                arrow->addComponent<engine::Animator>().setEnabled(false);
            }
            // Must come last: the callbacks look the arrows up by name, and the steppers' callback
            // reads the contents of the ring, so both have to be complete.
            behaviours(s);
        });
        ASSERT_TRUE(engine_.startScene("Stage"));
        // Checks made right after build() therefore see the stage after its first frame, not as it
        // was laid out.
        frame();
    }
    void frame() { engine_.step(dt_); }
    void run(float seconds) {
        // Rounded, not cut off: seconds / dt_ is a float division that can land just under a whole
        // number, and truncating would then lose a frame.
        for (int f = 0; f < int(std::lround(seconds / dt_)); ++f) frame();
    }
    // Costs two frames, one with the pointer down and one with it up. Timings measured from the
    // press must count them, about 0.033 s at 60 frames per second.
    void press(Vec3 at) {
        const Vec3 s = engine_.mainCamera()->worldToScreen(at);
        engine_.input().feed(engine::PointerEventKind::Down, 0, {s.x, s.y});
        frame();
        engine_.input().feed(engine::PointerEventKind::Up, 0, {s.x, s.y});
        frame();
    }
    // Looks the slot up at the moment of the call, so after a draw or a swap it gives the car now
    // in that slot, not the one created as "Car" plus that number. The slot is not range-checked.
    engine::SceneObject& car(int slot) { return *(*ring_)[size_t(slot)].get(); }
    engine::SceneObject& arrow(const char* name) { return *engine_.find(name); }
    // The ring position lives in the engine's preferences, which is how a test can plant a value
    // before a press and read the result afterwards.
    int selected() { return engine_.prefs().getInt(keys::kSelectedCar); }
    void setSelected(int s) { engine_.prefs().setInt(keys::kSelectedCar, s); }
    bool pressAreaOn(const char* name) { return arrow(name).getComponent<engine::Collider>()->enabled; }
    bool animatorOn(const char* name) { return arrow(name).getComponent<engine::Animator>()->enabled(); }

    float dt_ = 1.0f / 60;
    // Must stay declared before log_, whose initialiser uses engine_.log(); members are built in
    // declaration order and destroyed in reverse.
    engine::Engine engine_;
    engine::LogRecorder log_{engine_.log()};
    std::shared_ptr<std::vector<engine::Ref<engine::SceneObject>>> ring_;
    std::vector<engine::SpritePtr> pictures_{engine::Sprite::create(std::make_shared<engine::Texture>(4, 4)),
                                             engine::Sprite::create(std::make_shared<engine::Texture>(4, 4)),
                                             engine::Sprite::create(std::make_shared<engine::Texture>(4, 4))};
};

// ---- the six-car pair ---------------------------------------------------------------------------------

class SixCarPair : public Variants {
protected:
    // Only the left arrow is handed the ring. The right one gets just a reference to the left
    // arrow, yet the five-car test expects it to report the ring's size as well.
    void buildPair(int cars = 6) {
        build(
            [this](engine::Scene& s) {
                auto& left = s.find("LeftArrow")->addComponent<RandomIndexMoving>();
                left.rightbtn = s.find("RightArrow")->ref();
                left.carModels = ring_;
                s.find("RightArrow")->addComponent<SmoothDampPositions>().leftbtn = s.find("LeftArrow")->ref();
            },
            cars);
    }
};

TEST_F(SixCarPair, OpensWithADrawnCarInTheMiddleAndNoOpeningStep) {
    // Seeded before the stage is built, because the draw is already over when buildPair() returns.
    engine_.random().seed(4);
    buildPair();
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(car(0).position(), kMiddle) << "whichever car was drawn now stands in slot 0, in the middle";
    EXPECT_TRUE(log_.containsExact("0"));
    run(5);
    EXPECT_EQ(car(0).position(), kMiddle);
    EXPECT_FALSE(animatorOn("LeftArrow"));
}

struct PairStep {
    const char* name;
    bool left;
    int s, coming, leaving;
    Vec3 leavingTo;
    int parked;
    Vec3 parkedAt;
    int sAfter;
    float seconds;          // how long the step runs
    const char* wheelTurn;  // the trigger on both wheels of the moving cars
};

// With slot s on the right, a left step brings in s, sends out s + 1, parks s - 1 and ends at s -
// 1. A right step brings in s + 2, sends out s + 1, parks s + 3 and ends at s + 1. All slots wrap
// at six: from s = 4 a right step brings in 0, sends out 5 and parks 1. The positions -1 and 5
// describe the same arrangement.
const PairStep kPairSteps[] = {
    {"LeftAtTheStart", true, -1, 5, 0, kLeftWait, 4, kRightWait, 4, 1.8f, "BackRotation"},
    {"LeftFromSlot0", true, 0, 0, 1, kLeftWait, 5, kRightWait, -1, 1.8f, "BackRotation"},
    {"RightFromTheLastSlot", false, 5, 1, 0, kRightWait, 2, kLeftWait, 0, 1.5f, "FrontRotation"},
    {"RightAtTheStart", false, -1, 1, 0, kRightWait, 2, kLeftWait, 0, 1.5f, "FrontRotation"},
    {"RightFromSlot4", false, 4, 0, 5, kRightWait, 1, kLeftWait, 5, 1.5f, "FrontRotation"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PairStep; failures then show the case's name.
void PrintTo(const PairStep& c, std::ostream* os) { *os << c.name; }

class SixCarSteps : public SixCarPair, public ::testing::WithParamInterface<PairStep> {};

TEST_P(SixCarSteps, StepRoundTheSixSlotRing) {
    const PairStep& c = GetParam();
    buildPair();
    // The ring arranged for s: slot s waits right, s + 1 in the middle, s + 2 waits left.
    const int m = ((c.s % 6) + 6) % 6;
    // m folds s into 0 to 5, so s = -1 gives 5 and puts slot 5 right, slot 0 in the middle and
    // slot 1 left. Clearing all six first leaves no car where the opening had put it.
    for (int i = 0; i < 6; ++i) car(i).setPosition({-30, 0, 0});
    car(m).setPosition(kRightWait);
    car((m + 1) % 6).setPosition(kMiddle);
    car((m + 2) % 6).setPosition(kLeftWait);
    // Set after buildPair(), which leaves -1 behind. The raw s is stored, not m, so the arrow has
    // to wrap -1 itself.
    setSelected(c.s);

    press(c.left ? kLeftArrowAt : kRightArrowAt);
    EXPECT_FALSE(pressAreaOn("LeftArrow"));
    EXPECT_FALSE(pressAreaOn("RightArrow"));
    EXPECT_TRUE(animatorOn("LeftArrow")) << "the arrows' animators run during the step";
    EXPECT_TRUE(animatorOn("RightArrow"));
    for (int slot : {c.coming, c.leaving})
        for (int w = 0; w < 2; ++w)
            EXPECT_EQ(car(slot).child(w).getComponent<engine::Animator>()->lastTrigger(), c.wheelTurn) << slot;
    // Compared exactly, two frames after the press: this car is placed, not driven, so no
    // tolerance is needed.
    EXPECT_EQ(car(c.parked).position(), c.parkedAt);

    // With the press's two frames this stops about 0.12 s before the step's end, and the next run
    // goes about 0.08 s past it. For a 1.8 s step that is 1.68 s and then 1.88 s.
    run(c.seconds - 0.15f);
    if (c.left) {
        EXPECT_EQ(selected(), c.s) << "a left step moves the ring position when it ends";
    }
    run(0.2f);
    EXPECT_EQ(selected(), c.sAfter);
    EXPECT_LT(distance(car(c.coming).position(), kMiddle), 0.3f);
    // The car driving out at the capped speed may still be on its way; it is off screen by now.
    EXPECT_LT(distance(car(c.leaving).position(), c.leavingTo), 1.0f);

    // The step's length cancels out: each case is now about 2.08 s past the press, after the
    // animators stop but before the arrows unlock. One more second gives 3.08 s, past the lock.
    run(2.0f - c.seconds);   // 2 s after the press both animators stop and rest
    EXPECT_FALSE(animatorOn("LeftArrow"));
    EXPECT_FALSE(animatorOn("RightArrow"));
    EXPECT_FALSE(pressAreaOn("LeftArrow"));
    run(1.0f);
    EXPECT_TRUE(pressAreaOn("LeftArrow"));
    EXPECT_TRUE(pressAreaOn("RightArrow"));
    // Each arrow's timer has its own line, so exactly one of the two must appear, that of the
    // arrow pressed.
    EXPECT_EQ(log_.containsExact("endtime"), c.left);
    EXPECT_EQ(log_.containsExact("enter colidr func"), !c.left);
}

INSTANTIATE_TEST_SUITE_P(Table, SixCarSteps, ::testing::ValuesIn(kPairSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SixCarPair, ARingOfAnotherSizeIsOneErrorLineAndTheArrowsDoNothing) {
    buildPair(5);
    EXPECT_EQ(log_.count("RandomIndexMoving on 'LeftArrow': the carousel needs 6 cars, it has 5"), 1);
    // Taken after the build, so the comparison covers only what the presses do. In a ring of five,
    // slot 4 is the one waiting on the right.
    const std::vector<Vec3> before{car(0).position(), car(1).position(), car(4).position()};
    press(kLeftArrowAt);
    press(kRightArrowAt);
    run(2);
    EXPECT_EQ(car(0).position(), before[0]);
    EXPECT_EQ(car(4).position(), before[2]);
    EXPECT_EQ(log_.count("SmoothDampPositions on 'RightArrow': the carousel needs 6 cars, it has 5"), 1);
}

// ---- the gliding left arrow -----------------------------------------------------------------------------

class Glide : public Variants, public ::testing::WithParamInterface<std::pair<float, float>> {
protected:
    SmoothDampPositionBackward* mover_ = nullptr;
    void buildGlide(int pictures = 3) {
        build([this, pictures](engine::Scene& s) {
            auto& m = s.find("LeftArrow")->addComponent<SmoothDampPositionBackward>();
            m.rightbtn = s.find("RightArrow")->ref();
            m.carModels = ring_;
            // Takes the first few of the fixture's three pictures, so the argument must not exceed
            // 3.
            m.images.assign(pictures_.begin(), pictures_.begin() + pictures);
            mover_ = &m;
        });
    }
};

// The same share of the way each frame: a slower screen covers less of it in the 1.5 s of a step.
TEST_P(Glide, CoversAShareOfTheWayThatDependsOnTheFrameRate) {
    // Has to precede buildGlide(), which already steps a frame.
    dt_ = 1.0f / GetParam().first;
    buildGlide();
    ASSERT_EQ(selected(), -1);
    press(kLeftArrowAt);
    EXPECT_TRUE(animatorOn("LeftArrow"));
    EXPECT_TRUE(animatorOn("RightArrow"));
    // Takes off the press's two frames, and half a frame more so that rounding cannot pass 1.5 s.
    // At 60 frames per second that is 87.5, so 87 or 88 frames, at most 90 with the press.
    run(1.5f - 2 * dt_ - 0.5f * dt_);
    // Slot 5 starts 17 units out, so a car 1.02 units from the middle has covered 1 - 1.02 / 17 =
    // 0.94.
    const float covered = 1 - distance(car(5).position(), kMiddle) / 17;
    EXPECT_NEAR(covered, GetParam().second, 0.02f);
    run(0.1f);
    EXPECT_EQ(selected(), 4);
    EXPECT_EQ(car(4).position(), (Vec3{18, 0, 0})) << "this arrow parks the next car a unit further right";
    run(0.5f);
    EXPECT_FALSE(animatorOn("LeftArrow")) << "2 s after the press";
    EXPECT_TRUE(log_.containsExact("endtime"));
}

// The two shares fit together: if 90 frames leave 0.06 of the way, half as many leave its square
// root, about 0.245, hence roughly 0.75 covered at 30 frames per second.
INSTANTIATE_TEST_SUITE_P(FrameRates, Glide, ::testing::Values(std::pair{60.0f, 0.94f}, std::pair{30.0f, 0.75f}),
                         [](const auto& info) { return std::to_string(int(info.param.first)) + "fps"; });

// A plain TEST_F on a parameterised fixture: GetParam() has no value here, so the test keeps the
// default 1/60 s frame.
TEST_F(Glide, GivesTheMiddleCarARandomPictureAndNoOtherCarKeepsIt) {
    engine_.random().seed(11);
    buildGlide();
    const engine::SpritePtr drawn = car(0).getComponent<engine::SpriteRenderer>()->sprite;
    int same = 0;
    // Sprites are compared by pointer. The stage gave each picture to two slots, 2 and 5 sharing
    // one for example, so a count of 0 means that cars which began with the drawn picture were
    // given another.
    for (int i = 1; i < 6; ++i) same += car(i).getComponent<engine::SpriteRenderer>()->sprite == drawn ? 1 : 0;
    // Picture 1 may be drawn; the cars that already show it keep it.
    if (drawn != pictures_[1]) {
        EXPECT_EQ(same, 0);
    }
}

TEST_F(Glide, TooFewPicturesIsOneErrorLine) {
    buildGlide(1);
    EXPECT_EQ(log_.count("SmoothDampPositionBackward on 'LeftArrow': needs at least two pictures, it has 1"), 1);
    press(kLeftArrowAt);
    run(1);
    EXPECT_EQ(car(5).position(), kRightWait);
}

// ---- the animation-driven steppers ---------------------------------------------------------------------------

class Steppers : public Variants {
protected:
    // Set while the scene is being built, so both pointers are usable only after buildSteppers().
    engine::Animator* anim1_ = nullptr;
    engine::Animator* anim2_ = nullptr;
    void buildSteppers() {
        build([this](engine::Scene& s) {
            anim1_ = &s.createRoot("Van1").addComponent<engine::Animator>();
            anim2_ = &s.createRoot("Van2").addComponent<engine::Animator>();
            auto& l = s.find("LeftArrow")->addComponent<LeftButtonScript>();
            auto& r = s.find("RightArrow")->addComponent<RightButtonScript>();
            // These two take the vector itself, not the shared pointer the other variants use.
            l.carModels = r.carModels = *ring_;
            // Both arrows drive the same two animators, so a case can check them without caring
            // which arrow was pressed.
            l.anim1 = r.anim1 = engine::refOf(*anim1_);
            l.anim2 = r.anim2 = engine::refOf(*anim2_);
            auto& b = s.createRoot("VanButton");
            b.setPosition({0, -4, 0});
            b.addComponent<engine::BoxCollider>().size = {2, 2};
            auto& vans = b.addComponent<ButtonScript>();
            vans.vehicle1 = anim1_->object().ref();
            vans.vehicle2 = anim2_->object().ref();
            vans.anim1 = engine::refOf(*anim1_);
            vans.anim2 = engine::refOf(*anim2_);
        });
    }
};

struct StepperCase {
    const char* name;
    bool left;
    int s, sAfter;
    const char* trigger1;   // on anim1, then anim2 ("" for none)
    const char* trigger2;
};

// Here the position simply moves by one, up for right and down for left. Triggers are expected
// only for the steps into or out of slot 0: 5 to 0, 0 to 1, 0 to 5 and 1 to 0.
const StepperCase kStepperCases[] = {
    {"RightWrapsFromTheLastSlot", false, 5, 0, "trigr1", "trigrcar1"},
    {"RightLeavesSlot0", false, 0, 1, "starttrigr1", "startcartrigr1"},
    {"RightMidRing", false, 2, 3, "", ""},
    {"LeftWrapsFromSlot0", true, 0, 5, "starttrigr2", "startcartrigr2"},
    {"LeftIntoSlot0", true, 1, 0, "trigr2", "trigrcar2"},
    {"LeftFromMinus1DriftsOff", true, -1, -2, "", ""},   // why the scenes bring the value into the ring
};

void PrintTo(const StepperCase& c, std::ostream* os) { *os << c.name; }

class StepperPress : public Steppers, public ::testing::WithParamInterface<StepperCase> {};

TEST_P(StepperPress, StepsTheRingAndFiresTheTurningPointTriggers) {
    const StepperCase& c = GetParam();
    buildSteppers();
    setSelected(c.s);
    press(c.left ? kLeftArrowAt : kRightArrowAt);
    EXPECT_EQ(selected(), c.sAfter);
    EXPECT_EQ(anim1_->lastTrigger(), c.trigger1);
    EXPECT_EQ(anim2_->lastTrigger(), c.trigger2);
    EXPECT_TRUE(log_.containsExact(std::to_string(c.sAfter)));
}

INSTANTIATE_TEST_SUITE_P(Table, StepperPress, ::testing::ValuesIn(kStepperCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Steppers, TheVansButtonWakesTheVansThenCyclesTheirTriggers) {
    buildSteppers();
    // Switched off by hand so that the first press has something to wake; that press must fire no
    // trigger.
    anim1_->setEnabled(false);
    anim2_->setEnabled(false);
    const Vec3 button{0, -4, 0};
    press(button);
    EXPECT_TRUE(anim1_->enabled());
    EXPECT_TRUE(anim2_->enabled());
    EXPECT_EQ(anim1_->lastTrigger(), "");
    press(button);
    EXPECT_EQ(anim1_->lastTrigger(), "trigr1");
    EXPECT_EQ(anim2_->lastTrigger(), "trigrcar1");
    press(button);
    EXPECT_EQ(anim1_->lastTrigger(), "trigr2");
    EXPECT_EQ(anim2_->lastTrigger(), "trigrcar2");
    // Off again, so that finding it enabled after the next press proves the cycle of three has
    // returned to its waking step.
    anim1_->setEnabled(false);
    press(button);
    EXPECT_TRUE(anim1_->enabled()) << "the fourth press starts over";
}

// ---- the ring position a six-car scene starts from ----------------------------------------------------------

TEST(SelectedCarInRingTest, BringsTheBigCarouselsValueIntoTheRing) {
    // The expected value is the remainder by six, taken as non-negative: 9 gives 3, 6 gives 0, and
    // -7 leaves -1, which becomes 5. Values already from 0 to 5 stay as they are.
    const std::pair<int, int> cases[] = {{-1, 5}, {9, 3}, {3, 3}, {0, 0}, {-7, 5}, {6, 0}};
    for (auto [in, out] : cases) {
        // A new engine for each case, so no stored position carries over; the value is written
        // before the scene starts because the component corrects what it finds there.
        engine::Engine engine;
        engine.prefs().setInt(keys::kSelectedCar, in);
        engine.scenes().add("S", [](engine::Scene& s) { s.createRoot("Ring").addComponent<SelectedCarInRing>(); });
        ASSERT_TRUE(engine.startScene("S"));
        engine.step(1.0f / 60);
        EXPECT_EQ(engine.prefs().getInt(keys::kSelectedCar), out) << in;
    }
}

}  // namespace

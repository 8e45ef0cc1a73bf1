// Choosing a car: the lock badge on the first frame, which taps choose, what a choice does with the
// sound on and off, and the chosen car's own index after the opening swap moved it.
#include "tests/selection/CarouselStage.h"

namespace selection_test {
namespace {

using engine::Vec3;

struct LockCase {
    const char* name;
    bool isReward;
    int storedFlag;   // -1: never stored
    bool lockedAfter;
    bool badgeShown;
};

const LockCase kLocks[] = {
    {"LockedShowsItsBadge", true, -1, true, true},
    {"LockedWithFlag0ShowsItsBadge", true, 0, true, true},
    {"UnlockedInAnEarlierRunIsFree", true, 1, false, false},
    {"FreeCarNeverShowsABadge", false, 0, false, false},
};

class FirstFrameLock : public SelectionTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(FirstFrameLock, AppliesTheUnlockFlag) {
    const LockCase& c = GetParam();
    if (c.storedFlag >= 0) engine_.prefs().setInt("Car5", c.storedFlag);
    open([&](int i, SelectScript& s) { s.isReward = i == 5 && c.isReward; });
    EXPECT_EQ(stage_.select(5).isReward, c.lockedAfter);
    EXPECT_EQ(stage_.badge(5).activeSelf(), c.badgeShown);
    EXPECT_FALSE(stage_.badge(6).activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Locks, FirstFrameLock, ::testing::ValuesIn(kLocks),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts car 5 alone in the middle and taps it.
class CarTap : public SelectionTest {
protected:
    void tapCar5() {
        stage_.cars[5]->setPosition(kMiddle);
        for (int i = 0; i < 10; ++i)
            if (i != 5) stage_.cars[size_t(i)]->setPosition({-30, 0.5f, 0});
        tap(kMiddle);
    }
    bool chosen() { return stage_.cars[5]->getComponent<SelectScript>()->isInvoking("SceneDelay"); }
};

struct GateCase {
    const char* name;
    bool started;
    bool startButtonShown;
    bool locked;
    bool choose;
    int offers;   // "WatchRewardedVideo" messages the badge got
};

const GateCase kGates[] = {
    {"BeforeTheStartPressNothing", false, false, false, false, 0},
    {"LockedBeforeTheStartPressNothing", false, false, true, false, 0},
    {"WhileTheStartButtonIsStillShownNothing", true, true, false, false, 0},
    {"LockedOnlyAsksItsBadge", true, false, true, false, 1},
    {"FreeIsChosen", true, false, false, true, 0},
};

class TapGate : public CarTap, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TapGate, OnlyAFreeCarAfterTheStartIsChosen) {
    const GateCase& c = GetParam();
    open([&](int i, SelectScript& s) { s.isReward = i == 5 && c.locked; });
    StartBtnScript::startGame = c.started;
    stage_.startButton->setActive(c.startButtonShown);
    tapCar5();
    EXPECT_EQ(chosen(), c.choose);
    EXPECT_EQ(AppController::CarsIndex, c.choose ? 5 : 0);
    EXPECT_EQ(stage_.left->activeSelf(), !c.choose);
    EXPECT_EQ(stage_.badge(5).getComponent<BadgeProbe>()->offers, c.offers);
    if (c.locked) {
        EXPECT_TRUE(stage_.select(5).isReward);
    }
}

INSTANTIATE_TEST_SUITE_P(Gates, TapGate, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    bool sound;
    bool adOnSceneChange;
};

class Choice : public CarTap, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choice, TurnsTheWheelsGlidesOffAndLoadsTheNextScene) {
    const ChoiceCase& c = GetParam();
    AppController::isSound = c.sound;
    open([&](int, SelectScript& s) { s.ShowAdOnSceneChange = c.adOnSceneChange; });
    StartBtnScript::startGame = true;
    tapCar5();
    engine::SceneObject& car = *stage_.cars[5];
    auto* accelerator = stage_.accelerator->getComponent<engine::SoundSource>();

    EXPECT_EQ(AppController::CarsIndex, 5);
    EXPECT_FALSE(stage_.left->activeSelf());
    EXPECT_FALSE(stage_.right->activeSelf());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(stage_.wheel(car, k).forward, 1);
    // Sound off: no car sound, no accelerator, and nothing scheduled to stop it.
    EXPECT_EQ(car.getComponent<engine::SoundSource>()->playCount(), c.sound ? 1 : 0);
    EXPECT_EQ(accelerator->playCount(), c.sound ? 1 : 0);
    EXPECT_EQ(car.getComponent<SelectScript>()->isInvoking("SoundDelay"), c.sound);

    // The car drifts right, slowing down, until the next scene is loaded 2 s after the tap.
    run(1.0f);
    const float after1s = car.position().x;
    EXPECT_GT(after1s, 10.0f);
    run(0.9f);
    EXPECT_EQ(engine_.scenes().active()->name(), "Stage");
    EXPECT_GT(car.position().x - after1s, 0);
    EXPECT_LT(car.position().x - after1s, after1s);
    run(0.2f);
    EXPECT_EQ(engine_.scenes().active()->name(), "Next");
    // Without an ad manager the request after the load is one debug line, and the flow went on.
    EXPECT_EQ(log_.contains("there is no ad manager"), c.adOnSceneChange);
}

INSTANTIATE_TEST_SUITE_P(Choices, Choice,
                         ::testing::Values(ChoiceCase{"SoundOff", false, false}, ChoiceCase{"SoundOnWithAd", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, TheChosenCarKeepsItsOwnIndexAfterTheOpeningSwap) {
    // A seed whose opening draw moves a car other than car 1 into slot 1.
    uint64_t seed = 1;
    for (;; ++seed) {
        ASSERT_LT(seed, 50u);
        engine_.random().seed(seed);
        open();
        if (stage_.slot(1).getComponent<SelectScript>()->IndexNumber != 1) break;
    }
    const int drawn = stage_.slot(1).getComponent<SelectScript>()->IndexNumber;
    // The opening step brings slot 1 to the middle; then the player starts and taps it.
    stage_.rightButton->StartBtn();
    run(1.6f);
    StartBtnScript::startGame = true;
    tap(kMiddle);
    EXPECT_EQ(AppController::CarsIndex, drawn);
}

}  // namespace
}  // namespace selection_test

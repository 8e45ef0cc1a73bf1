// Racing with the pedal: the speed ramp and its cap, coasting to a stop, the mud building up only while
// the pedal is held, the sad face and the next button at their mud levels, and the spray and engine
// sound that lag the pedal by a second.
#include <gtest/gtest.h>

#include <cmath>

#include "drive/Cameramovement.h"
#include "drive/LastsceneCamerascript.h"
#include "engine/Animator.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "tests/drive/DriveGame.h"

namespace {

using drivetest::kStep;

// One scene to race in, with the speed in units per second at which its camera is capped.
struct Drive {
    const char* scene;
    float topSpeed;
};

// Runs the same driving tests in two scenes whose cameras carry different components. The helpers
// pick the component by scene name, so the tests themselves needn't know which one they drive.
class Motion : public drivetest::DriveGame, public ::testing::WithParamInterface<Drive> {
protected:
    void race() {
        if (std::string(GetParam().scene) == "Lastscene")
            component<LastsceneCamerascript>("Main Camera").Race();
        else
            component<Cameramovement>("Main Camera").Race();
    }
    // Releases the pedal; in both components that is Race2, the counterpart of Race.
    void letGo() {
        if (std::string(GetParam().scene) == "Lastscene")
            component<LastsceneCamerascript>("Main Camera").Race2();
        else
            component<Cameramovement>("Main Camera").Race2();
    }
    float speed() {
        if (std::string(GetParam().scene) == "Lastscene") return component<LastsceneCamerascript>("Main Camera").speed;
        return component<Cameramovement>("Main Camera").speed;
    }
    // Reads the wheels of car 3 only, so a test that uses it must enter its scene with that car.
    const std::string& wheelClip(int wheel) { return car(3).child(wheel).child(0).require<engine::Animator>().currentClip(); }
};

TEST_P(Motion, PedalRampsUpToTheTopSpeedAndTheCarCoastsToAStop) {
    enter(GetParam().scene, 3);
    const float x0 = camera().position().x;
    race();
    EXPECT_TRUE(log.contains("race"));
    for (int wheel = 0; wheel < 4; ++wheel) EXPECT_EQ(wheelClip(wheel), "roll") << wheel;

    // The speed grows by 12 * 0.02 = 0.24 a step, and the sum starting at 1 means that it is
    // raised before the camera moves. The distance is 12 * 0.0004 * 1275 = 6.12 units.
    steps(50);   // 1 s: 12 units/s, having covered 12 * 0.02^2 * (1 + ... + 50)
    EXPECT_NEAR(speed(), 12, 1e-3);
    EXPECT_NEAR(camera().position().x - x0, 12 * kStep * kStep * 1275, 1e-3);
    // After 200 steps the uncapped speed would be 48, well above both top speeds, so the cap can
    // be compared exactly.
    steps(150);
    EXPECT_EQ(speed(), GetParam().topSpeed);

    letGo();
    // Coasting loses 16 units/s each second: 30 takes 1.875 s to reach zero and 25 takes 1.5625 s.
    // The test pauses 0.1 s before that moment and then steps past it.
    const float coast = GetParam().topSpeed / 16;
    seconds(coast - 0.1f);
    EXPECT_GT(speed(), 0);
    EXPECT_EQ(wheelClip(0), "roll");
    EXPECT_FALSE(log.contains("Active car index:"));
    const float before = camera().position().x;
    seconds(0.2f);
    EXPECT_EQ(speed(), 0);
    EXPECT_TRUE(log.contains("Active car index:3"));
    for (int wheel = 0; wheel < 4; ++wheel) EXPECT_NE(wheelClip(wheel), "roll") << wheel;
    // at rest it stays put; the stopping frame only steps back a hair
    const float stopped = camera().position().x;
    // With 0.1 s left to coast, the car has 0.5 * 16 * 0.01 = 0.08 units still to go.
    EXPECT_NEAR(stopped, before + 0.5f * 16 * 0.1f * 0.1f, 0.05f);
    steps(20);
    EXPECT_EQ(camera().position().x, stopped);
}

TEST_P(Motion, OnlyTheChosenCarIsShown) {
    enter(GetParam().scene, 6);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(car(i).activeSelf(), i == 6) << i;
}

INSTANTIATE_TEST_SUITE_P(Scenes, Motion, ::testing::Values(Drive{"DirtDriveScene", 30}, Drive{"Lastscene", 25}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Adds readers for the mud, the faces and the buttons of the dirt-drive scene. They check that
// objects which must change together agree, so a half-made switch fails even where a test asks for
// only one of them.
class DirtDrive : public drivetest::DriveGame {
protected:
    Cameramovement& drive() { return component<Cameramovement>("Main Camera"); }
    // the mud layer and the four tyre dirt sprites all share one tint
    void expectMud(int carIndex, float alpha) {
        engine::SceneObject& c = car(carIndex);
        EXPECT_NEAR(c.child(4).require<engine::SpriteRenderer>().color.a, alpha, 1e-5);
        for (int wheel : {0, 1})
            for (int dirt : {0, 1})
                EXPECT_NEAR(c.child(wheel).child(0).child(dirt).require<engine::SpriteRenderer>().color.a, alpha, 1e-5);
    }
    // Tells which face the car wears. A face counts as shown only when both eyes and the mouth are
    // on, so a mixture leaves both flags false and fails the first check. The separate face
    // objects must match the car's parts.
    bool sad(int carIndex) {
        engine::SceneObject& c = car(carIndex);
        const bool smileShown = c.child(6).activeSelf() && c.child(7).activeSelf() && c.child(11).activeSelf();
        const bool sadShown = c.child(8).activeSelf() && c.child(9).activeSelf() && c.child(10).activeSelf();
        EXPECT_NE(smileShown, sadShown);
        EXPECT_EQ(object("SadFace").activeSelf(), sadShown);
        EXPECT_EQ(object("SmileFace").activeSelf(), smileShown);
        return sadShown;
    }
    bool nextShown() { return object("Canvas/Next").activeSelf(); }
    // Includes the parents, because the hand also vanishes when the whole group of hints is
    // switched off.
    bool pedalHandShown() { return object("Canvas/Hints/RaceHand").activeInHierarchy(); }
};

// Every held fixed step adds 2 to the count; the mud's alpha is count / 255 * step * 10.
TEST_F(DirtDrive, MudGrowsPerHeldStepAndTurnsTheCarSadThenShowsTheNextButton) {
    enter("DirtDriveScene", 2);
    expectMud(2, 0);
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(pedalHandShown());

    drive().Race();
    EXPECT_FALSE(pedalHandShown());
    steps(100);
    // The count starts at 1, so 100 held steps make 201, and 201 / 255 * 0.02 * 10 equals 201 /
    // 1275, about 0.158.
    expectMud(2, 201.0f / 1275);
    // let go: the mud stays as it is, the hint comes back
    drive().Race2();
    steps(100);
    expectMud(2, 201.0f / 1275);
    EXPECT_TRUE(pedalHandShown());

    struct Level {
        int heldSteps;
        bool sad, next;
    };
    // Each pair of entries brackets a threshold by a single step. 318 steps give 637 / 1275, just
    // under 0.5, and 319 give 639 / 1275, just over it; 573 and 574 steps lie on either side of
    // 0.9 in the same way.
    const Level levels[] = {{318, false, false}, {319, true, false}, {573, true, false}, {574, true, true}};
    int held = 100;
    drive().Race();
    for (const Level& l : levels) {
        // The table holds running totals, so only the difference is driven: 218, 1, 254 and 1
        // steps, on top of the 100 from before.
        steps(l.heldSteps - held);
        held = l.heldSteps;
        SCOPED_TRACE(held);
        expectMud(2, float(1 + 2 * held) / 1275);
        EXPECT_EQ(sad(2), l.sad);
        EXPECT_EQ(nextShown(), l.next);
    }
    EXPECT_EQ(drive().racebtnhandval, 1);
    EXPECT_FALSE(object("Canvas/Hints").activeSelf());
    // once dirty enough, letting go no longer brings the hint back; sad and next stay
    drive().Race2();
    steps(200);
    EXPECT_FALSE(pedalHandShown());
    EXPECT_TRUE(sad(2));
    EXPECT_TRUE(nextShown());
}

// Watches the spray and the engine sound; the spray is read from car 0, so these tests enter with
// that car.
class SprayAndSound : public DirtDrive {
protected:
    bool spraying() {
        const bool rear = car(0).child(0).child(0).child(2).activeSelf();
        EXPECT_EQ(car(0).child(1).child(0).child(2).activeSelf(), rear);
        return rear;
    }
    engine::SoundSource& engineSound() { return camera().require<engine::SoundSource>(); }
};

TEST_F(SprayAndSound, SprayStartsASecondAfterThePressAndTheEngineStopsASecondAfterTheRelease) {
    enter("DirtDriveScene", 0);
    drive().Race();
    EXPECT_TRUE(engineSound().isPlaying());
    EXPECT_TRUE(car(0).child(12).activeSelf());   // the race effect
    // The two waits add up to 1.02 s, which puts the one-second delay between the checks before
    // and after it.
    seconds(0.96f);
    EXPECT_FALSE(spraying());
    seconds(0.06f);
    EXPECT_TRUE(spraying());

    drive().Race2();
    EXPECT_FALSE(spraying());
    EXPECT_FALSE(car(0).child(12).activeSelf());
    seconds(0.96f);
    EXPECT_TRUE(engineSound().isPlaying());
    seconds(0.06f);
    EXPECT_FALSE(engineSound().isPlaying());
}

TEST_F(SprayAndSound, AQuickReleaseLeavesTheSprayToThePendingStart) {
    enter("DirtDriveScene", 0);
    drive().Race();
    seconds(0.5f);
    drive().Race2();
    EXPECT_FALSE(spraying());
    // The release at 0.5 s hides the spray but leaves the start set by the press pending. That
    // start falls due at 1 s, and by now 1.1 s have passed.
    seconds(0.6f);
    EXPECT_TRUE(spraying());
    seconds(3);   // coasting and standing still: still spraying until the next release
    EXPECT_TRUE(spraying());
}

TEST_F(SprayAndSound, PressingAgainWithinASecondKeepsTheSoundAndThePendingStopEndsIt) {
    enter("DirtDriveScene", 0);
    drive().Race();
    seconds(2);
    drive().Race2();
    seconds(0.5f);
    drive().Race();
    // The sound was still playing at the second press, so it was not started again.
    EXPECT_EQ(engineSound().playCount(), 1);
    // The release at 2 s set the stop for 3 s, and the press at 2.5 s doesn't cancel it. At 3.1 s
    // the engine is silent although the pedal is still down.
    seconds(0.6f);
    EXPECT_FALSE(engineSound().isPlaying());
    EXPECT_TRUE(drive().key);
}

TEST_F(SprayAndSound, WithSoundOffTheEngineIsSilentAndTheMudGrowsAlike) {
    AppController::isSound = false;
    enter("DirtDriveScene", 0);
    drive().Race();
    // The same 319 held steps that turn the car sad with the sound on.
    steps(319);
    EXPECT_EQ(engineSound().playCount(), 0);
    EXPECT_TRUE(sad(0));
}

TEST_F(SprayAndSound, FinalDriveStopsTheEngineAtTheRelease) {
    enter("Lastscene", 0);
    auto& drive = component<LastsceneCamerascript>("Main Camera");
    drive.Race();
    EXPECT_TRUE(engineSound().isPlaying());
    EXPECT_TRUE(car(0).child(9).activeSelf());
    steps(10);
    drive.Race2();
    // Checked straight after the release with no step in between: this scene has no one-second
    // delay, unlike the dirt drive.
    EXPECT_FALSE(engineSound().isPlaying());
    EXPECT_FALSE(car(0).child(9).activeSelf());
}

}  // namespace

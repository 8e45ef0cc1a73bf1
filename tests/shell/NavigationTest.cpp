// Moving between scenes with the home and next buttons, and the look hand-off to the drive scene.
#include <memory>

#include "engine/SpriteRenderer.h"
#include "settings/Keys.h"
#include "shell/NxtBtnscript.h"
#include "shell/Nxtscene.h"
#include "tests/shell/ShellGame.h"

namespace {

const char* const kNoManager = "there is no ad manager";

class Navigation : public shelltest::ShellGame {
protected:
    void SetUp() override { engine.prefs().setInt(keys::kConsentAnswered, 1); }
    engine::SpritePtr spriteAt(const std::string& path) { return component<engine::SpriteRenderer>(path).sprite; }
};

// Sound on or off: the whole loop still walks, and the clicks follow the switch.
class Walk : public Navigation, public ::testing::WithParamInterface<bool> {};

TEST_P(Walk, TitleWashDriveAndHomeAgain) {
    start();
    AppController::isSound = GetParam();
    play(std::string("wait 3.2\n"
         "expect-scene CarSelectionScene1\n") + shelltest::kTitleToWashing);
    object("Canvas/Next").setActive(true);   // as a tyre choice leaves it
    play("tap-object Canvas/Next\n"
         "frames 1\n"
         "expect-scene Lastscene\n"
         "tap-object Canvas/Home\n"
         "wait 0.6\n"
         "expect-scene ConsentScene\n"
         "expect-active Canvas/Eula false\n"
         "wait 3.1\n"
         "expect-scene CarSelectionScene1\n");
    EXPECT_EQ(audio.playCount("click"), GetParam() ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(SoundOnOrOff, Walk, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SoundOn" : "SoundOff"; });

TEST_F(Navigation, HomeLoadsTheStartHalfASecondAfterThePress) {
    start("Lastscene");
    play("frames 1\n"
         "tap-object Canvas/Home\n"
         "wait 0.45\n"
         "expect-scene Lastscene\n"
         "wait 0.1\n"
         "expect-scene ConsentScene\n");
    // The start-up scene ran again: one more ad-manager object is kept.
    EXPECT_NE(engine.scenes().persistent().find("AdManager"), nullptr);
}

struct AdFlag {
    bool showAd;
    int clicks;
    bool asksForAd;
};

std::string adFlagName(const ::testing::TestParamInfo<AdFlag>& info) {
    return info.param.showAd ? "ShowAdOnSceneChange" : "NoAdOnSceneChange";
}

class NextButton : public Navigation, public ::testing::WithParamInterface<AdFlag> {};

// The washing scene's next button asks for an interstitial on every press; the flag only gates its click.
TEST_P(NextButton, OnToTheWashingScene) {
    start("DirtDriveScene");
    play("frames 1");
    component<NxtBtnscript>("Canvas/Next").ShowAdOnSceneChange = GetParam().showAd;
    play(SHELLTEST_RACE_UNTIL_DIRTY "tap-object Canvas/Next\nframes 1\nexpect-scene CarWashingscene\nexpect-log " +
         std::string(kNoManager));
    EXPECT_EQ(audio.playCount("click"), GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Flag, NextButton, ::testing::Values(AdFlag{true, 1, true}, AdFlag{false, 0, true}), adFlagName);

// The drive scene's end button: here the flag gates both the click and the interstitial.
class EndButton : public Navigation, public ::testing::WithParamInterface<AdFlag> {};

TEST_P(EndButton, HandsTheChosenCarsLookToTheDriveScene) {
    AppController::CarsIndex = 2;
    start("CarWashingscene");
    play("frames 1");
    object("Canvas/Next").setActive(true);   // as a tyre choice leaves it
    component<Nxtscene>("Canvas/Next").ShowAdOnSceneChange = GetParam().showAd;
    const auto style = spriteAt("Outerlayer/Car2 layers/Style");
    const auto paint = spriteAt("Outerlayer/Car2 layers/Paint");
    const auto tyre1 = spriteAt("Cars/Car2/Wheel0/Tyre");
    const auto tyre2 = spriteAt("Cars/Car2/Wheel1/Tyre");
    ASSERT_NE(paint, spriteAt("Outerlayer/Car0 layers/Paint"));
    std::weak_ptr<engine::Sprite> painted = paint;

    play("tap-object Canvas/Next\nframes 1\nexpect-scene Lastscene");
    EXPECT_EQ(Nxtscene::style, style);
    EXPECT_EQ(Nxtscene::paint, paint);
    EXPECT_EQ(Nxtscene::tyre1, tyre1);
    EXPECT_EQ(Nxtscene::tyre2, tyre2);
    EXPECT_EQ(audio.playCount("click"), GetParam().clicks);
    EXPECT_EQ(log.contains(kNoManager), GetParam().asksForAd);

    // The washing scene is gone; the hand-off alone keeps the painted sprite and its texture.
    EXPECT_EQ(engine.find("Outerlayer"), nullptr);
    Nxtscene::style = nullptr;
    EXPECT_FALSE(painted.expired());
    EXPECT_GT(painted.lock()->texture->width(), 0);
}

INSTANTIATE_TEST_SUITE_P(Flag, EndButton, ::testing::Values(AdFlag{true, 1, true}, AdFlag{false, 0, false}), adFlagName);

TEST_F(Navigation, BackToCarSelectionWithoutAnInterstitial) {
    start("CarWashingscene");
    play("frames 1\ntap-object Canvas/Back\nframes 1\nexpect-scene CarSelectionScene1\nexpect-no-log " +
         std::string(kNoManager));
    EXPECT_EQ(audio.playCount("click"), 1);
    play(shelltest::kTitleToWashing);
    object("Canvas/Next").setActive(true);
    play("tap-object Canvas/Next\nframes 1\ntap-object Canvas/PlayAgain\nframes 1\nexpect-scene CarSelectionScene1");
}

TEST_F(Navigation, ACarIndexWithoutACarIsReportedAndTheSceneStays) {
    start("CarWashingscene");
    AppController::CarsIndex = 12;
    play("frames 1");
    object("Canvas/Next").setActive(true);
    play("tap-object Canvas/Next\nframes 2\nexpect-scene CarWashingscene\nexpect-log car index 12");
}

}  // namespace

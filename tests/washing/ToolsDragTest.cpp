// Dragging the wash tools: the stage unlocks they count down to, the release and the glide home.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "painting/newColoring1.h"
#include "tests/washing/WashBay.h"

namespace {

using washtest::kStep;

// Drives the wash tools with made-up drag events in fixed 0.02 s frames and checks the timers
// those drags start. The helpers bring the bay to the point where a tool is out; the tests then
// mix strokes, ResetPos calls and waiting, with unlock times counted from a tool's first stroke.
// Unlocks are read from the buttons, while the painters and the shared AppController flags show
// whether a tool is at work. The last test compares the soap layer's pixels instead.
class ToolsDragTest : public washtest::WashBay {
protected:
    // The car has arrived and the soap is out.
    void soapOut() {
        enter();
        seconds(6);
        press(button("Soapbtn"));
        steps(1);
    }
    void showerOut() {
        soapOut();
        press(button("Showerbtn"));   // locked: nothing happens until the soap has unlocked it
        // Called directly, this unlocks the shower without ten seconds of scrubbing, so the soap
        // has not been stroked yet in tests that start here.
        drag("Shower").Showerzoomanim();   // as the soap's countdown would
        press(button("Showerbtn"));
        steps(1);
    }
};

class SoapUnlock : public ToolsDragTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SoapUnlock, ScrubbingWithoutAPauseUnlocksTheShowerOnceTenSecondsAfterTheFirstStroke) {
    AppController::isSound = GetParam();
    soapOut();
    auto& shower = button("Showerbtn");
    EXPECT_TRUE(locked(shower));
    EXPECT_TRUE(unlocked(button("Soapbtn")));

    // 9.9 s is 495 frames, with the first stroke coming before the first of them; the 0.12 s below
    // adds 6, and 501 frames are 10.02 s, just past the ten-second mark.
    scrub("Soap", 9.9f);
    EXPECT_TRUE(locked(shower));
    EXPECT_TRUE(object("Canvas/UiButtons/Showerbtn/Hand").activeSelf()) << "the button's hint hand shows at 9.9 s";
    EXPECT_TRUE(AppController::isReadyToPaint);
    EXPECT_EQ(layer(0).require<newColoring1>().action, newColoring1::APPEAR);
    EXPECT_TRUE(object("Tools/Soap/Bubbles").activeSelf());
    scrub("Soap", 0.12f);
    EXPECT_TRUE(unlocked(shower));
    scrub("Soap", 15);

    auto& soap = drag("Soap");
    EXPECT_GE(soap.soapanimval, 2) << "later strokes schedule again and run the counter-free steps";
    EXPECT_GT(soap.hnd1, 1) << "the hint hand runs again and again but shows once";
    EXPECT_EQ(audio.playCount("chime"), GetParam() ? 1 : 0);
    EXPECT_EQ(audio.playCount("soap") > 0, GetParam());
    EXPECT_TRUE(locked(button("Tyrebtn")));
}

INSTANTIATE_TEST_SUITE_P(Sound, SoapUnlock, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "SoundOn" : "SoundOff"; });

// The countdown runs on through a release: 1 s of strokes, 2 s idle, 1 s of strokes and 5.8 s of
// waiting make 9.8 s, still locked, and 0.3 s more makes 10.1 s. Had the second grab restarted it,
// only 7.1 s would have passed.
TEST_F(ToolsDragTest, TheTyreButtonUnlocksOnceTenSecondsAfterTheFirstShowerStroke) {
    showerOut();
    scrub("Shower", 1);
    EXPECT_TRUE(AppController::isReadyToRemoveDirt);
    EXPECT_EQ(layer(0).require<newColoring1>().action, newColoring1::DISAPPEAR);
    EXPECT_TRUE(object("Tools/Shower/Spray").activeSelf());
    drag("Shower").ResetPos();
    EXPECT_FALSE(AppController::isReadyToRemoveDirt);
    seconds(2);
    scrub("Shower", 1);   // a second grab schedules nothing more
    EXPECT_EQ(drag("Shower").showerbtnval, 1);
    seconds(5.8f);
    EXPECT_TRUE(locked(button("Tyrebtn")));
    seconds(0.3f);
    EXPECT_TRUE(unlocked(button("Tyrebtn")));
    EXPECT_TRUE(object("Canvas/UiButtons/Tyrebtn/Hand").activeSelf());
    seconds(20);
    EXPECT_EQ(drag("Shower").showeranimval, 1);
}

// The soap is released 9 s after its first stroke, so the switch-off is still pending when the
// unlock comes at 10 s. The check 3.5 s after the release is late enough to notice it, since the
// second release clears the bubbles within 3.1 s.
TEST_F(ToolsDragTest, TheUnlockCancelsAPendingBubbleSwitchOff) {
    soapOut();
    scrub("Soap", 9);
    drag("Soap").ResetPos();
    seconds(3.5f);
    EXPECT_TRUE(unlocked(button("Showerbtn")));
    EXPECT_TRUE(object("Tools/Soap/Bubbles").activeSelf()) << "the unlock at 10 s cancelled the switch-off";
    scrub("Soap", 0.1f);
    drag("Soap").ResetPos();
    seconds(3.1f);
    EXPECT_FALSE(object("Tools/Soap/Bubbles").activeSelf());
}

TEST_F(ToolsDragTest, AReleasedToolGlidesHalfwayHomeEachFrameAndIsHeldThereForHalfASecond) {
    soapOut();
    auto& soap = tool("Soap");
    stroke("Soap", {960, 540});   // the middle of the screen is the world's origin
    EXPECT_NEAR(soap.position().x, 0, 1e-4f);
    drag("Soap").ResetPos();
    EXPECT_FALSE(AppController::isReadyToPaint);
    steps(1);
    // Each frame covers half of the way left, from 0 to 3.9 and then to 5.85, which puts the rest
    // point at x = 7.8.
    EXPECT_NEAR(soap.position().x, 3.9f, 1e-4f);
    EXPECT_NEAR(soap.position().y, 0.6f, 1e-4f);
    steps(1);
    EXPECT_NEAR(soap.position().x, 5.85f, 1e-4f);
    seconds(0.6f);
    EXPECT_FALSE(drag("Soap").resetpos);

    // A pending snap wins over the new stroke, so one step later the tool is back at the rest
    // point; after another half second it stays under the finger.
    stroke("Soap", {960, 540});   // grabbed again while later snaps are pending
    steps(1);
    EXPECT_NEAR(soap.position().x, ToolsDrag::kRestPoint.x, 1e-5f);
    seconds(0.5f);
    stroke("Soap", {960, 540});
    steps(1);
    EXPECT_NEAR(soap.position().x, 0, 1e-4f) << "the last snap has run";
}

// The shower is scrubbed for 12 s after the call and the tyre button stays locked. The soap lies
// idle until 11 s after its first stroke without unlocking anything, and then needs a new stroke
// and a full ten seconds.
TEST_F(ToolsDragTest, AStarsCallDuringTheCountdownCancelsIt) {
    showerOut();
    scrub("Shower", 2);
    drag("Shower").Particlestart();
    scrub("Shower", 12);
    EXPECT_TRUE(locked(button("Tyrebtn"))) << "the shower's countdown does not start again";

    enter();
    seconds(6);
    press(button("Soapbtn"));
    scrub("Soap", 2);
    drag("Soap").Particlestart1();
    seconds(9);
    EXPECT_TRUE(locked(button("Showerbtn")));
    scrub("Soap", 10.1f);
    EXPECT_TRUE(unlocked(button("Showerbtn"))) << "the soap's starts again at its next stroke";
}

TEST_F(ToolsDragTest, ThePaintAndStyleToolsSwitchTheirPaintersOnWhileDraggedAndOffOnRelease) {
    enter();
    auto& style = tool("Style");
    style.setActive(true);
    stroke("Style");
    EXPECT_TRUE(layer(1).require<newColoring1>().enabled());
    EXPECT_TRUE(AppController::isReadyToPaint);
    drag("Style").ResetPos();
    EXPECT_FALSE(layer(1).require<newColoring1>().enabled());
    style.setActive(false);
    tool("Paint").setActive(true);
    stroke("Paint");
    EXPECT_TRUE(layer(2).require<newColoring1>().enabled());
    EXPECT_TRUE(object("Tools/Paint/PaintSpray").activeSelf());
    drag("Paint").ResetPos();
    EXPECT_FALSE(layer(2).require<newColoring1>().enabled());
    EXPECT_FALSE(AppController::isReadyToPaint);
}

// The finger reaches the soap layer's painter through the tool it drags: a stroke left of the car's
// centre changes only the left of the layer, then one right of it only the right.
TEST_F(ToolsDragTest, TheSoapLayerIsStampedUnderTheFingerThatDragsTheTool) {
    soapOut();
    seconds(1);
    auto& painter = layer(0).require<newColoring1>();
    auto& working = *painter.maskedSpriteTexture;
    const engine::Vec2 centre = engine.mainCamera()->worldToScreen(layer(0).position()).xy();
    auto changedHalves = [&](const std::vector<engine::Color>& before) {
        int left = 0, right = 0;
        const std::vector<engine::Color> now = working.getPixels();
        // The column is the index modulo the width: in a texture 100 wide, pixel 249 is in column
        // 49 and counts as left.
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].a != before[i].a || now[i].r != before[i].r)
                ++(int(i % size_t(working.width())) < working.width() / 2 ? left : right);
        return std::pair{left, right};
    };
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "left" : "right");
        painter.onPointerUp();   // a new stroke, as when the finger lifts between the two
        // Taken anew for each side, so that the marks of the first pass do not count as changes in
        // the second.
        const std::vector<engine::Color> before = working.getPixels();
        for (int k = 0; k < 4; ++k) {
            // The strokes land 120, 130, 140 and 150 screen pixels from the centre, and the stamps
            // must not reach across the middle or the other half would count changes too.
            stroke("Soap", centre + engine::Vec2{side * (120.0f + 10 * float(k)), 0});
            steps(1);
        }
        const auto [left, right] = changedHalves(before);
        EXPECT_GT(side < 0 ? left : right, 0) << "no stamp under the finger";
        EXPECT_EQ(side < 0 ? right : left, 0) << "a stamp away from the finger";
    }
}

}  // namespace

// Scrubbing the tyres with the brush (tag "1"), the contact cleaners and the car's arrival.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/ParticleEffect.h"
#include "washing/BackTyreCleanScript.h"
#include "washing/CarBodyCleanScript.h"
#include "washing/ContactFade.h"
#include "tests/washing/WashBay.h"
#include "washing/ToolGrip.h"
#include "washing/TyreCleanScript.h"

namespace {

// Feeds contacts straight into the tyre cleaners, without moving the brush into them, and checks
// how the dirt fades, when a tyre counts as clean and what that does to the brush, its cues and
// the rinse button. One touch() is an enter followed by an exit, and eight of them clean a tyre.
// The brush has to be out first, which brushOut() sees to. Some state, such as
// ToolsDrag::brushhandanim, is static and carries over into the next visit to the scene.
class TyreCleaning : public washtest::WashBay {
protected:
    // The exit follows at once, so each call counts as one complete touch. Only the tag varies;
    // the name is the same for every contact.
    void touch(int w, const std::string& tag = "1") {
        engine::Contact c;
        c.otherTag = tag;
        c.otherName = "Brush";
        cleaner(w).onTriggerEnter(c);
        cleaner(w).onTriggerExit(c);
    }
    TyreCleanScript& cleaner(int w) { return tyre(w).require<TyreCleanScript>(); }
    bool cue(int w) { return car().child(w).child(1).activeSelf(); }
    void brushOut() {
        enter();
        tool("Brush").setActive(true);
        steps(1);
    }
};

TEST(ContactFade, EachTouchComputesTheNextAlphaFromAGrowingDivisor) {
    // The values fit 5.1 / (2n + 1): 5.1 / 3 = 1.7, 5.1 / 5 = 1.02, and so on to 5.1 / 17 = 0.3.
    // The eighth lands so close to the limit that float rounding decides it, which is why the
    // comparisons are made in double.
    const float expected[] = {1.7f, 1.02f, 0.7286f, 0.5667f, 0.4636f, 0.3923f, 0.34f, 0.3f};
    float start_num = 1, alpha = 1;
    for (float e : expected) {
        // Checks the previous value before each step, so none of the first seven may drop below
        // the limit early.
        EXPECT_GE(double(alpha), 0.3);
        alpha = washing::fadeStep(start_num, washtest::kStep);
        EXPECT_NEAR(alpha, e, 1e-3f);
    }
    EXPECT_LT(double(alpha), 0.3) << "the eighth value is the first below 0.3";
    EXPECT_TRUE(washing::isClearWhite(washing::kClearWhite));
    // Nearly clear is not clear: an alpha of 0.001 must still be told apart from the clean state.
    EXPECT_FALSE(washing::isClearWhite({1, 1, 1, 0.001f}));
}

TEST_F(TyreCleaning, EveryTouchFadesTheDirtAndTheEighthCleansTheTyre) {
    brushOut();
    touch(0);
    EXPECT_FLOAT_EQ(dirtAlpha(0), 1) << "the first touch tints with the starting alpha";
    // The tint lags one touch behind the fade: the first touch shows the starting 1, so the
    // seventh shows the sixth computed value, 0.3923.
    for (int k = 2; k <= 7; ++k) touch(0);
    const float kept = dirtAlpha(0);
    EXPECT_NEAR(kept, 0.3923f, 1e-3f);
    seconds(2);
    EXPECT_FLOAT_EQ(dirtAlpha(0), kept) << "nothing fades between touches";
    EXPECT_FALSE(object("Canvas/Nxtbtn1").activeSelf());

    // The eighth touch does not show a faint tint but clears both dirt sprites completely, brings
    // out the rinse button and chimes.
    touch(0);
    EXPECT_TRUE(washing::isClearWhite(tyre(0).child(0).require<engine::SpriteRenderer>().color));
    EXPECT_TRUE(washing::isClearWhite(tyre(0).child(1).require<engine::SpriteRenderer>().color));
    EXPECT_TRUE(object("Canvas/Nxtbtn1").activeSelf());
    EXPECT_EQ(audio.playCount("chime"), 1);
    EXPECT_TRUE(drag("Brush").enabled()) << "one clean tyre leaves the brush usable";
    EXPECT_TRUE(ToolsDrag::brushhandanim);
    touch(0);
    // The count of 1 shows that the ninth touch did not reward the tyre again.
    EXPECT_EQ(cleaner(0).star, 1) << "a clean tyre ignores the brush";
}

TEST_F(TyreCleaning, OtherTagsChangeNothingAndLeavingStopsTheSprayAndSound) {
    brushOut();
    for (const char* tag : {"2", "", "Untagged"}) touch(0, tag);
    EXPECT_FLOAT_EQ(cleaner(0).opacity, 1);
    // Enter and exit are sent separately here, so the state while the brush is on the tyre can be
    // checked between them.
    engine::Contact c;
    c.otherTag = "1";
    cleaner(0).onTriggerEnter(c);
    EXPECT_TRUE(cleaner(0).sound);
    steps(1);
    EXPECT_GT(audio.playCount("brush"), 0);
    cleaner(0).onTriggerExit(c);
    EXPECT_FALSE(cleaner(0).sound);
    EXPECT_FALSE(cleaner(0).Dirt->isEmitting());
}

TEST_F(TyreCleaning, HoldingTheBrushShowsTheCuesOfDirtyTyresAndReleasingHidesThem) {
    brushOut();
    // Eight touches clean tyre 1 and leave tyre 0 dirty, so the cues of the two must differ.
    for (int k = 0; k < 8; ++k) touch(1);
    drag("Brush").MouseDown();
    steps(1);
    EXPECT_TRUE(cue(0));
    EXPECT_FALSE(cue(1)) << "tyre 1 is clean";
    drag("Brush").Resetpos1();
    EXPECT_FALSE(cue(0));
    EXPECT_TRUE(object("Effects/Hand").activeSelf()) << "a tyre is still dirty";
}

TEST_F(TyreCleaning, BothTyresCleanLockTheBrushForTheRestOfTheRun) {
    brushOut();
    // The flags checked below change only once both tyres are clean; after one, the brush stays
    // enabled and brushhandanim stays true.
    for (int w = 0; w < 2; ++w)
        for (int k = 0; k < 8; ++k) touch(w);
    EXPECT_FALSE(ToolsDrag::brushhandanim);
    EXPECT_FALSE(drag("Brush").enabled());
    EXPECT_TRUE(locked(button("Tyrebtn")));
    stroke("Brush", {960, 540});   // the bound drag still moves it; the tyre puts it back each frame
    steps(1);
    EXPECT_NEAR(tool("Brush").position().x, ToolsDrag::kRestPoint.x, 1e-5f);
    tool("Brush").require<ToolGrip>().onPointerDown();   // a finger still on the brush as it goes
    EXPECT_TRUE(ToolsDrag::BrushDrag);
    seconds(2.1f);
    EXPECT_FALSE(tool("Brush").activeSelf());
    EXPECT_FALSE(ToolsDrag::BrushDrag) << "a brush put away is not held";

    // A later visit: releasing the brush no longer shows the hint hand.
    AppController::CarsIndex = washtest::kCar;
    // Starting the scene again does not bring back the static brushhandanim, which stays false
    // from the cleaning above. That is why this release shows no hand, while one with a dirty tyre
    // left does.
    start("CarWashingscene");
    steps(1);
    tool("Brush").setActive(true);
    drag("Brush").Resetpos1();
    EXPECT_FALSE(object("Effects/Hand").activeSelf());
}

TEST_F(TyreCleaning, TheCarRollsInAndTheSoapLayerReplacesTheStaticDirtAfterFiveSeconds) {
    enter();
    EXPECT_TRUE(car().child(5).activeSelf());
    EXPECT_FALSE(layer(0).activeSelf());
    // Brackets the switch at five seconds: at 4.9 s the soap layer is still off, and at 5.1 s it
    // is on and the static dirt is gone.
    seconds(4.9f);
    EXPECT_FALSE(layer(0).activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(car().child(5).activeSelf());
    EXPECT_TRUE(layer(0).activeSelf());
    EXPECT_FALSE(car().child(0).child(0).require<engine::Animator>().enabled()) << "the wheels stop turning";
}

TEST_F(TyreCleaning, TheSimpleCleanersFadeByTagAndTheBodyOneEndsFullyClear) {
    enter();
    auto& holder = object("Effects").createChild("Cleaners");
    auto& picture = holder.createChild("Picture");
    picture.addComponent<engine::SpriteRenderer>();
    auto& back = holder.addComponent<BackTyreCleanScript>();
    auto& body = holder.addComponent<CarBodyCleanScript>();
    // The body cleaner tints the object referenced here, so it is set before the first step and
    // the first contact.
    body.carMaskObject = picture.ref();
    steps(1);
    engine::Contact one, two;
    one.otherTag = "1";
    two.otherTag = "2";
    // Each cleaner first gets the other one's tag and must keep its opacity of 1: the back one
    // answers to "1", the body one to "2".
    back.onTriggerEnter(two);
    body.onTriggerEnter(one);
    EXPECT_FLOAT_EQ(back.opacity, 1);
    EXPECT_FLOAT_EQ(body.opacity, 1);
    back.onTriggerEnter(one);
    EXPECT_TRUE(log.contains("tag 1 collide"));
    // The same first value as in the fade test; the stored opacity may go above 1.
    EXPECT_NEAR(back.opacity, 1.7f, 1e-4f);
    // Thirty touches are far more than the fade needs, and the opacity must end at exactly 0, not
    // at a small remainder. The touch after that shows that the picture stays fully clear.
    for (int k = 0; k < 30; ++k) body.onTriggerEnter(two);
    EXPECT_TRUE(log.contains("tag 2 collide"));
    EXPECT_FLOAT_EQ(body.opacity, 0);
    body.onTriggerEnter(two);
    EXPECT_FLOAT_EQ(picture.require<engine::SpriteRenderer>().color.a, 0);
}

}  // namespace

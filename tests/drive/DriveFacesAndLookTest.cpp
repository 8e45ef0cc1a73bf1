// The dirt-drive faces blink in their 3 s rhythm, the sad one guarded against a car without its parts,
// and the final drive wears the look handed over from the washing scene at the chosen car's depth.
#include <gtest/gtest.h>

#include "engine/SpriteRenderer.h"
#include "painting/ColorandPaint.h"
#include "selection/EyesblinkScene2.h"
#include "selection/SadEyeblinkingScene2.h"
#include "settings/Keys.h"
#include "tests/drive/DriveGame.h"

namespace {

class Faces : public drivetest::DriveGame {
protected:
    bool open(int carIndex, int eye) { return car(carIndex).child(eye).child(1).activeSelf(); }
};

TEST_F(Faces, SmileBlinksAtOnceThenEveryThreeSeconds) {
    enter("DirtDriveScene", 4);
    steps(2);
    EXPECT_FALSE(open(4, 6));
    EXPECT_FALSE(open(4, 7));
    seconds(0.3f);
    EXPECT_TRUE(open(4, 6));
    EXPECT_TRUE(open(4, 7));
    seconds(2.6f);
    EXPECT_TRUE(open(4, 6));
    seconds(0.2f);
    EXPECT_FALSE(open(4, 6));
}

TEST_F(Faces, SadEyesStartBlinkingWhenTheirObjectIsShown) {
    enter("DirtDriveScene", 4);
    seconds(5);
    EXPECT_TRUE(open(4, 8));
    object("SadFace").setActive(true);
    steps(2);
    EXPECT_FALSE(open(4, 8));
    EXPECT_FALSE(open(4, 9));
    seconds(0.3f);
    EXPECT_TRUE(open(4, 8));
}

TEST_F(Faces, SadBlinkOnACarWithoutItsPartsIsReportedAndStillSchedulesTheOpening) {
    enter("DirtDriveScene", 4);
    auto& blink = component<SadEyeblinkingScene2>("SadFace");
    blink.ActiceCars.clear();
    blink.EyesAnim();
    EXPECT_TRUE(log.containsExact("Object name : SadFace"));
    EXPECT_TRUE(blink.isInvoking("Eyeson"));
    const size_t lines = log.lines().size();
    blink.Eyeson();
    EXPECT_EQ(log.lines().size(), lines + 2);
}

class Look : public drivetest::DriveGame {
protected:
    int orderOf(const char* layer) { return component<engine::SpriteRenderer>(std::string("Main Camera/") + layer).sortingOrder; }
};

TEST_F(Look, LayerOrdersFollowTheChosenCar) {
    struct Case {
        int car, style, paint;
    };
    // car 0 keeps the scene's orders: its body's order plus one (paint) and two (stickers)
    for (Case c : {Case{0, 102, 101}, Case{1, 122, 121}, Case{5, 152, 151}, Case{8, 152, 151}, Case{9, 242, 241}}) {
        enter("Lastscene", c.car);
        EXPECT_EQ(orderOf("StyleLayer"), c.style) << c.car;
        EXPECT_EQ(orderOf("PaintLayer"), c.paint) << c.car;
        // the layers lie between the chosen car's body and its outline
        EXPECT_LT(car(c.car).require<engine::SpriteRenderer>().sortingOrder, c.paint) << c.car;
        EXPECT_GT(car(c.car).child(4).require<engine::SpriteRenderer>().sortingOrder, c.style) << c.car;
    }
}

TEST_F(Look, TheWashedLookRidesOnTheDriveCar) {
    engine.prefs().setInt(keys::kConsentAnswered, 1);
    AppController::CarsIndex = 2;
    start("CarWashingscene");
    play("frames 1");
    object("Canvas/Next").setActive(true);   // as a tyre choice leaves it
    play("tap-object Canvas/Next\nframes 2\nexpect-scene Lastscene");
    ASSERT_TRUE(Nxtscene::paint && Nxtscene::style && Nxtscene::tyre1 && Nxtscene::tyre2);
    EXPECT_EQ(component<engine::SpriteRenderer>("Main Camera/StyleLayer").sprite, Nxtscene::style);
    EXPECT_EQ(component<engine::SpriteRenderer>("Main Camera/PaintLayer").sprite, Nxtscene::paint);
    EXPECT_EQ(car(2).child(0).child(0).require<engine::SpriteRenderer>().sprite, Nxtscene::tyre1);
    EXPECT_EQ(car(2).child(1).child(0).require<engine::SpriteRenderer>().sprite, Nxtscene::tyre2);
    EXPECT_EQ(orderOf("StyleLayer"), 122);
}

TEST_F(Look, WithNothingHandedOverTheCarKeepsItsOwnTyres) {
    enter("Lastscene", 3);
    EXPECT_NE(car(3).child(0).child(0).require<engine::SpriteRenderer>().sprite, nullptr);
    EXPECT_NE(component<engine::SpriteRenderer>("Main Camera/PaintLayer").sprite, nullptr);
}

}  // namespace

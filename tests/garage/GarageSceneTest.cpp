// The garage as a player meets it: a car washed and decorated in the real wash bay is on the shelf in
// its colour once the wash ends; a tap shows it big and alive; cars come out only through the gate.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "content/ArtCatalogue.h"
#include "content/ArtNames.h"
#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "garage/Garage.h"
#include "garage/GarageShelves.h"
#include "shell/GrownUpsGate.h"
#include "tests/support/OneColourCar.h"
#include "tests/support/TempFolder.h"
#include "tests/washing/WashBay.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;

class GarageScene : public washtest::WashBay {
protected:
    GarageScene() {
        garage_ = std::make_unique<garage::Garage>(dir_ / "garage", engine.log(), engine.mainThread(),
                                                   garage::Garage::Saving::OverFrames);
        garage::Garage::shared = garage_.get();
    }
    ~GarageScene() override {
        garage_.reset();
    }

    void click(SceneObject& b) {
        for (auto& h : b.require<engine::Button>().onClick) h();
    }
    SceneObject& picker(const std::string& panel, const std::string& b) { return object("Canvas/" + panel + "/" + b); }

    // In the wash bay: paint the body blue all over, put hearts on it, gold tyres, and end the wash.
    void washAndDecorate() {
        enter();
        for (const char* p : {"PaintPanel", "StylePanel", "RimsPanel"}) object(std::string("Canvas/") + p).setActive(true);
        steps(1);
        // The brush follows the pointer: zigzag over the whole body, then a sweep with the sticker tool.
        click(picker("PaintPanel", "Colour_blue"));
        tool("Paint").setActive(true);   // as the paint button leaves it
        std::string strokes;
        for (int row = 0; row < 9; ++row)
            strokes += "drag-object Tools/Paint " + std::to_string(row % 2 ? 420 : 1500) + " " +
                       std::to_string(230 + row * 55) + " 0.4\n";
        play(strokes);
        tool("Paint").setActive(false);
        click(picker("StylePanel", "Sticker_hearts"));
        tool("Style").setActive(true);
        play("drag-object Tools/Style 500 450 0.5\ndrag-object Tools/Style 1400 450 0.5\n");
        tool("Style").setActive(false);
        click(picker("RimsPanel", "Tyre_gold"));
        steps(1);
        click(object("Canvas/Next"));
        steps(2);
        ASSERT_EQ(engine.scenes().active()->name(), "Lastscene");
    }
    // Opens the garage straight after the wash, while the car is still being kept a slice a frame; it
    // joins the shelf once its save is done.
    GarageShelves& openGarage() {
        EXPECT_TRUE(engine.startScene("Garage"));
        steps(1);
        for (int frame = 0; frame < 1000 && garage_->isSaving(); ++frame) steps(1);
        steps(1);
        return component<GarageShelves>("Canvas");
    }
    // Answers the gate, right or wrong, on its pad.
    void answer(bool right) {
        auto& gate = component<GrownUpsGate>("Canvas/GrownUpsGate");
        for (char digit : std::to_string(gate.answer() + (right ? 0 : 1))) gate.Digit(digit - '0');
        gate.Confirm();
    }
    // Keeps a one-colour car in the garage directly.
    void keepPlainCar(int car) { garage_->keep(testsupport::oneColourCar(car, {250, 120, 40, 255})); }

    testsupport::TempFolder dir_{"garage-scene"};
    std::unique_ptr<garage::Garage> garage_;
};

// The share of the picture's opaque pixels that are close to `c`.
float shareOf(const engine::Texture& t, engine::Color c) {
    const engine::Rgba8 want = engine::toRgba8(c);
    int opaque = 0, near = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const engine::Rgba8 p = t.row(y)[x];
            if (p.a < 250) continue;
            ++opaque;
            if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) < 30) ++near;
        }
    return opaque ? float(near) / float(opaque) : 0;
}

TEST_F(GarageScene, AWashedAndDecoratedCarStandsOnTheShelfInItsColour) {
    washAndDecorate();
    GarageShelves& shelves = openGarage();
    ASSERT_EQ(shelves.cars().size(), 1u);
    const garage::GarageRecord& kept = shelves.cars()[0];
    EXPECT_EQ(kept.car, washtest::kCar);
    EXPECT_EQ(kept.colour, 5);    // blue
    EXPECT_EQ(kept.sticker, 3);   // hearts
    EXPECT_EQ(kept.tyres, 2);     // gold
    EXPECT_TRUE(log.contains("Garage: kept car 2 as number 1"));

    // The picture on the shelf is the kept one, and most of the car's body in it is blue.
    SceneObject& slot = object("Canvas/Shelves/Car0");
    EXPECT_TRUE(slot.activeSelf());
    EXPECT_FALSE(object("Canvas/Shelves/Car1").activeSelf());
    EXPECT_FALSE(object("Canvas/Shelves/EmptyBay").activeSelf());
    const engine::Texture& shown = *slot.require<engine::Image>().sprite->texture;
    auto fromDisk = garage_->picture(kept, garage::Picture::Whole);
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ(0, std::memcmp(shown.data(), fromDisk->data(), fromDisk->byteSize()));
    EXPECT_GT(shareOf(shown, content::art::paintColour(5)), 0.25f);
    EXPECT_LT(shareOf(shown, content::art::paintColour(0)), 0.02f);   // no red anywhere
}

TEST_F(GarageScene, ATapShowsTheCarBigWithItsFaceBlinkingAndWheelsTurning) {
    washAndDecorate();
    GarageShelves& shelves = openGarage();
    click(object("Canvas/Shelves/Car0"));
    steps(1);
    EXPECT_EQ(shelves.shownNumber(), 1);
    EXPECT_FALSE(object("Canvas/Shelves").activeSelf());
    SceneObject& car = object("Stage/Car2");
    EXPECT_TRUE(car.activeSelf());
    SceneObject& body = car.child(0);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(body.child(w).child(0).require<engine::Animator>().currentClip(), "roll");
    for (int w = 0; w < 2; ++w) EXPECT_EQ(body.child(w).child(0).require<engine::SpriteRenderer>().sprite, shelves.Tyres[2]);
    // The look is the kept look picture, over the body.
    auto& look = car.child(1).require<engine::SpriteRenderer>();
    ASSERT_TRUE(look.sprite);
    EXPECT_EQ(look.sprite->texture->width(), garage::Garage::kPictureWidth);

    SceneObject& eye = body.child(5).child(1);
    seconds(GarageShelves::kFirstBlink - 0.1f);
    EXPECT_TRUE(eye.activeSelf());
    seconds(0.15f);
    EXPECT_FALSE(eye.activeSelf());
    seconds(GarageShelves::kClosedFor);
    EXPECT_TRUE(eye.activeSelf());
    seconds(GarageShelves::kBlinkEvery - GarageShelves::kClosedFor);
    EXPECT_FALSE(eye.activeSelf());

    click(object("Canvas/Back"));
    steps(1);
    EXPECT_FALSE(car.activeSelf());
    EXPECT_TRUE(object("Canvas/Shelves").activeSelf());
    EXPECT_EQ(engine.scenes().active()->name(), "Garage");
    click(object("Canvas/Back"));
    steps(1);
    EXPECT_EQ(engine.scenes().active()->name(), "CarSelectionScene1");
}

TEST_F(GarageScene, CarsArePagedNewestFirstAndComeOutOnlyThroughTheGate) {
    for (int car = 0; car < 8; ++car) keepPlainCar(car);
    GarageShelves& shelves = openGarage();
    ASSERT_EQ(shelves.cars().size(), 8u);
    EXPECT_EQ(shelves.cars().front().car, 7);
    EXPECT_EQ(shelves.pageCount(), 2);
    EXPECT_FALSE(object("Canvas/Shelves/LeftArrow").activeSelf());
    click(object("Canvas/Shelves/RightArrow"));
    EXPECT_EQ(shelves.page(), 1);
    EXPECT_TRUE(object("Canvas/Shelves/Car1").activeSelf());
    EXPECT_FALSE(object("Canvas/Shelves/Car2").activeSelf());
    EXPECT_FALSE(object("Canvas/Shelves/RightArrow").activeSelf());
    EXPECT_TRUE(object("Canvas/Shelves/LeftArrow").activeSelf());

    // The last car of page two (the oldest), shown and asked out: a wrong answer keeps it and closes the
    // gate; asked again, the right one takes it out.
    click(object("Canvas/Shelves/Car1"));
    ASSERT_EQ(shelves.shownNumber(), 1);
    click(object("Canvas/CloseUp/Remove"));
    SceneObject& gate = object("Canvas/GrownUpsGate");
    EXPECT_TRUE(gate.activeSelf());
    answer(false);
    seconds(GrownUpsGate::kWrongShownFor + 0.1f);
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_EQ(garage_->cars().size(), 8u);
    click(object("Canvas/CloseUp/Remove"));
    answer(true);
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_TRUE(device.openedLinks.empty());   // the privacy link stays shut
    EXPECT_EQ(shelves.shownNumber(), -1);
    ASSERT_EQ(garage_->cars().size(), 7u);
    EXPECT_EQ(garage_->cars().back().car, 1);
    EXPECT_EQ(shelves.pageCount(), 2);

    // Once wrong, the right answer no longer counts: the gate is closing.
    click(object("Canvas/Shelves/RemoveAll"));
    answer(false);
    answer(true);
    seconds(GrownUpsGate::kWrongShownFor + 0.1f);
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_EQ(garage_->cars().size(), 7u);

    click(object("Canvas/Shelves/RemoveAll"));
    answer(true);
    EXPECT_TRUE(garage_->cars().empty());
    EXPECT_TRUE(object("Canvas/Shelves/EmptyBay").activeSelf());
    EXPECT_FALSE(object("Canvas/Shelves/RemoveAll").activeSelf());
    EXPECT_FALSE(object("Canvas/Shelves/Car0").activeSelf());
}

TEST_F(GarageScene, TheTitleDoorOpensTheGarageAndLeavesWithTheTitle) {
    ASSERT_TRUE(engine.startScene("CarSelectionScene1"));
    steps(2);
    SceneObject& door = object("Canvas/GarageDoor");
    EXPECT_TRUE(door.activeInHierarchy());
    click(object("Canvas/StartButton"));
    EXPECT_FALSE(door.activeSelf());

    ASSERT_TRUE(engine.startScene("CarSelectionScene1"));
    steps(2);
    click(object("Canvas/GarageDoor"));
    steps(1);
    EXPECT_EQ(engine.scenes().active()->name(), "Garage");
    EXPECT_TRUE(object("Canvas/Shelves/EmptyBay").activeSelf());
}

}  // namespace

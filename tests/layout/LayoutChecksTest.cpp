// The layout checks on a small screen made to hold each fault once, and on the same screen put right.
#include "tests/layout/LayoutChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "platform/headless/OffscreenRenderer.h"

namespace {

using namespace engine;

// True when one single line both begins with `start` and holds `path` somewhere; rfind from
// position 0 can match only at the very beginning. The path is a plain substring, so
// "Canvas/Other" would also be found in a longer name that begins the same way.
bool has(const std::vector<std::string>& faults, const std::string& start, const std::string& path) {
    for (const std::string& f : faults)
        if (f.rfind(start, 0) == 0 && f.find(path) != std::string::npos) return true;
    return false;
}

// GoogleTest makes a new fixture for each test, so each has its own Engine with no scene until
// build() runs. Engine settings that affect layout, such as the safe area, go in before build(),
// because build() also lays out the frame.
class Checks : public ::testing::Test {
protected:
    // `broken`: a text too long for its box, two texts on one spot, a button half off the right edge,
    // two buttons on one another, and one over the car in the middle.
    void build(bool broken) {
        // `broken` is captured by value, so the registered scene builder does not depend on this
        // call's parameter still being there.
        e.scenes().add("S", [broken](Scene& s) {
            s.createRoot("Camera").addComponent<Camera>();
            SceneObject& car = s.createRoot("Car");
            auto texture = std::make_shared<Texture>(200, 100, "car");
            // Every pixel is opaque, as buttonsOver counts only the picture's visible pixels.
            texture->setPixels(std::vector<Color>(200 * 100, Color{1, 0, 0, 1}));
            car.addComponent<SpriteRenderer>().sprite = Sprite::create(texture);
            SceneObject& canvas = s.createRoot("Canvas");
            canvas.addComponent<Canvas>();
            auto text = [&](const char* name, const char* words, Vec2 at, Vec2 size) {
                SceneObject& o = canvas.createChild(name);
                o.addComponent<UiRect>().at({0, 0}, at, size);
                auto& l = o.addComponent<TextLabel>();
                l.text = words;
                l.fontSize = 40;
                // The text must keep its size of 40, or a shrinking label could hide the overflow.
                l.shrinkToFit = false;
            };
            auto button = [&](const char* name, Vec2 at, Vec2 anchor = {0, 0}) {
                SceneObject& o = canvas.createChild(name);
                o.addComponent<UiRect>().at(anchor, at, {120, 120});
                o.addComponent<Image>();
                o.addComponent<Button>();
            };
            text("Title", "Hello", {300, 900}, {400, 80});
            text("Long", broken ? "A sentence far too long for this little box" : "Short", {300, 700}, {200, 60});
            text("Other", "There", broken ? Vec2{320, 900} : Vec2{300, 500}, {400, 80});
            // Anchored to the right edge, so x is negative going inwards: -20 is too near the edge
            // for a button 120 wide, -220 leaves room.
            button("Edge", broken ? Vec2{-20, 300} : Vec2{-220, 300}, {1, 0});
            button("First", {200, 200});
            // Broken, it sits 60 across and 20 up from First, both less than the 120 width, so
            // they overlap. Put right, it is 200 across, which leaves a gap of 80.
            button("Second", broken ? Vec2{260, 220} : Vec2{400, 200});
            button("OverCar", broken ? Vec2{960, 540} : Vec2{960, 200});
        });
        e.startScene("S");
        // The checks read the laid-out frame, so one is built before any of them runs.
        headless::OffscreenRenderer(e).frame().build();
    }
    // Needs build() first, since the car is looked up and dereferenced. touchTargetFaults is left
    // out: these buttons are 120 across, under kMinTouchSize, and would add faults to both
    // screens.
    std::vector<std::string> faults() {
        auto f = layout::textAndButtonFaults(e);
        auto over = layout::buttonsOver(e, *e.find("Car"));
        f.insert(f.end(), over.begin(), over.end());
        return f;
    }
    Engine e;
};

TEST_F(Checks, EachFaultIsNamed) {
    build(true);
    const auto f = faults();
    EXPECT_TRUE(has(f, "text overflows its box", "Canvas/Long"));
    EXPECT_TRUE(has(f, "texts overlap", "Canvas/Other"));
    EXPECT_TRUE(has(f, "button partly off the screen", "Canvas/Edge"));
    EXPECT_TRUE(has(f, "buttons overlap", "Canvas/Second"));
    EXPECT_TRUE(has(f, "button over Car", "Canvas/OverCar"));
    // The exact count catches what has() cannot: a false alarm, or one overlapping pair reported
    // twice.
    EXPECT_EQ(f.size(), 5u) << ::testing::PrintToString(f);
}

TEST_F(Checks, ARightScreenHasNone) {
    build(false);
    EXPECT_TRUE(faults().empty()) << ::testing::PrintToString(faults());
}

TEST_F(Checks, ButtonsInTheNotchAreNamed) {
    e.setSafeArea({0, 0, 300, 0});
    build(false);
    // The canvas places buttons clear of the notch by itself; only one moved there by hand is caught.
    EXPECT_TRUE(faults().empty()) << ::testing::PrintToString(faults());
    SceneObject& edge = *e.find("Canvas/Edge");
    // From -220 to -20, the same offset as the broken screen's. No new frame is built, so the
    // check has to work from the position as it now stands.
    edge.require<UiRect>().anchoredPosition.x += 200;
    const auto f = faults();
    EXPECT_TRUE(has(f, "button in the screen's unsafe edge", "Canvas/Edge")) << ::testing::PrintToString(f);
}

// A child's controls: one too small, two too close to aim between, a grown-ups' card whose smaller
// buttons are allowed, and two tools in the world, one with a small press area and one off the edge.
TEST(TouchChecks, SmallOrCrowdedControlsAndToolsOffTheScreenAreNamed) {
    // The engine is made inside the loop, so the second pass keeps nothing of the first.
    for (const bool broken : {true, false}) {
        SCOPED_TRACE(broken ? "broken" : "put right");
        Engine e;
        e.scenes().add("S", [broken](Scene& s) {
            s.createRoot("Camera").addComponent<Camera>();
            SceneObject& canvas = s.createRoot("Canvas");
            canvas.addComponent<Canvas>();
            auto button = [](SceneObject& parent, const char* name, Vec2 at, float size) {
                SceneObject& o = parent.createChild(name);
                o.addComponent<UiRect>().at({0, 0}, at, {size, size});
                o.addComponent<Image>();
                o.addComponent<Button>();
            };
            // Put right, the size is exactly kMinTouchSize: the limit itself must pass.
            button(canvas, "Small", {200, 800}, broken ? 140 : 150);
            button(canvas, "Left", {200, 400}, 150);
            // Centres 160 apart leave a gap of 10 between buttons 150 wide; 170 apart leave 20,
            // exactly kMinTouchGap, which must pass.
            button(canvas, "Right", {broken ? 360.0f : 370.0f, 400}, 150);
            // The card is there in both passes. Its button of 110 is under the minimum, so the
            // clean pass fails if the exception for grown-ups' cards is lost.
            SceneObject& card = canvas.createChild("ParentalGate");
            card.addComponent<UiRect>().at({0, 0}, {1200, 500}, {600, 400});
            button(card, "Answer", {0, 0}, 110);
            auto tool = [&](const char* name, Vec3 at, float area) {
                SceneObject& t = s.createRoot(name);
                t.setPosition(at);
                auto texture = std::make_shared<Texture>(200, 200, name);
                texture->setPixels(std::vector<Color>(200 * 200, Color{1, 1, 1, 1}));
                t.addComponent<SpriteRenderer>().sprite = Sprite::create(texture);
                t.addComponent<BoxCollider>().size = {area, area};
            };
            // 1.4 must fall short of 150 reference pixels and 2 must not, which holds while a
            // world unit is at least 75 and under about 107 of them.
            tool("Soap", {0, 0, 0}, broken ? 1.4f : 2);
            // Only the position differs between passes; the press area stays 2, so the broken pass
            // gives this tool one fault and not two.
            tool("Shower", {broken ? 9.0f : 8.0f, 0, 0}, 2);
        });
        e.startScene("S");
        headless::OffscreenRenderer(e).frame().build();
        std::vector<std::string> f = layout::touchTargetFaults(e);
        // World tools are not on the canvas, so each is checked by itself and its faults join the
        // same list.
        for (const char* t : {"Soap", "Shower"}) {
            auto w = layout::worldTargetFaults(e, *e.find(t));
            f.insert(f.end(), w.begin(), w.end());
        }
        if (!broken) {
            EXPECT_TRUE(f.empty()) << ::testing::PrintToString(f);
            continue;
        }
        EXPECT_TRUE(has(f, "button too small for a finger", "Canvas/Small"));
        EXPECT_TRUE(has(f, "buttons too close to aim between", "Canvas/Right"));
        EXPECT_TRUE(has(f, "press area too small for a finger", "Soap"));
        EXPECT_TRUE(has(f, "picture not wholly on the screen", "Shower"));
        // One line for each planted fault; a fifth would mean, for instance, that the card's small
        // button was counted.
        EXPECT_EQ(f.size(), 4u) << ::testing::PrintToString(f);
    }
}

}  // namespace

// The layout checks on a small screen made to hold each fault once, and on the same screen put right.
#include "tests/layout/LayoutChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "platform/headless/OffscreenRenderer.h"

namespace {

using namespace engine;

// Builds one small screen in a faulty and a corrected variant, lays it out off screen and compares
// the reported fault lines with what was planted. The fixture's build() has to run before
// faults(), since the checks read the engine's laid-out state and look up the Car object by name.
// Each test then searches the returned lines by fault kind and object path, or expects none at
// all.
bool has(const std::vector<std::string>& faults, const std::string& start, const std::string& path) {
    // The kind must open the line, as rfind from position 0 can match only there, while the path
    // may stand anywhere in that same line.
    for (const std::string& f : faults)
        if (f.rfind(start, 0) == 0 && f.find(path) != std::string::npos) return true;
    return false;
}

class Checks : public ::testing::Test {
protected:
    // `broken`: a text too long for its box, two texts on one spot, a button half off the right edge,
    // two buttons on one another, and one over the car in the middle.
    void build(bool broken) {
        e.scenes().add("S", [broken](Scene& s) {
            s.createRoot("Camera").addComponent<Camera>();
            SceneObject& car = s.createRoot("Car");
            auto texture = std::make_shared<Texture>(200, 100, "car");
            // Every pixel is opaque, so the whole 200 x 100 picture counts as visible car.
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
                // Keeps the font at 40, so the long sentence overflows instead of being scaled
                // down to its box.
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
            // Anchored to the right edge, so a negative x moves the button inwards.
            button("Edge", broken ? Vec2{-20, 300} : Vec2{-220, 300}, {1, 0});
            button("First", {200, 200});
            // Both buttons are 120 wide and high: an offset of (60, 20) from First leaves a 60 x
            // 100 overlap, while 200 sideways leaves a gap of 80.
            button("Second", broken ? Vec2{260, 220} : Vec2{400, 200});
            button("OverCar", broken ? Vec2{960, 540} : Vec2{960, 200});
        });
        e.startScene("S");
        headless::OffscreenRenderer(e).frame().build();
    }
    std::vector<std::string> faults() {
        auto f = layout::textAndButtonFaults(e);
        auto over = layout::buttonsOver(e, *e.find("Car"));
        // Joined into one list so that size and emptiness checks cover the car faults too.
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
    // The exact count catches extra reports, such as a pair named twice, which the searches above
    // would let through.
    EXPECT_EQ(f.size(), 5u) << ::testing::PrintToString(f);
}

TEST_F(Checks, ARightScreenHasNone) {
    build(false);
    EXPECT_TRUE(faults().empty()) << ::testing::PrintToString(faults());
}

TEST_F(Checks, ButtonsInTheNotchAreNamed) {
    // Set before build() so that the canvas is laid out with the inset.
    e.setSafeArea({0, 0, 300, 0});
    build(false);
    // The canvas places buttons clear of the notch by itself; only one moved there by hand is caught.
    EXPECT_TRUE(faults().empty()) << ::testing::PrintToString(faults());
    SceneObject& edge = *e.find("Canvas/Edge");
    // Takes x from -220 to -20, the offset the faulty variant uses.
    edge.require<UiRect>().anchoredPosition.x += 200;
    const auto f = faults();
    EXPECT_TRUE(has(f, "button in the screen's unsafe edge", "Canvas/Edge")) << ::testing::PrintToString(f);
}

}  // namespace

// UI rectangles on screens other than the 1920 x 1080 reference: the canvas scales, anchors hold.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

// One element's expected rectangle in screen pixels, with x and y at its lower left corner and y
// growing upwards.
struct Placement {
    int width, height;
    const char* path;
    Rect screen;
};

class CanvasPlacement : public ::testing::TestWithParam<Placement> {};

// Every case builds the same canvas and checks one element of it. The rectangle is read straight
// after the scene starts, with no frame stepped.
TEST_P(CanvasPlacement, PutsTheElementWhereItsAnchorsSay) {
    const Placement& p = GetParam();
    Engine e;
    e.setScreenSize(p.width, p.height);
    e.scenes().add("A", [](Scene& s) {
        SceneObject& canvas = s.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        // at() takes the anchor, the offset from it and the size. The pivot is the centre unless
        // set, so an offset of 200 with a size of 200 starts at 200 - 100 = 100; at 960 x 540
        // everything halves to 50.
        canvas.createChild("Corner").addComponent<UiRect>().at({0, 0}, {200, 200}, {200, 200});
        // At 2400 x 1080 offset and size both scale by 1.118034: 2400 - 167.705 puts the centre at
        // 2232.295, and half the width of 223.607 less gives 2120.49.
        canvas.createChild("TopRight").addComponent<UiRect>().at({1, 1}, {-150, -100}, {200, 100});
        canvas.createChild("Full").addComponent<UiRect>().stretch(20);
        SceneObject& panel = canvas.createChild("Panel");
        panel.addComponent<UiRect>().at({0.5f, 0.5f}, {0, 0}, {400, 400});
        // The anchor is the panel's corner, not the canvas's: the panel starts at 960 - 200 = 760,
        // so the dot starts at 810. Its pivot is its own lower left corner, so no half size is
        // taken off.
        panel.createChild("Dot").addComponent<UiRect>().at({0, 0}, {50, 50}, {100, 100}).pivot = {0, 0};
        SceneObject& big = panel.createChild("Big");
        big.addComponent<UiRect>().at({0, 0}, {50, 50}, {100, 100}).pivot = {0, 0};
        // Scale works around the pivot. With the pivot in the corner the element still starts at
        // 810, 390 and only its size doubles, to 200.
        big.setLocalScale({2, 2, 1});
    });
    e.startScene("A");
    const Rect r = e.find(p.path)->getComponent<UiRect>()->screenRect();
    EXPECT_NEAR(r.x, p.screen.x, 0.01);
    EXPECT_NEAR(r.y, p.screen.y, 0.01);
    EXPECT_NEAR(r.w, p.screen.w, 0.01);
    EXPECT_NEAR(r.h, p.screen.h, 0.01);
}

// 2400 x 1080 scales by the mean of width and height in log terms: sqrt(1.25) = 1.118034.
INSTANTIATE_TEST_SUITE_P(Engine, CanvasPlacement,
                         ::testing::Values(Placement{1920, 1080, "Canvas/Corner", {100, 100, 200, 200}},
                                           Placement{960, 540, "Canvas/Corner", {50, 50, 100, 100}},
                                           Placement{3840, 2160, "Canvas/Corner", {200, 200, 400, 400}},
                                           Placement{1920, 1080, "Canvas/TopRight", {1670, 930, 200, 100}},
                                           Placement{2400, 1080, "Canvas/TopRight", {2120.4915f, 912.2949f, 223.6068f, 111.8034f}},
                                           Placement{2400, 1080, "Canvas/Full", {22.3607f, 22.3607f, 2355.2786f, 1035.2786f}},
                                           Placement{1920, 1080, "Canvas/Panel/Dot", {810, 390, 100, 100}},
                                           Placement{960, 540, "Canvas/Panel/Dot", {405, 195, 50, 50}},
                                           Placement{1920, 1080, "Canvas/Panel/Big", {810, 390, 200, 200}}));

// A notch takes the screen's edges: stretched elements (backgrounds, dimmers, panel frames) still cover
// the whole screen, everything else is placed in what is left, also inside a stretched frame.
TEST(CanvasSafeArea, ButtonsMoveInsideItBackgroundsDoNot) {
    Engine e;
    e.setScreenSize(1920, 1080);
    // The insets are left, top, right, bottom: Corner moves by 100 and 20, TopRight by 60 and 40.
    e.setSafeArea({100, 40, 60, 20});
    e.scenes().add("A", [](Scene& s) {
        SceneObject& canvas = s.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        canvas.createChild("Corner").addComponent<UiRect>().at({0, 0}, {200, 200}, {200, 200});
        canvas.createChild("TopRight").addComponent<UiRect>().at({1, 1}, {-150, -100}, {200, 100});
        SceneObject& full = canvas.createChild("Full");
        full.addComponent<UiRect>().stretch(20);
        // The frame itself ignores the insets, but its child gets both the inset and the frame's
        // margin: 100 + 20 + 200 - 100 = 220 across and 20 + 20 + 200 - 100 = 140 up.
        full.createChild("Corner").addComponent<UiRect>().at({0, 0}, {200, 200}, {200, 200});
        // Centred in what the insets leave: 1760 units from 100 have their middle at 980, so the
        // panel starts at 780. The dot is 50 further in, at 830, which shows that the inset is not
        // added a second time for a child of an unstretched panel.
        SceneObject& panel = canvas.createChild("Panel");
        panel.addComponent<UiRect>().at({0.5f, 0.5f}, {0, 0}, {400, 400});
        panel.createChild("Dot").addComponent<UiRect>().at({0, 0}, {50, 50}, {100, 100}).pivot = {0, 0};
    });
    e.startScene("A");
    const struct {
        const char* path;
        Rect screen;
    } cases[] = {{"Canvas/Corner", {200, 120, 200, 200}},      {"Canvas/TopRight", {1610, 890, 200, 100}},
                 {"Canvas/Full", {20, 20, 1880, 1040}},        {"Canvas/Full/Corner", {220, 140, 200, 200}},
                 {"Canvas/Panel", {780, 330, 400, 400}},       {"Canvas/Panel/Dot", {830, 380, 100, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Rect r = e.find(c.path)->getComponent<UiRect>()->screenRect();
        EXPECT_NEAR(r.x, c.screen.x, 0.01);
        EXPECT_NEAR(r.y, c.screen.y, 0.01);
        EXPECT_NEAR(r.w, c.screen.w, 0.01);
        EXPECT_NEAR(r.h, c.screen.h, 0.01);
    }
    // More inset than a phone could have is held below half the screen.
    e.setSafeArea({5000, 0, 0, 0});
    EXPECT_LT(e.safeArea().left, 960);
}

}  // namespace

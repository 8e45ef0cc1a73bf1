// The brush lands under the finger on screens of every shape: the camera keeps the reference height and
// shows more or less width, and the painter maps the pointer through it. Checked on the drawn screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/OffscreenRenderer.h"
#include "tests/painting/PainterLayer.h"

namespace {

using namespace paintertest;
using engine::Vec2;
using engine::Vec3;

bool isPaint(engine::Rgba8 p) { return p.r > 200 && p.g < 60 && p.b < 60; }

struct Shape {
    const char* name;
    int w, h;
};

class PainterOnScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { AppController::resetStatics(); }
    void TearDown() override { AppController::resetStatics(); }
};

TEST_P(PainterOnScreenShapes, ThePaintIsUnderThePointer) {
    const Shape& shape = GetParam();
    // A car-sized layer off the middle, so any stretch across or up shows as a shift at its ends.
    const Vec3 layerAt{2.5f, -1.0f, 0};
    const Vec2 onLayer[] = {{0, 0}, {-4.2f, 1.1f}, {4.2f, -1.1f}, {-3.0f, -1.2f}};
    for (const Vec2 offset : onLayer) {
        SCOPED_TRACE("world offset " + std::to_string(offset.x) + ", " + std::to_string(offset.y));
        LayerSetup s;
        s.screenWidth = shape.w;
        s.screenHeight = shape.h;
        s.sprite = solid(1000, 300, {0, 0, 0, 0}, "layer");
        s.reveal = solid(1000, 300, {0, 0, 255, 255}, "reveal");
        // A square brush: rows of whole runs, so the stamp is centred on the mapped point.
        s.brush = solid(40, 40, {255, 255, 255, 255}, "square");
        s.position = layerAt;
        PainterLayer layer(s);
        const Vec2 finger =
            layer.engine.mainCamera()->worldToScreen({layerAt.x + offset.x, layerAt.y + offset.y, 0}).xy();

        AppController::isReadyToPaint = true;
        layer.frame(finger);
        layer.frame(finger);   // the first frame only records the pointer; this one stamps
        AppController::isReadyToPaint = false;

        headless::OffscreenRenderer screen(layer.engine);
        screen.render();
        double sumX = 0, sumY = 0;
        int n = 0;
        for (int y = 0; y < shape.h; ++y)
            for (int x = 0; x < shape.w; ++x)
                if (isPaint(screen.screenPixel(x, y))) {
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                    ++n;
                }
        ASSERT_GT(n, 1000) << "no stamp on the screen";
        EXPECT_NEAR(sumX / n, finger.x, 1.0);
        EXPECT_NEAR(sumY / n, finger.y, 1.0);
        EXPECT_TRUE(isPaint(screen.screenPixel(int(finger.x), int(finger.y))));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PainterOnScreenShapes,
                         ::testing::Values(Shape{"FourByThree", 1440, 1080}, Shape{"SixteenByNine", 1920, 1080},
                                           Shape{"TwentyByNine", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The main camera's projections: 100 pixels per unit on the 1920 x 1080 reference, the height kept on
// other screens.
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

using namespace engine;

struct Projection {
    int width, height;
    Vec3 cameraAt;
    Vec3 world;
    Vec2 screen;
};

class CameraProjection : public ::testing::TestWithParam<Projection> {};

TEST_P(CameraProjection, MapsWorldToScreenAndBack) {
    const Projection& p = GetParam();
    Engine e;
    e.setScreenSize(p.width, p.height);
    e.scenes().add("A", [&](Scene& s) {
        SceneObject& cam = s.createRoot("Camera");
        cam.setLocalPosition(p.cameraAt);
        cam.addComponent<Camera>();
    });
    e.startScene("A");
    Camera* cam = e.mainCamera();
    ASSERT_NE(cam, nullptr);

    const Vec3 s = cam->worldToScreen(p.world);
    EXPECT_NEAR(s.x, p.screen.x, 1e-3);
    EXPECT_NEAR(s.y, p.screen.y, 1e-3);
    const Vec3 back = cam->screenToWorld({p.screen.x, p.screen.y, 0});
    EXPECT_NEAR(back.x, p.world.x, 1e-4);
    EXPECT_NEAR(back.y, p.world.y, 1e-4);
    // The view is always 10.8 units high.
    EXPECT_NEAR(cam->viewRect().h, 10.8f, 1e-4);
    EXPECT_NEAR(cam->viewRect().w, 10.8f * float(p.width) / float(p.height), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, CameraProjection,
    ::testing::Values(Projection{1920, 1080, {0, 0, -10}, {0, 0, 0}, {960, 540}},
                      Projection{1920, 1080, {0, 0, -10}, {-9.6f, -5.4f, 0}, {0, 0}},
                      Projection{1920, 1080, {0, 0, -10}, {1.5f, 2, 0}, {1110, 740}},
                      Projection{1920, 1080, {3, 1, -10}, {3, 1, 0}, {960, 540}},
                      // A wider phone: same height in units, 100 px per unit, more width shown.
                      Projection{2400, 1080, {0, 0, -10}, {12, 5.4f, 0}, {2400, 1080}},
                      // A smaller 4:3 tablet: 1024 / 10.8 px per unit.
                      Projection{1024, 768, {0, 0, -10}, {2.7f, -2.7f, 0}, {512 + 192, 384 - 192}}));

}  // namespace

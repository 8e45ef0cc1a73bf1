// The mask painter on a small picture: the four modes, the pointer offset on screens of every shape, the
// texture's edges, the throttled upload and the upload on release.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "painting/MaskAndColor.h"
#include "platform/headless/OffscreenRenderer.h"
#include "shell/AppController.h"

namespace {

using engine::Color;
using engine::Rgba8;
using engine::Vec2;

constexpr int kW = 64, kH = 32;
constexpr Rgba8 kBlue{20, 40, 220, 255}, kGold{250, 200, 30, 255};

engine::TexturePtr solid(int w, int h, Rgba8 c) {
    auto t = std::make_shared<engine::Texture>(w, h);
    for (int i = 0; i < w * h; ++i) t->data()[i] = c;
    return t;
}

class MaskPainter : public ::testing::Test {
protected:
    void build(MaskAndColor::ACTION action, int screenW = 1920, int screenH = 1080) {
        AppController::resetStatics();
        engine_.onScreenResize.push_back(AppController::setScreenSize);
        engine_.setScreenSize(screenW, screenH);
        engine_.scenes().add("Mask", [this, action](engine::Scene& s) {
            auto& cam = s.createRoot("Main Camera");
            cam.setLocalPosition({0, 0, -10});
            cam.addComponent<engine::Camera>();
            auto& picture = s.createRoot("Picture");
            picture.addComponent<engine::SpriteRenderer>().sprite = engine::Sprite::create(solid(kW, kH, kBlue));
            picture.addComponent<engine::BoxCollider>().size = {kW / 100.0f, kH / 100.0f};
            auto& p = picture.addComponent<MaskAndColor>();
            p.action = action;
            p.dummyTexture = solid(8, 8, {255, 255, 255, 255});
            p.glitter = solid(kW, kH, kGold);
            p.colorPixel = {1, 0, 0, 1};
            painter_ = &p;
        });
        ASSERT_TRUE(engine_.startScene("Mask"));
        engine_.step(kFrame);
    }
    // The screen point whose stamp centres on texture pixel (x, y), for the current screen size (the
    // camera keeps the reference height).
    Vec2 pointerFor(float x, float y) const {
        const float s = float(AppController::screenHeight()) / 1080;
        const Vec2 corner{float(AppController::screenWidth()) / 2 - kW / 2.0f * s,
                          float(AppController::screenHeight()) / 2 - kH / 2.0f * s};
        return {corner.x + (x - MaskAndColor::kPointerOffset.x) * s, corner.y + (y - MaskAndColor::kPointerOffset.y) * s};
    }
    void feed(engine::PointerEventKind k, Vec2 at) {
        engine_.input().feed(k, 0, at);
        engine_.step(kFrame);
    }
    // A press on the picture, then the pointer moved to `at` and held there for `frames` frames.
    void dragTo(Vec2 at, int frames = 1) {
        feed(engine::PointerEventKind::Down, {float(AppController::screenWidth()) / 2, float(AppController::screenHeight()) / 2});
        feed(engine::PointerEventKind::Move, at);
        for (int f = 1; f < frames; ++f) engine_.step(kFrame);
    }
    Rgba8 pixel(int x, int y) const { return painter_->workingTexture()->row(y)[x]; }

    static constexpr float kFrame = 1.0f / 60;
    engine::Engine engine_;
    MaskAndColor* painter_ = nullptr;
};

struct ModeCase {
    const char* name;
    MaskAndColor::ACTION action;
    Rgba8 stamped;      // under the brush
    uint8_t restAlpha;  // alpha of the pixels the brush missed
};

class Modes : public MaskPainter, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, AStampWritesItsModesColourUnderTheBrushOnly) {
    const ModeCase& c = GetParam();
    build(c.action);
    AppController::isReadyToPaint = true;
    dragTo(pointerFor(20, 10));
    const Rgba8 got = pixel(20, 10);
    if (c.action == MaskAndColor::DISAPPEAR) EXPECT_EQ(got.a, 0);
    else EXPECT_EQ(got, c.stamped);
    EXPECT_EQ(pixel(40, 10).a, c.restAlpha);
    EXPECT_EQ(pixel(40, 10).b, kBlue.b);
}

INSTANTIATE_TEST_SUITE_P(All, Modes,
                         ::testing::Values(ModeCase{"Appear", MaskAndColor::APPEAR, kGold, 255},
                                           ModeCase{"Disappear", MaskAndColor::DISAPPEAR, {}, 255},
                                           ModeCase{"Paint", MaskAndColor::PAINT, {255, 0, 0, 255}, 255},
                                           ModeCase{"Style", MaskAndColor::STYLE, kBlue, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaskPainter, WithBothFlagsDownADragStampsNothing) {
    build(MaskAndColor::PAINT);
    dragTo(pointerFor(20, 10));
    EXPECT_EQ(pixel(20, 10), kBlue);
}

TEST_F(MaskPainter, DisappearThenPaintPaintsTransparentUntilTheColourIsSetAgain) {
    build(MaskAndColor::DISAPPEAR);
    AppController::isReadyToRemoveDirt = true;
    dragTo(pointerFor(20, 10));
    feed(engine::PointerEventKind::Up, pointerFor(20, 10));
    painter_->action = MaskAndColor::PAINT;
    dragTo(pointerFor(40, 10));
    EXPECT_EQ(pixel(40, 10).a, 0);
}

// The offset is in reference pixels: the same reference point paints the same texture pixel on any
// screen.
class ScreenSize : public MaskPainter, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ScreenSize, TheStampLandsOnTheSameTexturePixel) {
    build(MaskAndColor::PAINT, GetParam().first, GetParam().second);
    AppController::isReadyToPaint = true;
    dragTo(pointerFor(30, 16));
    EXPECT_EQ(pixel(30, 16), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixel(30 + 8, 16), kBlue) << "nothing beyond the brush";
    EXPECT_EQ(pixel(30 - 8, 16), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSize,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{1024, 768},
                                           std::pair{2400, 1080}),
                         [](const auto& info) { return std::to_string(info.param.first); });

// On the drawn screen, at every shape: a car-sized picture off the middle (so a stretch across shows as
// a shift at its ends), stamped at points along it; the paint lands where the pointer's offset puts it.
struct Shape {
    const char* name;
    int w, h;
};

class MaskOnScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    void TearDown() override { AppController::resetStatics(); }
};

TEST_P(MaskOnScreenShapes, ThePaintLandsAtTheOffsetFromThePointer) {
    const Shape& shape = GetParam();
    const engine::Vec3 pictureAt{2.5f, -1.0f, 0};
    for (const Vec2 along : {Vec2{0, 0}, Vec2{-4.2f, 1.1f}, Vec2{4.2f, -1.1f}}) {
        SCOPED_TRACE("world offset " + std::to_string(along.x) + ", " + std::to_string(along.y));
        AppController::resetStatics();
        engine::Engine engine;
        engine.onScreenResize.push_back(AppController::setScreenSize);
        engine.setScreenSize(shape.w, shape.h);
        MaskAndColor* painter = nullptr;
        engine.scenes().add("Mask", [&](engine::Scene& s) {
            auto& cam = s.createRoot("Main Camera");
            cam.setLocalPosition({0, 0, -10});
            cam.addComponent<engine::Camera>();
            auto& picture = s.createRoot("Picture");
            picture.setPosition(pictureAt);
            picture.addComponent<engine::SpriteRenderer>().sprite = engine::Sprite::create(solid(1000, 300, {}));
            picture.addComponent<engine::BoxCollider>().size = {100000, 100000};   // every press reaches it
            auto& p = picture.addComponent<MaskAndColor>();
            p.action = MaskAndColor::PAINT;
            p.dummyTexture = solid(40, 40, {255, 255, 255, 255});
            p.colorPixel = {1, 0, 0, 1};
            painter = &p;
        });
        ASSERT_TRUE(engine.startScene("Mask"));
        engine.step(1.0f / 60);
        const Vec2 target = engine.mainCamera()->worldToScreen({pictureAt.x + along.x, pictureAt.y + along.y, 0}).xy();
        const Vec2 finger = target - painter->pointerOffsetOnScreen();
        AppController::isReadyToPaint = true;
        engine.input().feed(engine::PointerEventKind::Down, 0, finger);
        engine.step(1.0f / 60);
        engine.step(1.0f / 60);
        engine.input().feed(engine::PointerEventKind::Up, 0, finger);
        engine.step(1.0f / 60);

        headless::OffscreenRenderer screen(engine);
        screen.render();
        double sumX = 0, sumY = 0;
        int n = 0;
        for (int y = 0; y < shape.h; ++y)
            for (int x = 0; x < shape.w; ++x)
                if (const Rgba8 p = screen.screenPixel(x, y); p.r > 200 && p.g < 60 && p.b < 60) {
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                    ++n;
                }
        ASSERT_GT(n, 500) << "no stamp on the screen";
        EXPECT_NEAR(sumX / n, target.x, 2.0);
        EXPECT_NEAR(sumY / n, target.y, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MaskOnScreenShapes,
                         ::testing::Values(Shape{"FourByThree", 1024, 768}, Shape{"SixteenByNine", 1920, 1080},
                                           Shape{"TwentyByNine", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the corners the brush hangs over the edges: the pixels inside are written, column 0 and row 0
// never are, and nothing is written outside.
TEST_F(MaskPainter, StampsOverTheEdgesStayInsideTheTexture) {
    build(MaskAndColor::PAINT);
    AppController::isReadyToPaint = true;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{kW - 0.5f, kH - 0.5f}, Vec2{kW - 1, 0}, Vec2{0, kH - 1}}) {
        dragTo(pointerFor(corner.x, corner.y));
        feed(engine::PointerEventKind::Up, {0, 0});
    }
    EXPECT_EQ(pixel(kW - 1, kH - 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixel(2, 2), (Rgba8{255, 0, 0, 255}));
    for (int x = 0; x < kW; ++x) EXPECT_EQ(pixel(x, 0), kBlue) << x;
    for (int y = 0; y < kH; ++y) EXPECT_EQ(pixel(0, y), kBlue) << y;
}

// During a drag the stamps reach the screen at most every 0.1 s; the release shows the last ones.
TEST_F(MaskPainter, UploadsAreThrottledDuringADragAndTheReleaseUploadsTheRest) {
    build(MaskAndColor::PAINT);
    AppController::isReadyToPaint = true;
    const engine::Texture& t = *painter_->workingTexture();
    const uint64_t before = t.version();
    dragTo(pointerFor(10, 10));
    for (int f = 0; f < 30; ++f) {   // half a second of strokes, one every frame
        feed(engine::PointerEventKind::Move, pointerFor(10 + float(f % 40), 12));
    }
    const uint64_t uploads = t.version() - before;
    EXPECT_GE(uploads, 4u);
    EXPECT_LE(uploads, 7u);
    feed(engine::PointerEventKind::Move, pointerFor(50, 20));
    ASSERT_FALSE(painter_->pendingUpload().empty()) << "the last stroke waits for the timer";
    feed(engine::PointerEventKind::Up, pointerFor(50, 20));
    EXPECT_TRUE(painter_->pendingUpload().empty());
}

TEST_F(MaskPainter, WholeTextureOperations) {
    build(MaskAndColor::PAINT);
    AppController::isReadyToPaint = true;
    painter_->colorPixel = {1, 0, 0, 0.5f};
    dragTo(pointerFor(20, 10));
    painter_->doneWork();   // stamped pixels show the original fully opaque
    EXPECT_EQ(pixel(20, 10), kBlue);
    painter_->NullWork();
    EXPECT_EQ(pixel(20, 10).a, 0);
    EXPECT_EQ(pixel(40, 20).a, 0);
    painter_->changeTexture();   // the glitter becomes what STYLE reveals
    painter_->action = MaskAndColor::STYLE;
    dragTo(pointerFor(40, 20));
    EXPECT_EQ(pixel(40, 20), kGold);
}

}  // namespace

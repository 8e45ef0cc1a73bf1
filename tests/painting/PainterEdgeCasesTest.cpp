// The painter's edge cases, worked out by hand on a 400 x 200 layer in the middle of a 1920 x 1080
// screen, where texture pixel (x, y) lies under screen pixel (760 + x, 440 + y).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/painting/PainterLayer.h"

namespace {

using namespace paintertest;
using engine::IntRect;
using engine::Rgba8;
using engine::Vec2;

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kOpaque{255, 255, 255, 255};

Vec2 onLayer(float x, float y) {
    return {760 + x, 440 + y};
}

LayerSetup paintWith(engine::TexturePtr brush) {
    LayerSetup s;
    s.sprite = solid(400, 200, kClear, "layer");
    s.reveal = solid(400, 200, kBlue, "reveal");
    s.brush = std::move(brush);
    s.action = newColoring1::PAINT;
    return s;
}

// The pixels of `t` that are `colour` are exactly those inside `rects`.
::testing::AssertionResult exactly(const engine::Texture& t, Rgba8 colour, const std::vector<IntRect>& rects) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            bool inside = false;
            for (const IntRect& r : rects) inside |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if ((t.row(y)[x] == colour) != inside)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << (inside ? "not " : "") << "painted";
        }
    return ::testing::AssertionSuccess();
}

int count(const engine::Texture& t, Rgba8 colour) {
    int n = 0;
    for (int i = 0; i < t.width() * t.height(); ++i) n += t.data()[i] == colour;
    return n;
}

class PainterEdgeCases : public ::testing::Test {
protected:
    void SetUp() override { AppController::resetStatics(); }
    void TearDown() override { AppController::resetStatics(); }
};

TEST(PainterColours, EveryByteSurvivesTheColourRoundTripAndOnlyFullAlphaIsOne) {
    // Stamps move packed pixels because reading a colour and writing it back gives the same byte.
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(engine::toByte(engine::toFloat(uint8_t(b))), b);
        EXPECT_EQ(engine::toFloat(uint8_t(b)) == 1.0f, b == 255);
    }
}

TEST_F(PainterEdgeCases, TheFirstFrameStampsNothingAndAStillPointerStampsOnce) {
    PainterLayer layer(paintWith(solid(8, 8, kOpaque)));
    AppController::isReadyToPaint = true;
    layer.frame(onLayer(100.3f, 50.2f));
    EXPECT_TRUE(exactly(layer.working(), kRed, {}));
    layer.frame(onLayer(100.3f, 50.2f));
    EXPECT_TRUE(exactly(layer.working(), kRed, {{96, 46, 8, 8}}));
}

TEST_F(PainterEdgeCases, ARightToLeftDragStampsFromItsLeftEnd) {
    LayerSetup s = paintWith(solid(8, 2, kOpaque));
    s.stepSize = 10;
    PainterLayer layer(s);
    AppController::isReadyToPaint = true;
    layer.frame(onLayer(130.5f, 50.3f));
    layer.frame(onLayer(100.2f, 50.3f));
    // Stamps at x 100.2, then every 10 screen pixels from 110 up to 130.
    EXPECT_TRUE(exactly(layer.working(), kRed, {{96, 49, 8, 2}, {106, 49, 8, 2}, {116, 49, 8, 2}, {126, 49, 8, 2}}));
}

TEST_F(PainterEdgeCases, ANewStrokeJoinsThePreviousOneUnlessThePointerWasReleasedOnTheLayer) {
    for (bool released : {false, true}) {
        SCOPED_TRACE(released ? "released" : "not released");
        AppController::resetStatics();
        PainterLayer layer(paintWith(solid(8, 8, kOpaque)));
        AppController::isReadyToPaint = true;
        layer.frame(onLayer(50.3f, 100.3f), released ? Pointer::Press : Pointer::Hover);
        layer.frame(onLayer(50.3f, 100.3f), released ? Pointer::Drag : Pointer::Hover);
        AppController::isReadyToPaint = false;  // the tool goes back: the flag drops, the stroke stays
        layer.frame(onLayer(50.3f, 100.3f), released ? Pointer::Release : Pointer::Hover);
        layer.frame(onLayer(300.3f, 100.3f));
        AppController::isReadyToPaint = true;
        layer.frame(onLayer(300.3f, 100.3f));
        const Rgba8 midway = layer.working().row(100)[175];
        const Rgba8 newEnd = layer.working().row(100)[300];
        EXPECT_EQ(midway == kRed, !released);
        EXPECT_EQ(newEnd == kRed, !released);
        EXPECT_EQ(layer.working().row(100)[50], kRed);
    }
}

TEST_F(PainterEdgeCases, TheBrushPixelAtARunsStartDecidesTheWholeRun) {
    // Block rows are 8 wide here, so each row is one run.
    auto brush = solid(8, 2, kClear);
    for (int x = 1; x < 8; ++x) brush->row(0)[x] = kOpaque;
    brush->row(0)[0] = {255, 255, 255, 252};  // alpha 0.99: the bottom run stays as it is
    brush->row(1)[0] = kOpaque;               // pixels 9 to 15 of the brush are clear, yet 8 to 15 change
    PainterLayer layer(paintWith(brush));
    AppController::isReadyToPaint = true;
    layer.frame(onLayer(100.3f, 50.3f));
    layer.frame(onLayer(100.3f, 50.3f));
    EXPECT_TRUE(exactly(layer.working(), kRed, {{96, 50, 8, 1}}));
}

TEST_F(PainterEdgeCases, TheBlockIsTwiceTheBrushHalvesAndLargeBlocksAreLeftAlone) {
    struct Row {
        int brushW, brushH;
        Vec2 at;
        std::vector<IntRect> painted;
    };
    const Row rows[] = {
        {124, 124, {200.3f, 100.2f}, {{138, 38, 124, 124}}},
        {125, 125, {200.3f, 100.2f}, {{138, 38, 124, 124}}},
        {126, 126, {200.3f, 100.2f}, {}},
        // Clipped at the left edge to 120 x 126: within the limit.
        {126, 126, {57.2f, 100.2f}, {{0, 37, 120, 126}}},
        // Clipped to 124 x 126: still too large.
        {126, 126, {61.2f, 100.2f}, {}},
        // Clipped to 120 x 128: exactly at the limit.
        {126, 128, {57.2f, 100.2f}, {{0, 36, 120, 128}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("brush " + std::to_string(r.brushW) + " x " + std::to_string(r.brushH) + " at x " +
                     std::to_string(r.at.x));
        AppController::resetStatics();
        PainterLayer layer(paintWith(solid(r.brushW, r.brushH, kOpaque)));
        AppController::isReadyToPaint = true;
        layer.frame(onLayer(r.at.x, r.at.y));
        layer.frame(onLayer(r.at.x, r.at.y));
        EXPECT_TRUE(exactly(layer.working(), kRed, r.painted));
    }
}

TEST_F(PainterEdgeCases, ABlockOnePixelWiderThanTheBrushIsAbandoned) {
    // Where cx + 62 crosses 1024 the float sum can round onto a half that rounds up while cx - 62 rounds
    // down: the block comes out 125 wide, and a 124-wide brush has no column for its last pixel. (The
    // block's 125 x 16 pixels make whole runs, so it is the brush that fails the stamp.)
    LayerSetup s = paintWith(solid(124, 16, kOpaque));
    s.sprite = solid(1200, 300, kClear);
    s.reveal = solid(1200, 300, kBlue);
    s.position = {-4, 0, 0};
    PainterLayer layer(s);
    const float left = layer.screenCentre().x - 1200 * 0.5f;   // one screen pixel per texture pixel
    const float tie = 1001.5f - 1.0f / 16384;  // + 62 rounds to 1063.5, which rounds to 1064; - 62 to 939
    ASSERT_EQ(tie + 62.0f, 1063.5f);

    // The pointer position that maps onto the tie.
    std::optional<float> pointerX;
    float down = tie + left, up = tie + left;
    for (int i = 0; i < 1000 && !pointerX; ++i) {
        if (down - left == tie) pointerX = down;
        if (up - left == tie) pointerX = up;
        down = std::nextafter(down, -1e9f);
        up = std::nextafter(up, 1e9f);
    }
    ASSERT_TRUE(pointerX);
    AppController::isReadyToPaint = true;
    layer.frame({*pointerX, 540.3f});
    layer.frame({*pointerX, 540.3f});
    EXPECT_EQ(count(layer.working(), kRed), 0);

    // A little to the left the block is 124 wide again (and the stroke starts from the left end).
    layer.frame({*pointerX - 0.25f, 540.3f});
    EXPECT_EQ(count(layer.working(), kRed), 124 * 16);
}

TEST_F(PainterEdgeCases, ABlockClippedAtTheLeftEdgeUsesTheBrushsBottomLeftCorner) {
    // Only the brush's first column is opaque. The block is 8 wide, so each of its rows is one run
    // decided by the brush's column 0, not by the column that lay inside the texture.
    auto brush = solid(16, 16, kClear);
    for (int y = 0; y < 16; ++y) brush->row(y)[0] = kOpaque;
    PainterLayer layer(paintWith(brush));
    AppController::isReadyToPaint = true;
    layer.frame(onLayer(0.2f, 100.2f));
    layer.frame(onLayer(0.2f, 100.2f));
    EXPECT_TRUE(exactly(layer.working(), kRed, {{0, 92, 8, 16}}));
}

TEST_F(PainterEdgeCases, TheShowersStampLandsAtTheTipOfItsSprayOnEveryScreen) {
    // The spray reaches 4 units left and 3.2 units down from the finger: 400 x 320 pixels where the
    // screen is 1080 high, scaled with the height elsewhere (the camera keeps the height).
    struct Row {
        int w, h;
        Vec2 offset;
    };
    const Row rows[] = {{1920, 1080, {-400, -320}},
                        {2400, 1080, {-400, -320}},
                        {1440, 1080, {-400, -320}},
                        {2960, 1440, {-533.33f, -426.67f}},
                        {1280, 720, {-266.67f, -213.33f}},
                        {799, 600, {-222.22f, -177.78f}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
        AppController::resetStatics();
        LayerSetup s = paintWith(disc(30, 30));
        s.screenWidth = r.w;
        s.screenHeight = r.h;

        // A paint stroke where the shower's stamp should land ...
        PainterLayer painted(s);
        const Vec2 target = painted.screenCentre() + Vec2{20.3f, 10.6f};
        AppController::isReadyToPaint = true;
        painted.frame(target);
        painted.frame(target);
        AppController::isReadyToPaint = false;

        // ... and the shower held at the offset from it.
        PainterLayer washed(s);
        const Vec2 offset = Vec2{-4.0f, -3.2f} * washed.engine.mainCamera()->pixelsPerUnit();
        EXPECT_NEAR(offset.x, r.offset.x, 0.01f);
        EXPECT_NEAR(offset.y, r.offset.y, 0.01f);
        AppController::isReadyToRemoveDirt = true;
        washed.frame(target - offset);
        washed.frame(target - offset);

        EXPECT_GT(count(painted.working(), kRed), 500);
        EXPECT_EQ(std::memcmp(painted.working().data(), washed.working().data(), painted.working().byteSize()), 0);
    }
}

TEST_F(PainterEdgeCases, StyleStartsClearAndAppearStartsAsTheSpritesPicture) {
    std::mt19937 rng(7);
    auto sprite = noise(64, 48, rng);
    for (int action : {int(newColoring1::STYLE), int(newColoring1::APPEAR)}) {
        LayerSetup s = paintWith(solid(8, 8, kOpaque));
        s.sprite = sprite;
        s.reveal = noise(64, 48, rng);
        s.action = action;
        PainterLayer layer(s);
        layer.frame({0, 0});
        for (int i = 0; i < 64 * 48; ++i) {
            Rgba8 want = sprite->data()[i];
            if (action == newColoring1::STYLE) want.a = 0;
            ASSERT_EQ(layer.working().data()[i], want) << "pixel " << i << " of action " << action;
        }
    }
}

TEST_F(PainterEdgeCases, FirstTimeCopiesTheRevealAndDoneWorkKeepsOnlyItsPartlyClearPixels) {
    std::mt19937 rng(11);
    LayerSetup s = paintWith(solid(8, 8, kOpaque));
    s.reveal = noise(400, 200, rng);
    PainterLayer layer(s);
    layer.frame({0, 0});

    layer.painter->FirstTime();
    EXPECT_EQ(std::memcmp(layer.working().data(), s.reveal->data(), s.reveal->byteSize()), 0);

    layer.painter->doneWork();
    int visible = 0;
    for (int i = 0; i < 400 * 200; ++i) {
        Rgba8 want = s.reveal->data()[i];
        if (want.a == 255) want.a = 0;
        ASSERT_EQ(layer.working().data()[i], want) << "pixel " << i;
        visible += want.a > 0;
    }
    EXPECT_GT(visible, 0);
}

TEST_F(PainterEdgeCases, AStampThatDoesNotFitIsSkippedAndTheStrokeGoesOnFromIt) {
    // The game's 124 x 124 brush clipped at the left edge to a block 71 wide: 71 x 124 pixels make no
    // whole runs, so that stamp fails. A finger that starts there and moves in (a tool brought onto the
    // car from its left) paints the rest of its way.
    PainterLayer layer(paintWith(solid(124, 124, kOpaque)));
    engine::LogRecorder rec(layer.engine.log());
    AppController::isReadyToPaint = true;
    layer.frame(onLayer(9.2f, 100.2f));
    layer.frame(onLayer(9.2f, 100.2f));
    EXPECT_EQ(count(layer.working(), kRed), 0);
    layer.frame(onLayer(200.2f, 100.2f));
    EXPECT_EQ(layer.working().row(100)[20], kRed);
    EXPECT_EQ(layer.working().row(100)[150], kRed);
    EXPECT_EQ(layer.working().row(100)[261], kRed);
    EXPECT_EQ(layer.working().row(100)[262], kClear);
    // The next segment starts where this one ended.
    layer.frame(onLayer(300.2f, 100.2f));
    EXPECT_EQ(layer.working().row(100)[350], kRed);
    // A stamp that does not fit is skipped with one debug line while it repeats, no warning.
    ASSERT_EQ(rec.lines().size(), 1u);
    EXPECT_EQ(rec.lines()[0].level, engine::LogLevel::Debug);
    EXPECT_EQ(rec.lines()[0].text,
              "newColoring1 on 'Layer': painting stroke failed: a run of the 124 x 124 brush reaches past the end of its block");
}

TEST_F(PainterEdgeCases, ThePaintedSpriteOutlivesItsScene) {
    PainterLayer layer(paintWith(solid(8, 8, kOpaque)));
    AppController::isReadyToPaint = true;
    layer.frame(onLayer(100.3f, 50.2f));
    layer.frame(onLayer(100.3f, 50.2f));
    engine::SpritePtr kept = layer.layer->getComponent<engine::SpriteRenderer>()->sprite;  // as the look hand-off does
    ASSERT_EQ(kept->texture, layer.painter->maskedSpriteTexture);

    AppController::isReadyToPaint = false;
    layer.engine.scenes().loadScene("Empty");
    layer.frame({0, 0});
    ASSERT_EQ(layer.engine.find("Layer"), nullptr);
    EXPECT_TRUE(exactly(*kept->texture, kRed, {{96, 46, 8, 8}}));
    EXPECT_EQ(kept->rect, (IntRect{0, 0, 400, 200}));
}

TEST_F(PainterEdgeCases, ALayerWithoutACameraIsReportedAndTheGameGoesOn) {
    LayerSetup s = paintWith(solid(8, 8, kOpaque));
    s.camera = false;
    PainterLayer layer(s);
    engine::LogRecorder rec(layer.engine.log());
    AppController::isReadyToPaint = true;
    for (int i = 0; i < 3; ++i) layer.frame(onLayer(100.3f + 10 * i, 50.2f));
    EXPECT_EQ(rec.count("newColoring1.start failed on object 'Layer': missing object: no main camera for the "
                        "painter on 'Layer'"),
              1);
    EXPECT_EQ(layer.engine.time().frameCount, 3);
}

TEST_F(PainterEdgeCases, AStepSizeBelowOneIsReportedOnceAndTakenAsOne) {
    auto strokes = [](PainterLayer& layer) {
        AppController::isReadyToPaint = true;
        for (float x : {10.5f, 60.5f, 140.2f, 90.0f}) layer.frame(onLayer(x, 20.0f + x * 0.3f));
    };
    LayerSetup s = paintWith(solid(8, 8, kOpaque));
    PainterLayer one(s);
    strokes(one);
    s.stepSize = 0;
    PainterLayer zero(s);
    engine::LogRecorder rec(zero.engine.log());
    strokes(zero);
    EXPECT_EQ(std::memcmp(one.working().data(), zero.working().data(), one.working().byteSize()), 0);
    int warnings = 0;
    for (const auto& line : rec.lines()) warnings += line.text.find("stepSize 0 is below 1") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace

// The road around the drive: traffic jumping back in ahead of the camera at its intervals, the draw
// order spread once per load, and the parallax tiles that wrap one width at a time yet never leave a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "tests/drive/DriveGame.h"

namespace {

using drivetest::kStep;

class Road : public drivetest::DriveGame {};

TEST_F(Road, TrafficJumpsAheadOfTheCameraEverySixAndEveryTenSeconds) {
    enter("DirtDriveScene");
    engine::SceneObject& first = object("Traffic1");
    engine::SceneObject& second = object("Traffic2");
    EXPECT_FALSE(second.activeSelf());
    steps(195);   // 4 s after the traffic's first frame, the second car comes on
    EXPECT_FALSE(second.activeSelf());
    steps(10);
    EXPECT_TRUE(second.activeSelf());

    // both follow the standing camera's point 30 units behind it, so they only ever drift back
    const float x = first.position().x;
    steps(10);
    EXPECT_LT(first.position().x, x);
    EXPECT_EQ(first.position().y, -0.68f);

    // The camera is far ahead by now: the jump still lands 25 units ahead of it.
    camera().setPosition({400, 0, -10});
    std::vector<float> firstJumps, secondJumps;
    float x1 = first.position().x, x2 = second.position().x;
    for (int k = 216; k <= 760; ++k) {
        engine.step(kStep);
        if (first.position().x > x1 + 10) {
            firstJumps.push_back(float(k) * kStep);
            EXPECT_NEAR(first.position().x, 425, 0.5f);
        }
        if (second.position().x > x2 + 10) secondJumps.push_back(float(k) * kStep);
        x1 = first.position().x;
        x2 = second.position().x;
    }
    // times from the scene's first step; the traffic's own first frame comes a few steps later
    ASSERT_EQ(firstJumps.size(), 2u);
    EXPECT_NEAR(firstJumps[0], 6, 0.1f);
    EXPECT_NEAR(firstJumps[1] - firstJumps[0], 6, kStep * 3);   // the frame after a jump schedules the next
    ASSERT_EQ(secondJumps.size(), 1u);
    EXPECT_NEAR(secondJumps[0] - firstJumps[0], 8, kStep * 3);   // shown at 4 s, jumping 10 s later
}

TEST_F(Road, DrawOrderIsSpreadOncePerLoad) {
    struct Expect {
        const char* path;
        int order;
    };
    const Expect table[] = {
        {"Road sky", -10 * 200},        {"Road sky/Copy 1", -10 * 200},
        {"Road clouds", -5 * 20},       {"Road road", -1 * 20},
        {"Road road/Copy -1", -1 * 20}, {"Traffic1", 2 * 30},
        {"Traffic2", 1},   // hidden for its first seconds: its first frame has not come yet
    };
    for (const char* scene : {"DirtDriveScene", "Lastscene", "DirtDriveScene"}) {
        enter(scene);
        for (const Expect& e : table)
            EXPECT_EQ(component<engine::SpriteRenderer>(e.path).sortingOrder, e.order) << scene << " " << e.path;
    }
}

struct Jump {
    const char* layer;   // parallax factor 0 (road) or 1 (sky)
    float cameraX;
    std::vector<float> tileXs;   // the tile's x after each of the next frames
};

class Wrap : public Road, public ::testing::WithParamInterface<Jump> {};

TEST_P(Wrap, AnchorHopsOneWidthPerFrame) {
    enter("DirtDriveScene");
    camera().setPosition({GetParam().cameraX, 0, -10});
    engine::SceneObject& tile = object(std::string("Road ") + GetParam().layer);
    for (size_t k = 0; k < GetParam().tileXs.size(); ++k) {
        engine.step(kStep);
        EXPECT_NEAR(tile.position().x, GetParam().tileXs[k], 1e-3) << "frame " << k;
    }
}

// Tiles are 19.2 units wide. The road stays in the world, hopping forward a width per frame while
// the camera is more than a width past it; the sky rides along and its anchor, at x = 0, stays.
INSTANTIATE_TEST_SUITE_P(
    Layers, Wrap,
    ::testing::Values(Jump{"road", 19.3f, {0, 19.2f, 19.2f}}, Jump{"road", 10, {0, 0}},
                      Jump{"road", 100, {0, 19.2f, 38.4f, 57.6f, 76.8f, 96, 96}},
                      Jump{"road", -40, {0, -19.2f, -38.4f, -38.4f}},
                      Jump{"sky", 100, {100, 100, 100}}),
    [](const auto& info) { return std::string(info.param.layer) + "_" + std::to_string(info.index); });

// Racing at top speed, every layer's tile and its copies cover the whole view in every frame, on the
// reference screen and on a wide phone.
TEST_F(Road, EveryLayerCoversTheViewWhileRacing) {
    enter("DirtDriveScene");
    const char* layers[] = {"sky", "clouds", "hills_far", "hills_near", "trees", "road"};
    constexpr float kHalfWidths[] = {9.6f, 5.4f * 2.2f};
    float c = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        c += 30 * kStep;
        camera().setPosition({c, 0, -10});
        engine.step(kStep);
        for (const char* layer : layers) {
            engine::SceneObject& tile = object(std::string("Road ") + layer);
            std::vector<std::pair<float, float>> spans;
            auto add = [&](engine::SceneObject& o) {
                const engine::Rect r = o.require<engine::SpriteRenderer>().worldBounds();
                spans.push_back({r.x, r.x + r.w});
            };
            add(tile);
            for (int k = 0; k < tile.childCount(); ++k) add(tile.child(k));
            std::sort(spans.begin(), spans.end());
            for (float half : kHalfWidths) {
                float reach = c - half;
                for (auto [from, to] : spans)
                    if (from <= reach + 1e-3f) reach = std::max(reach, to);
                ASSERT_GE(reach, c + half) << layer << " at camera x " << c;
            }
        }
    }
}

}  // namespace

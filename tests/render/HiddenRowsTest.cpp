// What opaque layers hide is left out of the frame, and the frame looks exactly the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/HiddenRows.h"
#include "engine/render/Overdraw.h"
#include "engine/render/TextureTable.h"
#include "platform/headless/OffscreenRaster.h"

namespace {

using engine::Rgba8;
using engine::Vec2;
using engine::render::DrawList;

// A picture whose every texel differs, so a texture coordinate cut wrongly shows.
engine::TexturePtr gradient() {
    auto t = std::make_shared<engine::Texture>(32, 32, "gradient");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) t->row(y)[x] = {uint8_t(x * 8), uint8_t(y * 8), uint8_t(255 - x * 4), 255};
    t->apply();
    return t;
}

void layers(DrawList& list, int slot) {
    list.begin(200, 100, {0, 0, 0, 255});
    list.addRect(slot, 0, 0, 200, 100, {}, {255, 255, 255, 255});  // the background, hidden below row 50
    const Vec2 turned[4] = {{100, 95}, {120, 75}, {100, 55}, {80, 75}};
    list.addQuad(slot, turned, {}, {255, 255, 255, 255});  // turned: left as it is
    list.addRect(slot, 10, 30, 190, 70, {0.2f, 0.1f, 0.9f, 0.8f}, {255, 255, 255, 128});  // half hidden
    list.addRect(slot, 20, 5, 60, 25, {}, {255, 255, 255, 255});  // in rows no tile hides: kept
    // Two opaque tiles side by side cover rows 50 to 100 from edge to edge; a flipped one on the right.
    const Vec2 left[4] = {{-20, 100}, {90, 100}, {90, 50}, {-20, 50}};
    list.addQuad(slot, left, {0, 0, 1, 0.5f}, {255, 255, 255, 255}, false);
    const Vec2 right[4] = {{230, 100}, {90, 100}, {90, 50}, {230, 50}};
    list.addQuad(slot, right, {0, 0.5f, 1, 1}, {200, 220, 255, 255}, false);
    // An opaque strip across the middle hides rows of the background only in its middle: no cut.
    const Vec2 strip[4] = {{0, 12}, {200, 12}, {200, 10}, {0, 10}};
    list.addQuad(engine::render::kNoTexture, strip, {}, {20, 20, 20, 255}, false);
}

TEST(HiddenRows, LayersUnderOpaqueRowsAreCutAndTheFrameLooksTheSame) {
    engine::render::TextureTable table;
    auto texture = gradient();
    table.beginFrame();
    const int slot = table.slotFor(texture);

    DrawList whole;
    layers(whole, slot);
    DrawList cut;
    layers(cut, slot);
    engine::render::HiddenRows hidden;
    hidden.trim(cut);

    std::vector<Rgba8> a, b;
    headless::rasterise(whole, table, a);
    headless::rasterise(cut, table, b);
    ASSERT_EQ(a.size(), b.size());
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    EXPECT_LE(worst, 1) << "the cut frame looks as the whole one";

    const auto before = engine::render::measureOverdraw(whole), after = engine::render::measureOverdraw(cut);
    // The background loses its lower half, the half-hidden band its lower half (0.36 -> 0.18).
    EXPECT_NEAR(before.drawn - after.drawn, 0.5 + 0.18, 1e-3);
    EXPECT_NEAR(before.blended - after.blended, 0.5 + 0.18, 1e-3);

    // Run twice on a fresh list: the same cut (nothing left over from the frame before).
    DrawList again;
    layers(again, slot);
    hidden.trim(again);
    EXPECT_NEAR(engine::render::measureOverdraw(again).drawn, after.drawn, 1e-9);
}

TEST(HiddenRows, AGapBetweenTilesKeepsTheRowsBehindIt) {
    DrawList list;
    list.begin(200, 100, {0, 0, 0, 255});
    list.addRect(engine::render::kNoTexture, 0, 0, 200, 100, {}, {255, 255, 255, 255});
    const Vec2 left[4] = {{0, 100}, {99, 100}, {99, 50}, {0, 50}};
    list.addQuad(engine::render::kNoTexture, left, {}, {255, 0, 0, 255}, false);
    const Vec2 right[4] = {{101, 100}, {200, 100}, {200, 50}, {101, 50}};
    list.addQuad(engine::render::kNoTexture, right, {}, {255, 0, 0, 255}, false);
    const double before = engine::render::measureOverdraw(list).drawn;
    engine::render::HiddenRows().trim(list);
    EXPECT_NEAR(engine::render::measureOverdraw(list).drawn, before, 1e-9);
}

}  // namespace

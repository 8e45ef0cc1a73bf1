// The overdraw of a draw list: the screen area its triangles cover, clipped to the screen, and the
// blended part of it.
#include <gtest/gtest.h>

#include "engine/render/Overdraw.h"

namespace {

using engine::render::DrawList;

TEST(Overdraw, CountsTheCoveredScreenAreaClippedToTheScreenAndItsBlendedPart) {
    DrawList list;
    list.begin(200, 100, {0, 0, 0, 255});
    const engine::Vec2 whole[4] = {{0, 100}, {200, 100}, {200, 0}, {0, 0}};
    list.addQuad(engine::render::kNoTexture, whole, {}, {255, 255, 255, 255}, false);
    // Half of it off the left edge.
    list.addRect(engine::render::kNoTexture, -100, 0, 100, 100, {}, {255, 0, 0, 128});
    // A quarter of the screen turned by 45 degrees, inside it.
    const engine::Vec2 diamond[4] = {{100, 100}, {150, 50}, {100, 0}, {50, 50}};
    list.addQuad(engine::render::kNoTexture, diamond, {}, {255, 0, 0, 128});
    // Wholly off screen.
    list.addRect(engine::render::kNoTexture, 300, 0, 400, 100, {}, {255, 0, 0, 128});
    const auto o = engine::render::measureOverdraw(list);
    EXPECT_NEAR(o.drawn, 1.0 + 0.5 + 0.25, 1e-6);
    EXPECT_NEAR(o.blended, 0.5 + 0.25, 1e-6);
}

}  // namespace

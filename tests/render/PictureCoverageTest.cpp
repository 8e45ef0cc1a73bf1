// What a picture's pixels are measured to hold (the visible rectangle, the opaque band), and sprites
// drawn from that measure: turned, flipped and scaled, they cover the same pixels as drawn whole, with
// less of the screen filled and blended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/SpriteRenderer.h"
#include "engine/render/Overdraw.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using namespace engine;

// 60 x 40: transparent but for x 10..49; rows 5..9 half transparent, rows 10..29 opaque, rows 30..34
// opaque only in their left half.
TexturePtr banded() {
    auto t = std::make_shared<Texture>(60, 40, "banded");
    for (int y = 5; y < 35; ++y)
        for (int x = 10; x < 50; ++x) {
            const uint8_t a = y < 10 ? 128 : (y < 30 || x < 30) ? 255 : 0;
            t->row(y)[x] = {uint8_t(x * 4), uint8_t(y * 6), 200, a};
        }
    t->apply();
    return t;
}

TEST(PictureCoverage, TheVisibleRectangleAndTheLongestOpaqueBandAreMeasuredAndForgottenOnChange) {
    TexturePtr t = banded();
    EXPECT_EQ(t->coverage(), nullptr);
    t->measureCoverage();
    ASSERT_NE(t->coverage(), nullptr);
    EXPECT_EQ(t->coverage()->visible, (IntRect{10, 5, 40, 30}));
    EXPECT_EQ(t->coverage()->opaqueBottom, 10);
    EXPECT_EQ(t->coverage()->opaqueTop, 30);
    t->setPixel(0, 0, {1, 1, 1, 1});
    t->apply();
    EXPECT_EQ(t->coverage(), nullptr);
}

// 400 x 100: two half-transparent discs at the far ends, nothing between them.
TexturePtr twoDiscs() {
    auto t = std::make_shared<Texture>(400, 100, "two discs");
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x) {
            const int cx = x < 200 ? 50 : 350, dx = x - cx, dy = y - 50;
            if (dx * dx + dy * dy < 45 * 45) t->row(y)[x] = {250, uint8_t(x / 2), 40, 160};
        }
    t->apply();
    return t;
}

TEST(PictureCoverage, CellsShowWhereATexelOrItsFilteringNeighbourIsVisible) {
    auto t = std::make_shared<Texture>(96, 64, "dots");
    t->row(40)[32] = {1, 2, 3, 4};  // the first column of cell (1, 1): cell (0, 1) filters it in too
    t->row(5)[70] = {1, 2, 3, 255};
    t->apply();
    t->measureCoverage();
    const Texture::Coverage& c = *t->coverage();
    ASSERT_EQ(c.cellsWide, 3);
    ASSERT_EQ(c.cellsHigh, 2);
    const bool expected[2][3] = {{false, false, true}, {true, true, false}};
    for (int cy = 0; cy < 2; ++cy)
        for (int cx = 0; cx < 3; ++cx) EXPECT_EQ(c.shows(cx, cy), expected[cy][cx]) << cx << ", " << cy;
}

struct BothWays {
    int worst;  // the largest difference of a colour level between the two frames
    render::Overdraw plain, quick;
};

// Three sprites of `picture`, turned, flipped and scaled, drawn the plain way and the quick way.
BothWays drawnBothWays(TexturePtr picture) {
    picture->measureCoverage();
    rendertest::RenderedScene scene([&](Scene& s) {
        s.createRoot("Camera").addComponent<Camera>().background = {0.1f, 0.2f, 0.3f, 1};
        const struct {
            Vec2 at;
            float turn, scale;
            bool flip;
        } kSprites[] = {{{-4, 0}, 0, 7.3f, false}, {{3, 1}, 33, 5.1f, true}, {{0, -3}, -120, 3.7f, false}};
        for (const auto& k : kSprites) {
            SceneObject& o = s.createRoot("Sprite");
            o.setLocalPosition({k.at.x, k.at.y, 0});
            o.setLocalRotation(k.turn);
            o.setLocalScale({k.scale, k.scale * 0.8f, 1});
            auto& sr = o.addComponent<SpriteRenderer>();
            sr.sprite = Sprite::create(picture);
            sr.flipX = k.flip;
        }
    });
    BothWays out{};
    scene.offscreen.frame().setPlainDrawing(true);
    scene.render();
    const std::vector<Rgba8> plain = scene.offscreen.pixels();
    out.plain = render::measureOverdraw(scene.offscreen.frame().drawList());
    scene.offscreen.frame().setPlainDrawing(false);
    scene.render();
    out.quick = render::measureOverdraw(scene.offscreen.frame().drawList());
    const std::vector<Rgba8>& quick = scene.offscreen.pixels();
    for (size_t i = 0; i < plain.size(); ++i)
        out.worst = std::max({out.worst, std::abs(plain[i].r - quick[i].r), std::abs(plain[i].g - quick[i].g),
                              std::abs(plain[i].b - quick[i].b)});
    return out;
}

TEST(PictureCoverage, TurnedFlippedScaledSpritesCoverTheSamePixelsWithLessFilled) {
    const BothWays b = drawnBothWays(banded());
    EXPECT_LE(b.worst, 1);
    EXPECT_LT(b.quick.drawn, b.plain.drawn * 0.6);
    EXPECT_LT(b.quick.blended, b.plain.blended * 0.4);
}

TEST(PictureCoverage, TheGapBetweenShapesIsNotFilled) {
    const BothWays b = drawnBothWays(twoDiscs());
    EXPECT_LE(b.worst, 1);
    // The discs fill 2 * pi * 45^2 of the 400 x 100 texels (32 %); their cells a little more.
    EXPECT_LT(b.quick.drawn, b.plain.drawn * 0.5);
}

}  // namespace

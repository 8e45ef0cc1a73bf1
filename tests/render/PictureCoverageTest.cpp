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

TEST(PictureCoverage, TurnedFlippedScaledSpritesCoverTheSamePixelsWithLessFilled) {
    TexturePtr picture = banded();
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
    scene.offscreen.frame().setPlainDrawing(true);
    scene.render();
    const std::vector<Rgba8> plain = scene.offscreen.pixels();
    const render::Overdraw before = render::measureOverdraw(scene.offscreen.frame().drawList());
    scene.offscreen.frame().setPlainDrawing(false);
    scene.render();
    const render::Overdraw after = render::measureOverdraw(scene.offscreen.frame().drawList());
    const std::vector<Rgba8>& quick = scene.offscreen.pixels();
    int worst = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        worst = std::max({worst, std::abs(plain[i].r - quick[i].r), std::abs(plain[i].g - quick[i].g),
                          std::abs(plain[i].b - quick[i].b)});
    EXPECT_LE(worst, 1);
    EXPECT_LT(after.drawn, before.drawn * 0.6);
    EXPECT_LT(after.blended, before.blended * 0.4);
}

}  // namespace
